#include "journal/statistics.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "journal/journal_schema.h"
#include "journal/rental_entry.h"

namespace journal {

QList<StatisticsRow> queryStatistics(QSqlDatabase& db, const QString& user, const StatisticsQuery& query) {
    // The receive rentals by their day of renting, and beside them every rent request of any panel
    // whose answer never came, by the day it was sent.
    const auto filters = [&](const QString& dayColumn, const QString& tag) {
        QString where;
        if (query.from.isValid()) where += QStringLiteral(" AND %1 >= :from%2").arg(dayColumn, tag);
        if (query.to.isValid()) where += QStringLiteral(" AND %1 <= :to%2").arg(dayColumn, tag);
        if (!query.projectId.isEmpty()) where += QStringLiteral(" AND project_id = :project%1").arg(tag);
        return where;
    };
    const QString sql =
        QStringLiteral("SELECT day, channel, project_id, MAX(name), SUM(with_code), SUM(without_code), "
                       "SUM(unanswered) FROM ("
                       " SELECT rented_day AS day, channel, project_id, project_name AS name,"
                       " code <> '' AS with_code, code = '' AS without_code, 0 AS unanswered"
                       " FROM rentals WHERE user = :userR AND channel BETWEEN 1 AND 3%1"
                       " UNION ALL"
                       " SELECT sent_day, channel, project_id, project_name, 0, 0, 1"
                       " FROM rent_intents WHERE user = :userI AND outcome IN ('pending', 'unanswered')%2"
                       ") GROUP BY day, channel, project_id ORDER BY day DESC, channel, project_id")
            .arg(filters(QStringLiteral("rented_day"), QStringLiteral("R")),
                 filters(QStringLiteral("sent_day"), QStringLiteral("I")));

    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QString& tag : {QStringLiteral("R"), QStringLiteral("I")}) {
        q.bindValue(QStringLiteral(":user") + tag, user);
        if (query.from.isValid()) q.bindValue(QStringLiteral(":from") + tag, dayText(query.from));
        if (query.to.isValid()) q.bindValue(QStringLiteral(":to") + tag, dayText(query.to));
        if (!query.projectId.isEmpty()) q.bindValue(QStringLiteral(":project") + tag, query.projectId);
    }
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
        row.unanswered = q.value(6).toInt();
        rows.append(row);
    }
    return rows;
}

QList<DayTotals> dailyTotals(const QList<StatisticsRow>& rows, const QDate& today, int days) {
    QList<DayTotals> totals;
    const QDate first = today.addDays(1 - days);
    for (int i = 0; i < days; ++i) totals.append({first.addDays(i), 0, 0});
    for (const StatisticsRow& row : rows) {
        const qint64 at = first.daysTo(row.day);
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
    if (row.channel == kSendPanel)
        text += QStringLiteral(" (发送短信)");
    else if (row.channel != 1)
        text += QStringLiteral(" (通道%1)").arg(row.channel);
    return text;
}

}  // namespace journal
