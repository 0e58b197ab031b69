#include "receive/extraction_rules.h"

#include "net/text_routines.h"
#include "store/client_records.h"
#include "store/table_store.h"

namespace receive {
namespace {
const QString kRuleEnd = QStringLiteral("#c+");
const QString kRuleSplit = QStringLiteral("#c-");
const QString kEmptyKeyword = QStringLiteral("无");

QString ruleText(const QString& front, const QString& back) {
    return front + kRuleSplit + back + kRuleEnd;
}

QString firstDigitRun(const QString& text) {
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
        if (digit && start < 0) start = i;
        if (!digit && start >= 0) return text.mid(start, i - start);
    }
    return start >= 0 ? text.mid(start) : QString();
}

bool openSettings(store::TableStore& db, const QString& storeDir) {
    return db.openDatabase(storeDir, store::client::kDatabase);
}
}  // namespace

QList<ExtractionRule> parseRules(const QString& rulesText) {
    QList<ExtractionRule> rules;
    for (const QString& piece : rulesText.split(kRuleEnd)) {
        const QStringList parts = piece.split(kRuleSplit);
        if (parts.size() >= 2) rules.append({parts[0], parts[1]});
    }
    return rules;
}

QString extractCode(const QString& sms, const QString& rulesText) {
    for (const ExtractionRule& rule : parseRules(rulesText)) {
        if (rule.front.isEmpty() || rule.back.isEmpty()) continue;
        const QString code = net::textBetween(sms, rule.front, rule.back);
        if (!code.isEmpty()) return code;
    }
    return firstDigitRun(sms);
}

QString withRuleAdded(const QString& rulesText, const QString& front, const QString& back) {
    return rulesText +
           ruleText(front.isEmpty() ? kEmptyKeyword : front, back.isEmpty() ? kEmptyKeyword : back);
}

QString withRuleRemoved(const QString& rulesText, const QString& front, const QString& back) {
    QString kept;
    for (const QString& piece : rulesText.split(kRuleEnd)) {
        const QStringList parts = piece.split(kRuleSplit);
        if (parts.size() < 2) continue;
        if (parts[0] == front && parts[1] == back) continue;
        kept += piece + kRuleEnd;
    }
    return kept;
}

QString readStoredRules(const QString& storeDir) {
    store::TableStore db;
    QString text, error;
    if (!openSettings(db, storeDir)) return {};
    const auto& f = store::client::kExtractionRules;
    if (!db.readText(f.table, f.key, f.field, text, error)) return {};
    return text;
}

void writeStoredRules(const QString& storeDir, const QString& rulesText) {
    store::TableStore db;
    QString error;
    if (!openSettings(db, storeDir)) return;
    const auto& f = store::client::kExtractionRules;
    if (rulesText.isEmpty())
        db.deleteField(f.table, f.key, f.field, error);
    else
        db.writeText(f.table, f.key, f.field, rulesText, error);
}

}  // namespace receive
