#pragma once

#include <QList>
#include <QString>

#include "kernel/list_columns.h"

namespace finance {

// One SMS record or referral reward record (fields "#c-", records "#c+"; at least 6 fields).
struct UsageRecord {
    QString projectId, name, phone, price, sms, time;
};

// One withdrawal record (fields "|", records ","; at least 7 fields; field 6 is not shown).
struct WithdrawalRecord {
    QString name, account, amount, time, result, channel;
};

// One recharge record (fields ",", records "|"; at least 5 fields; field 3 is not shown).
struct RechargeRecord {
    QString card, value, time, result;
};

// The records of a text with enough fields, in text order; records with too few are skipped.
QList<UsageRecord> parseUsageRecords(const QString& text);
QList<WithdrawalRecord> parseWithdrawals(const QString& body);
QList<RechargeRecord> parseRecharges(const QString& body);

// The cell texts of the lists. Column 0 is the running number `serial` (1 for the first row).
QString usageCell(const UsageRecord& r, int column, int serial);
QString withdrawalCell(const WithdrawalRecord& r, int column, int serial);
QString rechargeCell(const RechargeRecord& r, int column, int serial);

// The columns of the lists, heads and default layout, in the order of the cells above.
const QList<kernel::ListColumn>& usageColumns();
const QList<kernel::ListColumn>& withdrawalColumns();
const QList<kernel::ListColumn>& rechargeColumns();

namespace usageColumn {
constexpr int kSerial = 0, kProjectId = 1, kName = 2, kPhone = 3, kPrice = 4, kTime = 5, kSms = 6;
}
namespace rechargeColumn {
constexpr int kSerial = 0, kCard = 1, kValue = 2, kTime = 3, kResult = 4;
}

}  // namespace finance
