#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QSqlDatabase;

// The statistics of the rentals: per day and project, how many numbers got a code and how many did not.
namespace journal {

// Which rentals to count; a null date leaves that end open, an empty project takes every project.
struct StatisticsQuery {
    QDate from;
    QDate to;
    QString projectId;  // the bare project id

    static StatisticsQuery day(const QDate& date) { return {date, date, {}}; }
    static StatisticsQuery project(const QString& id) { return {{}, {}, id}; }
    // The `days` days up to and including `today`.
    static StatisticsQuery lastDays(const QDate& today, int days) {
        return {today.addDays(1 - days), today, {}};
    }
};

struct StatisticsRow {
    QDate day;  // the local date of renting
    int channel = 1;
    QString projectId;
    QString projectName;
    int withCode = 0;
    int withoutCode = 0;
    int total() const { return withCode + withoutCode; }
    int unanswered = 0;  // rent requests whose answer never came (any panel, the send panel included)

    bool operator==(const StatisticsRow&) const = default;
};

// Counts the receive rentals of `user` matching `query` on an open journal connection; newest day
// first, then by channel and project. The send panel's numbers get no codes and are not counted; its rent
// requests without an answer are, on rows of channel 0.
QList<StatisticsRow> queryStatistics(QSqlDatabase& db, const QString& user, const StatisticsQuery& query);

struct DayTotals {
    QDate day;
    int withCode = 0;
    int withoutCode = 0;

    bool operator==(const DayTotals&) const = default;
};

// Sums the rows over projects for each of the `days` days up to `today`, oldest first; a day without
// rentals is there with zeros, so a chart shows every day.
QList<DayTotals> dailyTotals(const QList<StatisticsRow>& rows, const QDate& today, int days);

// The text of the "项目" column: "[id]name", with the channel named when it is not channel 1 (project
// ids of the channels are not shared). A name recorded with the id in front ("[50012]游戏专属甲") shows
// the id once; a row recorded without a name takes `knownName` (the catalogue's name of a channel-1 id).
QString projectCaption(const StatisticsRow& row, const QString& knownName = {});

// The share of numbers with a code, as the "回码率" column shows it ("67%"); "-" without a number.
QString codeRateText(int withCode, int total);

// The projects of the `days` days up to `today` with the best and the worst code rate, each summed over
// those days (day left null) and counted only with at least `minRentals` numbers. One project alone is
// both; none has neither. A tie goes to the project with more numbers.
struct ProjectRates {
    std::optional<StatisticsRow> best;
    std::optional<StatisticsRow> worst;
};
inline constexpr int kRateDays = 7;
inline constexpr int kRateMinRentals = 5;
ProjectRates bestAndWorstProjects(const QList<StatisticsRow>& rows, const QDate& today, int days = kRateDays,
                                  int minRentals = kRateMinRentals);
// The line under the chart, given the projects' captions (see projectCaption).
QString projectRatesLine(const ProjectRates& rates, const QString& bestCaption, const QString& worstCaption);

}  // namespace journal
