#pragma once

#include <QString>
#include <optional>

namespace testsupport {

// What a form's check chain gives for one input: its refusal, or else the request it would send.
inline QString refusalOrRequest(const std::optional<QString>& refusal, const QString& request) {
    return refusal ? *refusal : request;
}

}  // namespace testsupport
