/*
 * Counts the journal's rentals per day, channel and project, and turns those counts into chart
 * totals, rankings and display texts. Only queryStatistics touches the database; the other
 * functions work on the rows it returns and keep nothing between calls. The daily totals and the
 * project ranking each take a window of days that ends with today and includes it. The ranking's
 * result goes to projectRatesLine together with captions the caller has made.
 */
#include "journal/statistics.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <utility>

#include "journal/journal_schema.h"
#include "journal/rental_entry.h"

namespace journal {

QList<StatisticsRow> queryStatistics(QSqlDatabase& db, const QString& user, const StatisticsQuery& query) {
    // The receive rentals by their day of renting, and beside them every rent request of any panel
    // whose answer never came, by the day it was sent.
    const auto filters = [&](const QString& dayColumn, const QString& tag) {
        QString where;
        // The tag keeps the placeholders of the two halves of the query apart (:fromR, :fromI).
        // Each condition added here needs its value bound under the same test in the loop below.
        if (query.from.isValid()) where += QStringLiteral(" AND %1 >= :from%2").arg(dayColumn, tag);
        if (query.to.isValid()) where += QStringLiteral(" AND %1 <= :to%2").arg(dayColumn, tag);
        if (!query.projectId.isEmpty()) where += QStringLiteral(" AND project_id = :project%1").arg(tag);
        return where;
    };
    // UNION ALL matters: a plain UNION would merge two rentals of the same day, project and result
    // into one. Two rentals with a code, one without and one unanswered request in the same group
    // come out as a single row 2, 1, 1. MAX(name) prefers a recorded name to an empty one.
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
    // A failed query looks the same to the caller as one without matches.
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
    // Today counts as one of the days: 7 days up to the 10th start on the 4th.
    const QDate first = today.addDays(1 - days);
    // Entry i is the day `first` + i; the loop below uses the distance in days as its index.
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
    // Trimming comes first, so a leading space cannot hide the mark. A name that is nothing but
    // the mark becomes empty here and falls through to `knownName`.
    if (name.startsWith(idMark)) name = name.mid(idMark.size());
    if (name.isEmpty()) name = knownName;
    QString text = idMark + name;
    if (row.channel == kSendPanel)
        text += QStringLiteral(" (发送短信)");
    else if (row.channel != 1)
        text += QStringLiteral(" (通道%1)").arg(row.channel);
    return text;
}

QString codeRateText(int withCode, int total) {
    if (total <= 0) return QStringLiteral("-");
    // 100.0 keeps the division from being a whole-number one: 2 of 3 gives 66.67, shown as 67%.
    // Rounding also shows 199 of 200 as 100%, so rates are compared by their counts, not by this
    // text.
    return QStringLiteral("%1%").arg(qRound(100.0 * withCode / total));
}

namespace {
// The sign of a's code rate less b's, without rounding (both have numbers).
int compareRates(const StatisticsRow& a, const StatisticsRow& b) {
    // Cross-multiplied: 2 of 3 against 3 of 5 compares 2*5 = 10 with 3*3 = 9, so the first is
    // higher. The 64-bit type keeps large counts from overflowing.
    const qint64 left = qint64(a.withCode) * b.total();
    const qint64 right = qint64(b.withCode) * a.total();
    return left < right ? -1 : (left > right ? 1 : 0);
}

// Whether `a` takes the place of `b` as the project with the best (sign 1) or worst (sign -1) code rate;
// of equal rates, the one with more numbers.
bool takesPlace(const StatisticsRow& a, const StatisticsRow& b, int sign) {
    const int order = compareRates(a, b) * sign;
    // With equal rates and equal totals the answer is false, so the project met first stays.
    return order != 0 ? order > 0 : a.total() > b.total();
}

QString rateOf(const StatisticsRow& row) {
    // The percent sign of the rate is followed by a bracket, not a digit, so the later arg calls
    // do not take it for a placeholder.
    return QStringLiteral("%1（%2/%3）").arg(codeRateText(row.withCode, row.total())).arg(row.withCode).arg(row.total());
}
}  // namespace

ProjectRates bestAndWorstProjects(const QList<StatisticsRow>& rows, const QDate& today, int days, int minRentals) {
    const QDate first = today.addDays(1 - days);
    // By channel and id, in that order, so equal projects are picked the same way every time.
    std::map<std::pair<int, QString>, StatisticsRow> projects;
    for (const StatisticsRow& row : rows) {
        if (!row.day.isValid() || row.day < first || row.day > today) continue;
        StatisticsRow& sum = projects[{row.channel, row.projectId}];
        sum.channel = row.channel;
        sum.projectId = row.projectId;
        // The first name that is not empty wins; with rows newest first, that is the latest one
        // recorded.
        if (sum.projectName.isEmpty()) sum.projectName = row.projectName;
        sum.withCode += row.withCode;
        sum.withoutCode += row.withoutCode;
        sum.unanswered += row.unanswered;
    }
    ProjectRates rates;
    for (const auto& [key, sum] : projects) {
        // Unanswered requests are not part of total(), so they cannot lift a project over the
        // limit. A limit of at least 1 also keeps out projects without numbers, which compareRates
        // cannot rank.
        if (sum.total() < minRentals) continue;
        // With 4 of 5, 8 of 10 and 1 of 6 in that order, the second takes both places from the
        // first on the tie, then the third becomes the worst.
        if (!rates.best || takesPlace(sum, *rates.best, 1)) rates.best = sum;
        if (!rates.worst || takesPlace(sum, *rates.worst, -1)) rates.worst = sum;
    }
    return rates;
}

QString projectRatesLine(const ProjectRates& rates, const QString& bestCaption, const QString& worstCaption) {
    // The texts name the default window and limit, so they fit only rates worked out with those
    // defaults.
    if (!rates.best || !rates.worst)
        return QStringLiteral("近%1天没有取号满%2个的项目，暂无回码率排名。").arg(kRateDays).arg(kRateMinRentals);
    const bool alone = rates.best->channel == rates.worst->channel && rates.best->projectId == rates.worst->projectId;
    // The line says which projects it ranks: a project with fewer numbers has no rate to trust.
    if (alone)
        return QStringLiteral("近%1天取号满%2个的项目只有一个，无从比较最高与最低：%3 %4")
            .arg(QString::number(kRateDays), QString::number(kRateMinRentals), bestCaption, rateOf(*rates.best));
    // One arg call fills all the places in a single pass, so a "%1" inside a project's name stays
    // as it is. That form takes only strings, hence QString::number.
    return QStringLiteral("近%1天回码率（取号满%2个的项目）最高：%3 %4；最低：%5 %6")
        .arg(QString::number(kRateDays), QString::number(kRateMinRentals), bestCaption, rateOf(*rates.best),
             worstCaption, rateOf(*rates.worst));
}

}  // namespace journal
