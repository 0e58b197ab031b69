#pragma once

#include <QString>
#include <QStringList>

// Where the client keeps its data in the table store. Login and code extraction share these names.
namespace store::client {

struct RecordField {
    QString table;
    QString key;
    QString field;
};

inline const QString kDatabase = QStringLiteral("设置");

// Every table of the client's database, in the order they are created at start-up.
inline const QStringList kTables = {QStringLiteral("归属地"), QStringLiteral("用户"), QStringLiteral("标识"),
                                    QStringLiteral("商户信息"), QStringLiteral("提取设置")};

// The remembered login: the user name, "|", and the protected password, or nothing after the "|" when
// the desktop's keyring holds it.
inline const RecordField kRememberedLogin{QStringLiteral("商户信息"), QStringLiteral("用户"),
                                          QStringLiteral("用户")};

// The code-extraction rules, concatenated: front keyword, "#c-", back keyword, "#c+" for each rule.
inline const RecordField kExtractionRules{QStringLiteral("提取设置"), QStringLiteral("所有"),
                                          QStringLiteral("设置")};

}  // namespace store::client
