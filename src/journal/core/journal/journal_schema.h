#pragma once

#include <QDate>
#include <QString>

class QSqlDatabase;
class QSqlError;

// The journal's tables and their versions. Each version adds one migration step; a file is brought up
// from whatever version it has, one step after the other, inside one transaction.
namespace journal {

inline constexpr int kSchemaVersion = 2;

enum class Migration { Done, NewerFile, Failed };
// On failure `error` tells what went wrong.
Migration migrate(QSqlDatabase& db, QSqlError& error);

// How a day is stored: "yyyy-MM-dd", so text order is date order.
inline QString dayText(const QDate& day) {
    return day.toString(Qt::ISODate);
}

}  // namespace journal
