#include "journal/statistics.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "journal/journal_schema.h"

namespace journal {

QList<StatisticsRow> queryStatistics(QSqlDatabase& db, const QString& user, const StatisticsQuery& query) {
    QString sql = QStringLiteral(
        "SELECT rented_day, channel, project_id, MAX(project_name), SUM(code <> ''), SUM(code = '') "
        "FROM rentals WHERE user = :user AND channel BETWEEN 1 AND 3");
    if (query.from.isValid()) sql += QStringLiteral(" AND rented_day >= :from");
    if (query.to.isValid()) sql += QStringLiteral(" AND rented_day <= :to");
    if (!query.projectId.isEmpty()) sql += QStringLiteral(" AND project_id = :project");
    sql += QStringLiteral(
        " GROUP BY rented_day, channel, project_id ORDER BY rented_day DESC, channel, project_id");

    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":user"), user);
    if (query.from.isValid()) q.bindValue(QStringLiteral(":from"), dayText(query.from));
    if (query.to.isValid()) q.bindValue(QStringLiteral(":to"), dayText(query.to));
    if (!query.projectId.isEmpty()) q.bindValue(QStringLiteral(":project"), query.projectId);
    QList<StatisticsRow> rows;
    if (!q.exec()) return rows;
    while (q.next()) {
        StatisticsRow row;
        row.day = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        row.channel = q.value(1).toInt();
        row.projectId = q.value(2).toString();
        row.projectName = q.value(3).toString();
        row.withCode = q.value(4).toInt();
        row.withoutCode = q.value(5).toInt();
        rows.append(row);
    }
    return rows;
}

QList<DayTotals> dailyTotals(const QList<StatisticsRow>& rows, const QDate& today, int days) {
    QList<DayTotals> totals;
    // With today 14 March and 14 days this is 1 March, so the last entry is today itself.
    const QDate first = today.addDays(1 - days);
    for (int i = 0; i < days; ++i) totals.append({first.addDays(i), 0, 0});
    for (const StatisticsRow& row : rows) {
        const qint64 at = first.daysTo(row.day);
        // The rows may reach further back than the window; those outside it are skipped. Inside
        // it, the distance from the first day is also the index into totals.
        if (at < 0 || at >= days) continue;
        totals[at].withCode += row.withCode;
        totals[at].withoutCode += row.withoutCode;
    }
    return totals;
}

QString projectCaption(const StatisticsRow& row, const QString& knownName) {
    const QString idMark = QLatin1Char('[') + row.projectId + QLatin1Char(']');
    QString name = row.projectName.trimmed();
    if (name.startsWith(idMark)) name = name.mid(idMark.size());
    if (name.isEmpty()) name = knownName;
    QString text = idMark + name;
    if (row.channel != 1) text += QStringLiteral(" (通道%1)").arg(row.channel);
    return text;
}

}  // namespace journal
