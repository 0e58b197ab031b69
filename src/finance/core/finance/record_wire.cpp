#include "finance/record_wire.h"

#include <QStringList>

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

namespace {
// The numbers, card codes and times fit their text; the last column takes the spare width.
QList<kernel::ListColumn> columnsOf(const QStringList& titles, const QList<int>& widths) {
    static const QStringList fitting{QStringLiteral("手机号码"),     QStringLiteral("时间"),
                                     QStringLiteral("申请提现时间"), QStringLiteral("充值时间"),
                                     QStringLiteral("卡密"),         QStringLiteral("账户")};
    QList<kernel::ListColumn> out;
    for (qsizetype i = 0; i < titles.size(); ++i)
        out.append({titles[i], widths.value(i, 100), Qt::AlignLeft, i == titles.size() - 1,
                    fitting.contains(titles[i])});
    return out;
}
}  // namespace

const QList<kernel::ListColumn>& usageColumns() {
    static const QList<kernel::ListColumn> columns = columnsOf(
        {QStringLiteral("序号"), QStringLiteral("项目ID"), QStringLiteral("名称"), QStringLiteral("手机号码"),
         QStringLiteral("价格"), QStringLiteral("时间"), QStringLiteral("短信内容")},
        {50, 70, 180, 110, 60, 150, 400});
    return columns;
}

const QList<kernel::ListColumn>& withdrawalColumns() {
    static const QList<kernel::ListColumn> columns = columnsOf(
        {QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("账户"), QStringLiteral("金额"),
         QStringLiteral("申请提现时间"), QStringLiteral("处理结果"), QStringLiteral("通道")},
        {50, 100, 180, 80, 160, 200, 100});
    return columns;
}

const QList<kernel::ListColumn>& rechargeColumns() {
    static const QList<kernel::ListColumn> columns =
        columnsOf({QStringLiteral("序号"), QStringLiteral("卡密"), QStringLiteral("卡密面额"),
                   QStringLiteral("充值时间"), QStringLiteral("处理结果")},
                  {50, 260, 100, 160, 200});
    return columns;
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
