#pragma once

#include <QString>
#include <optional>

#include "kernel/platform_access.h"

namespace finance {

// The refusal of an amount text (question icon), or nothing when it may be sent as typed. The amount's
// value is read like a number at the start of the text: "30abc" counts 30, "" and "abc" count 0.
std::optional<QString> checkWithdrawal(const QString& amount);
QString withdrawalUrl(const kernel::PlatformAccess& access, const QString& amount, bool urgent);
// The platform took the withdrawal.
bool withdrawalAccepted(const QString& answer);

QString autoConversionStateUrl(const kernel::PlatformAccess& access);
QString setAutoConversionUrl(const kernel::PlatformAccess& access, bool on);
// Only an answer of exactly "1" means the conversion is on.
bool autoConversionOn(const QString& answer);

}  // namespace finance
