#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace kernel {
class ClientSettings;
}  // namespace kernel

// The user's spending guards: limits that stop renting before the money runs away. Kept per account
// in the settings file of the store directory.
namespace renting {

// Amounts are whole fen (hundredths of a yuan); 0 means no limit, for each field.
struct SpendingLimits {
    int dailyRentals = 0;         // numbers rented today, all panels together
    int consecutiveMisses = 0;    // rentals in a row that ended without an SMS
    qint64 balanceFloorFen = 0;   // no rent request while the balance is below it

    bool any() const { return dailyRentals > 0 || consecutiveMisses > 0 || balanceFloorFen > 0; }
    bool operator==(const SpendingLimits&) const = default;
};

// The captions of the three fields, which also name them in a refusal.
inline const QString kDailyRentalsCaption = QStringLiteral("每日最多取号（个）");
inline const QString kConsecutiveMissesCaption = QStringLiteral("连续未回码自动停止（个）");
inline const QString kBalanceFloorCaption = QStringLiteral("余额低于（元）时停止取号");

// The fields as typed.
struct SpendingLimitTexts {
    QString dailyRentals;
    QString consecutiveMisses;
    QString balanceFloor;
};

// The limits the texts give, or the message naming the first field whose text is no whole number (the
// counts) or amount of at most two decimals (the floor). Empty text is 0.
struct SpendingLimitsReading {
    std::optional<SpendingLimits> limits;
    QString problem;
};
SpendingLimitsReading readSpendingLimitTexts(const SpendingLimitTexts& texts);
// The texts the window shows for `limits`: empty for no limit.
SpendingLimitTexts spendingLimitTexts(const SpendingLimits& limits);

// "12.5" → 1250 fen; none for anything but digits with at most two decimals.
std::optional<qint64> amountFen(const QString& text);
// A balance as the platform gives it ("12.50", "-0.3"); none when it is no number.
std::optional<qint64> balanceFen(const QString& text);
// 2000 → "20", 1250 → "12.5", 1205 → "12.05", -30 → "-0.3".
QString fenText(qint64 fen);
// A balance as the status bar shows it: yuan with two decimals ("94.40").
QString balanceText(qint64 fen);

// The guards of `user` in the client's settings, one group per account. A write goes to the file at once
// (the window that saves them says when it could not).
SpendingLimits readSpendingLimits(const kernel::ClientSettings& settings, const QString& user);
bool writeSpendingLimits(kernel::ClientSettings& settings, const QString& user, const SpendingLimits& limits);
// When the user last chose to go on renting despite the misses in a row: misses ended before it no
// longer count. Invalid when never.
QDateTime readMissesForgivenAt(const kernel::ClientSettings& settings, const QString& user);
bool writeMissesForgivenAt(kernel::ClientSettings& settings, const QString& user, const QDateTime& at);

}  // namespace renting
