#include "finance/record_wire.h"

#include "net/text_routines.h"

namespace finance {
namespace {
// Splits `text` into records and each record into fields, keeping records of at least `minFields`.
template <typename Make>
auto parseRecords(const QString& text, const QString& recordSep, const QString& fieldSep, int minFields,
                  Make make) {
    QList<decltype(make(QStringList{}))> out;
    for (const QString& record : net::splitFields(text, recordSep)) {
        const QStringList f = net::splitFields(record, fieldSep);
        if (f.size() >= minFields) out.append(make(f));
    }
    return out;
}

QString serialText(int serial) {
    return QString::number(serial);
}
}  // namespace

QList<UsageRecord> parseUsageRecords(const QString& text) {
    return parseRecords(text, QStringLiteral("#c+"), QStringLiteral("#c-"), 6,
                        [](const QStringList& f) { return UsageRecord{f[0], f[1], f[2], f[3], f[4], f[5]}; });
}

QList<WithdrawalRecord> parseWithdrawals(const QString& body) {
    return parseRecords(body, QStringLiteral(","), QStringLiteral("|"), 7, [](const QStringList& f) {
        return WithdrawalRecord{f[0], f[1], f[2], f[3], f[4], f[6]};
    });
}

QList<RechargeRecord> parseRecharges(const QString& body) {
    return parseRecords(body, QStringLiteral("|"), QStringLiteral(","), 5, [](const QStringList& f) {
        return RechargeRecord{f[0], f[1], f[3], f[4]};
    });
}

QString usageCell(const UsageRecord& r, int column, int serial) {
    // The wire carries the SMS before the time; the list shows the time first.
    const QString cells[] = {serialText(serial), r.projectId, r.name, r.phone, r.price, r.time, r.sms};
    return column >= 0 && column < 7 ? cells[column] : QString();
}

QString withdrawalCell(const WithdrawalRecord& r, int column, int serial) {
    const QString cells[] = {serialText(serial), r.name, r.account, r.amount, r.time, r.result, r.channel};
    return column >= 0 && column < 7 ? cells[column] : QString();
}

QString rechargeCell(const RechargeRecord& r, int column, int serial) {
    const QString cells[] = {serialText(serial), r.card, r.value, r.time, r.result};
    return column >= 0 && column < 5 ? cells[column] : QString();
}

}  // namespace finance
