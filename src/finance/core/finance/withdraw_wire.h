#pragma once

#include <QString>
#include <optional>

#include "kernel/platform_access.h"

namespace finance {

// True when `value` is one or more ASCII digits.
bool isDigitsOnly(const QString& value);

// The refusal of an amount text (question icon), or nothing when it may be sent as typed. The amount's
// value is read like a number at the start of the text: "30abc" counts 30, "" and "abc" count 0.
// An amount holds digits only: any other character is refused after the checks above.
std::optional<QString> checkWithdrawal(const QString& amount);
// The withdrawal request, or nothing when the amount is not a plain run of digits (whatever its source,
// so "20&i=1" can never add a pair to the request).
std::optional<QString> withdrawalUrl(const kernel::PlatformAccess& access, const QString& amount,
                                     bool urgent);
// The platform took the withdrawal.
bool withdrawalAccepted(const QString& answer);

QString autoConversionStateUrl(const kernel::PlatformAccess& access);
QString setAutoConversionUrl(const kernel::PlatformAccess& access, bool on);
// Only an answer of exactly "1" means the conversion is on.
bool autoConversionOn(const QString& answer);

}  // namespace finance
