#include "receive/extraction_rules.h"

#include "net/gbk.h"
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

namespace {
bool isCodeChar(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isGap(QChar c) {
    return c.isSpace() || c == QLatin1Char(':') || c == QChar(0xFF1A);
}

// Front keyword only: the run of letters and digits after it (spaces and a colon between are skipped).
QString codeAfter(const QString& sms, const QString& front) {
    const qsizetype at = sms.indexOf(front);
    if (at < 0) return {};
    qsizetype i = at + front.size();
    while (i < sms.size() && isGap(sms[i])) ++i;
    const qsizetype start = i;
    while (i < sms.size() && isCodeChar(sms[i])) ++i;
    return sms.mid(start, i - start);
}

// Back keyword only: the run of letters and digits before it.
QString codeBefore(const QString& sms, const QString& back) {
    const qsizetype at = sms.indexOf(back);
    if (at < 0) return {};
    qsizetype i = at;
    while (i > 0 && isGap(sms[i - 1])) --i;
    const qsizetype end = i;
    while (i > 0 && isCodeChar(sms[i - 1])) --i;
    return sms.mid(i, end - i);
}

}  // namespace

QString extractWithRule(const QString& sms, const ExtractionRule& rule) {
    const bool front = !rule.front.isEmpty() && rule.front != kEmptyKeyword;
    const bool back = !rule.back.isEmpty() && rule.back != kEmptyKeyword;
    // "动态码是 / ，" cuts " 567890 " out of "动态码是 567890 ，": the spaces would reach the list and the
    // clipboard. trimmed() drops full-width spaces (U+3000) as well.
    if (front && back) return net::textBetween(sms, rule.front, rule.back).trimmed();
    if (front) return codeAfter(sms, rule.front);
    if (back) return codeBefore(sms, rule.back);
    return {};
}

RuleMatch matchRules(const QString& sms, const QList<ExtractionRule>& rules) {
    for (int i = 0; i < rules.size(); ++i) {
        const QString code = extractWithRule(sms, rules[i]);
        if (!code.isEmpty()) return {i, code};
    }
    return {RuleMatch::kDigitRun, firstDigitRun(sms)};
}

QString extractCode(const QString& sms, const QString& rulesText) {
    return matchRules(sms, parseRules(rulesText)).code;
}

int indexOfRule(const QList<ExtractionRule>& rules, const QString& front, const QString& back) {
    const QString f = front.isEmpty() ? kEmptyKeyword : front;
    const QString b = back.isEmpty() ? kEmptyKeyword : back;
    for (int i = 0; i < rules.size(); ++i)
        if (rules[i].front == f && rules[i].back == b) return i;
    return -1;
}

std::optional<QString> keywordRefusal(const QString& front, const QString& back) {
    for (const QString& keyword : {front, back}) {
        if (keyword.contains(kRuleSplit) || keyword.contains(kRuleEnd))
            return QStringLiteral("关键词不能包含“#c-”或“#c+”，请重新输入");
        if (net::fromGbk(net::toGbk(keyword)) != keyword)
            return QStringLiteral("关键词含有无法保存的字符（如表情符号），请重新输入");
    }
    return std::nullopt;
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
