#include "renting/spending_limits.h"

#include <QRegularExpression>

#include "kernel/client_settings.h"

namespace renting {
namespace {
// Far above any real limit, far below an overflow.
constexpr qint64 kMaxCount = 1000000;
constexpr qint64 kMaxFen = 100000000000LL;

const QString kDailyKey = QStringLiteral("dailyRentals");
const QString kMissesKey = QStringLiteral("consecutiveMisses");
const QString kFloorKey = QStringLiteral("balanceFloorFen");
const QString kForgivenKey = QStringLiteral("missesForgivenAt");

// One group per account. The name is spelled in hex, so no account name can reach another group or
// split into subgroups.
QString keyOf(const QString& user, const QString& name) {
    return QStringLiteral("spendingGuard/") + QString::fromLatin1(user.toUtf8().toHex()) + QLatin1Char('/') +
           name;
}

std::optional<int> wholeCount(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
    if (!digits.match(t).hasMatch()) return std::nullopt;
    const qint64 value = t.toLongLong();
    if (value > kMaxCount) return std::nullopt;
    return static_cast<int>(value);
}

QString countProblem(const QString& caption) {
    return QStringLiteral("“%1”请填写整数（0或不填表示不限制）。").arg(caption);
}

}  // namespace

std::optional<qint64> amountFen(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^([0-9]{1,9})(?:\\.([0-9]{0,2}))?$"));
    const QRegularExpressionMatch m = amount.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QString decimals = (m.captured(2) + QStringLiteral("00")).left(2);
    return m.captured(1).toLongLong() * 100 + decimals.toInt();
}

std::optional<qint64> balanceFen(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(value > -kMaxFen / 100.0 && value < kMaxFen / 100.0)) return std::nullopt;
    return qRound64(value * 100.0);
}

QString balanceText(qint64 fen) {
    const QString sign = fen < 0 ? QStringLiteral("-") : QString();
    return sign + QStringLiteral("%1.%2").arg(qAbs(fen) / 100).arg(qAbs(fen) % 100, 2, 10, QLatin1Char('0'));
}

QString fenText(qint64 fen) {
    const QString sign = fen < 0 ? QStringLiteral("-") : QString();
    const qint64 whole = qAbs(fen) / 100;
    const qint64 cents = qAbs(fen) % 100;
    QString text = sign + QString::number(whole);
    if (cents == 0) return text;
    text += QLatin1Char('.') + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    if (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text;
}

SpendingLimitsReading readSpendingLimitTexts(const SpendingLimitTexts& texts) {
    SpendingLimits limits;
    const std::optional<int> daily = wholeCount(texts.dailyRentals);
    if (!daily) return {std::nullopt, countProblem(kDailyRentalsCaption)};
    limits.dailyRentals = *daily;
    const std::optional<int> misses = wholeCount(texts.consecutiveMisses);
    if (!misses) return {std::nullopt, countProblem(kConsecutiveMissesCaption)};
    limits.consecutiveMisses = *misses;
    if (texts.balanceFloor.trimmed().isEmpty()) return {limits, {}};
    const std::optional<qint64> floor = amountFen(texts.balanceFloor);
    if (!floor)
        return {std::nullopt, QStringLiteral("“%1”请填写金额，最多两位小数（0或不填表示不限制）。")
                                  .arg(kBalanceFloorCaption)};
    limits.balanceFloorFen = *floor;
    return {limits, {}};
}

SpendingLimitTexts spendingLimitTexts(const SpendingLimits& limits) {
    const auto count = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    return {count(limits.dailyRentals), count(limits.consecutiveMisses),
            limits.balanceFloorFen > 0 ? fenText(limits.balanceFloorFen) : QString()};
}

SpendingLimits readSpendingLimits(const kernel::ClientSettings& settings, const QString& user) {
    // A value edited by hand into something else reads as no limit rather than as a wrong one.
    const auto count = [&](const QString& name) {
        return static_cast<int>(qBound<qint64>(0, settings.value(keyOf(user, name)).toLongLong(), kMaxCount));
    };
    return {count(kDailyKey), count(kMissesKey),
            qBound<qint64>(0, settings.value(keyOf(user, kFloorKey)).toLongLong(), kMaxFen)};
}

bool writeSpendingLimits(kernel::ClientSettings& settings, const QString& user,
                         const SpendingLimits& limits) {
    settings.setValue(keyOf(user, kDailyKey), limits.dailyRentals);
    settings.setValue(keyOf(user, kMissesKey), limits.consecutiveMisses);
    settings.setValue(keyOf(user, kFloorKey), limits.balanceFloorFen);
    return settings.writeNow();
}

QDateTime readMissesForgivenAt(const kernel::ClientSettings& settings, const QString& user) {
    const QVariant at = settings.value(keyOf(user, kForgivenKey));
    return at.isValid() ? QDateTime::fromSecsSinceEpoch(at.toLongLong()) : QDateTime();
}

bool writeMissesForgivenAt(kernel::ClientSettings& settings, const QString& user, const QDateTime& at) {
    settings.setValue(keyOf(user, kForgivenKey), at.toSecsSinceEpoch());
    return settings.writeNow();
}

}  // namespace renting
