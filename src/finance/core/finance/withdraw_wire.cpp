#include "finance/withdraw_wire.h"

#include <QRegularExpression>

namespace finance {
namespace {
struct LeadingNumber {
    double value = 0;
    QString wholeDigits;  // the digits before any decimal point
};

LeadingNumber leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = number.match(text);
    LeadingNumber out;
    out.wholeDigits = m.captured(2);
    const QString digits = out.wholeDigits + QLatin1Char('.') + m.captured(3);
    out.value = (digits == QLatin1String(".")) ? 0 : digits.toDouble();
    if (m.captured(1) == QLatin1String("-")) out.value = -out.value;
    return out;
}
}  // namespace

bool isDigitsOnly(const QString& value) {
    if (value.isEmpty()) return false;
    for (const QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

std::optional<QString> checkWithdrawal(const QString& amount) {
    const LeadingNumber n = leadingNumber(amount);
    if (n.value < 20) return QStringLiteral("积分提现最低20积分起");
    // The whole part decides divisibility digit-wise, so a number too large for any integer type still
    // gets the right answer.
    const bool multipleOfTen = n.wholeDigits.endsWith(QLatin1Char('0'));
    if (!multipleOfTen || amount.contains(QLatin1Char('.')))
        return QStringLiteral("提现只支持10的倍数，如20、30");
    if (!isDigitsOnly(amount)) return QStringLiteral("提现积分只能填写数字，如20、30");
    return std::nullopt;
}

std::optional<QString> withdrawalUrl(const kernel::PlatformAccess& a, const QString& amount, bool urgent) {
    if (!isDigitsOnly(amount)) return std::nullopt;
    return a.url(net::Api::Withdraw,
                 {{QStringLiteral("j"), amount},
                  {QStringLiteral("i"), urgent ? QStringLiteral("1") : QStringLiteral("0")}});
}

bool withdrawalAccepted(const QString& answer) {
    return answer.contains(QStringLiteral("处理中"));
}

QString autoConversionStateUrl(const kernel::PlatformAccess& a) {
    return a.url(net::Api::AutoConversion, {{QStringLiteral("z"), QStringLiteral("1")}});
}

QString setAutoConversionUrl(const kernel::PlatformAccess& a, bool on) {
    return a.url(net::Api::AutoConversion,
                 {{QStringLiteral("lx"), on ? QStringLiteral("1") : QStringLiteral("0")}});
}

bool autoConversionOn(const QString& answer) {
    return answer == QLatin1String("1");
}

}  // namespace finance
