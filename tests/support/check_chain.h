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
    a.services[net::Service::Address82] = QStringLiteral("h:82");
    a.services[net::Service::Address83] = QStringLiteral("h:83");
    a.services[net::Service::Address283] = QStringLiteral("h:283");
    a.services[net::Service::Address85] = QStringLiteral("h:85");
    a.services[net::Service::Address6581] = QStringLiteral("h:6581");
    a.services[net::Service::Address38123b] = QStringLiteral("h:38123");
    a.userName = QStringLiteral("demo01");
    a.password = QStringLiteral("demo123");
    return a;
}

}  // namespace testsupport
