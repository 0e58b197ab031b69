#pragma once

#include <QList>
#include <QString>
#include <optional>

// The user's code-extraction rules: pairs of the text just before and just after the code.
namespace receive {

struct ExtractionRule {
    QString front;
    QString back;
};

// "front#c-back#c+" pieces in order; pieces without "#c-" are ignored, parts after the second too.
QList<ExtractionRule> parseRules(const QString& rulesText);

// The code of an SMS: the first rule that yields a non-empty text, else the first run of ASCII digits,
// else "". A rule with both keywords takes the text between them; with one side "无" (or empty) it takes
// the run of letters and digits right after the front keyword, or right before the back keyword. Spaces
// (ASCII and full-width) around what a rule cuts are not part of the code.
QString extractCode(const QString& sms, const QString& rulesText);

// What one rule cuts out of an SMS, spaces around it dropped ("" when it finds nothing), by the same
// reading as extractCode.
QString extractWithRule(const QString& sms, const ExtractionRule& rule);

// Which of `rules` gave the code of an SMS, as extractCode reads it: `rule` is the rule's index, or
// kDigitRun when no rule matched and the code is the first run of digits (or "" when there is none).
struct RuleMatch {
    static constexpr int kDigitRun = -1;
    int rule = kDigitRun;
    QString code;
};
RuleMatch matchRules(const QString& sms, const QList<ExtractionRule>& rules);

// The index of the rule that `front` and `back` would store (an empty side as "无"), or -1.
int indexOfRule(const QList<ExtractionRule>& rules, const QString& front, const QString& back);

// Why a keyword pair cannot be stored ("#c-"/"#c+" inside, or characters the store cannot hold); nothing
// when it can.
std::optional<QString> keywordRefusal(const QString& front, const QString& back);

// The stored text with one rule appended; an empty keyword is stored as "无".
QString withRuleAdded(const QString& rulesText, const QString& front, const QString& back);
// The stored text without any copy of the pair; unreadable pieces are dropped.
QString withRuleRemoved(const QString& rulesText, const QString& front, const QString& back);

// The rule text in the client's store under `storeDir` ("" when there is none).
QString readStoredRules(const QString& storeDir);
// Writes the rule text, or removes the field when the text is empty.
void writeStoredRules(const QString& storeDir, const QString& rulesText);

}  // namespace receive
