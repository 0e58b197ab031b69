#pragma once

#include <QList>
#include <QString>

// The user's code-extraction rules: pairs of the text just before and just after the code.
namespace receive {

struct ExtractionRule {
    QString front;
    QString back;
};

// "front#c-back#c+" pieces in order; pieces without "#c-" are ignored, parts after the second too.
QList<ExtractionRule> parseRules(const QString& rulesText);

// The code of an SMS: the first rule (both keywords set) whose keywords enclose a non-empty text, else the
// first run of ASCII digits, else "".
QString extractCode(const QString& sms, const QString& rulesText);

// The stored text with one rule appended; an empty keyword is stored as "无".
QString withRuleAdded(const QString& rulesText, const QString& front, const QString& back);
// The stored text without any copy of the pair; unreadable pieces are dropped.
QString withRuleRemoved(const QString& rulesText, const QString& front, const QString& back);

// The rule text in the client's store under `storeDir` ("" when there is none).
QString readStoredRules(const QString& storeDir);
// Writes the rule text, or removes the field when the text is empty.
void writeStoredRules(const QString& storeDir, const QString& rulesText);

}  // namespace receive
