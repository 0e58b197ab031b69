#pragma once

#include <QString>
#include <optional>

#include "kernel/platform_access.h"

namespace testsupport {

// What a form's check chain gives for one input: its refusal, or else the request it would send.
inline QString refusalOrRequest(const std::optional<QString>& refusal, const QString& request) {
    return refusal ? *refusal : request;
}

// The demo account on service addresses "h:" + port, so expected requests read short.
inline kernel::PlatformAccess shortAccess() {
    kernel::PlatformAccess a;
    a.address82 = QStringLiteral("h:82");
    a.address83 = QStringLiteral("h:83");
    a.address283 = QStringLiteral("h:283");
    a.address85 = QStringLiteral("h:85");
    a.address6581 = QStringLiteral("h:6581");
    a.address38123b = QStringLiteral("h:38123");
    a.userName = QStringLiteral("demo01");
    a.password = QStringLiteral("demo123");
    return a;
}

}  // namespace testsupport
