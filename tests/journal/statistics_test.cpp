#include <QTemporaryDir>
#include <QtTest>

#include "journal/rental_journal.h"
#include "journal/statistics.h"
#include "journal_test_support.h"

using journal::DayTotals;
using journal::StatisticsQuery;
using journal::StatisticsRow;

// Lets a query travel through a test data column, which stores its values as QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(journal::StatisticsQuery)

namespace {
// A rental written as "yyyy-MM-dd HH:mm:ss|channel|project|code|user"; user demo01 when left off.
journal::JournalEntry parseRental(const QString& text) {
    // The code in field 3 is not used here; aggregation() reads it from the same text and records
    // it as a state change. The field must therefore be present even when empty, as in
    // "...|1|1001|".
    const QStringList f = text.split(QLatin1Char('|'));
    const QDateTime at = QDateTime::fromString(f[0], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return journaltest::rental(QStringLiteral("13800000000"), at, f[2], f[1].toInt(),
                               f.size() > 4 ? f[4] : QStringLiteral("demo01"));
}

// A row written as "yyyy-MM-dd|channel|project id|with code|without code".
QString rowText(const StatisticsRow& r) {
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(r.day.toString(Qt::ISODate))
        .arg(r.channel)
        .arg(r.projectId)
        .arg(r.withCode)
        .arg(r.withoutCode);
}

// The year is fixed and the month defaults to December, so day(4) is 2026-12-04 and day(30, 11) is
// 2026-11-30.
QDate day(int d, int month = 12) {
    return {2026, month, d};
}
}  // namespace

class StatisticsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aggregation_data() {
        QTest::addColumn<QStringList>("rentals");
        QTest::addColumn<StatisticsQuery>("query");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty journal") << QStringList() << StatisticsQuery() << QStringList();
        // One second separates the first two rentals, yet they belong to different days. The newer
        // day is listed first and gets 1|1 from its two rentals.
        QTest::newRow("dates across midnight")
            << QStringList{"2026-12-03 23:59:59|1|1001|4711", "2026-12-04 00:00:00|1|1001|",
                           "2026-12-04 00:00:01|1|1001|0815"}
            << StatisticsQuery() << QStringList{"2026-12-04|1|1001|1|1", "2026-12-03|1|1001|1|0"};
        QTest::newRow("a project with no code at all")
            << QStringList{"2026-12-04 09:00:00|1|1001|1111", "2026-12-04 09:01:00|1|1001|2222",
                           "2026-12-04 09:02:00|1|1002|", "2026-12-04 09:03:00|1|1002|",
                           "2026-12-04 09:04:00|1|1002|"}
            << StatisticsQuery() << QStringList{"2026-12-04|1|1001|2|0", "2026-12-04|1|1002|0|3"};
        const QStringList twoDays{"2026-12-03 10:00:00|1|1001|1", "2026-12-03 11:00:00|1|1002|",
                                  "2026-12-04 10:00:00|1|1001|", "2026-12-04 11:00:00|1|1002|2"};
        // The same four rentals serve the day, project and combined queries, so each case shows
        // what its filter alone removes.
        QTest::newRow("by day") << twoDays << StatisticsQuery::day(day(4))
                                << QStringList{"2026-12-04|1|1001|0|1", "2026-12-04|1|1002|1|0"};
        QTest::newRow("by project") << twoDays << StatisticsQuery::project(QStringLiteral("1002"))
                                    << QStringList{"2026-12-04|1|1002|1|0", "2026-12-03|1|1002|0|1"};
        // The first two fields bound the days and both ends count, so giving the same day twice
        // asks for just that day.
        QTest::newRow("by day and project")
            << twoDays << StatisticsQuery{day(3), day(3), QStringLiteral("1001")}
            << QStringList{"2026-12-03|1|1001|1|0"};
        QTest::newRow("unknown project")
            << twoDays << StatisticsQuery::project(QStringLiteral("9999")) << QStringList();
        // The part after the dash is dropped both for grouping and for the filter: 12345-ab12 with
        // a code and 12345-cd34 without one make a single row 12345 with 1|1.
        QTest::newRow("channel 3 counts under the bare id")
            << QStringList{"2026-12-04 10:00:00|3|12345-ab12|77", "2026-12-04 10:05:00|3|12345-cd34|"}
            << StatisticsQuery::project(QStringLiteral("12345")) << QStringList{"2026-12-04|3|12345|1|1"};
        QTest::newRow("one id on two channels is two projects")
            << QStringList{"2026-12-04 10:00:00|1|1001|5", "2026-12-04 10:00:00|2|1001|"} << StatisticsQuery()
            << QStringList{"2026-12-04|1|1001|1|0", "2026-12-04|2|1001|0|1"};
        // The rental of the user "other" and the one on channel 0 both drop out, leaving one of
        // three.
        QTest::newRow("other users and the send panel are not counted")
            << QStringList{"2026-12-04 10:00:00|1|1001|5", "2026-12-04 10:01:00|1|1001|6|other",
                           "2026-12-04 10:02:00|0|1001|"}
            << StatisticsQuery() << QStringList{"2026-12-04|1|1001|1|0"};
        // The 30 days include the last one: 26 days from November 5 to 30 plus 4 in December. The
        // rentals one second before and one second after that span must be left out.
        QTest::newRow("last 30 days")
            << QStringList{"2026-11-04 23:59:59|1|1001|", "2026-11-05 00:00:00|1|1001|",
                           "2026-12-04 23:59:59|1|1001|9", "2026-12-05 00:00:00|1|1001|"}
            << StatisticsQuery::lastDays(day(4), 30)
            << QStringList{"2026-12-04|1|1001|1|0", "2026-11-05|1|1001|0|1"};
    }

    // Takes each rental through its states in order: rented, code arrived if there is one, then
    // released or timed out. Counting has to go by whether a code ever came, not by the final
    // state.
    void aggregation() {
        QFETCH(QStringList, rentals);
        QFETCH(StatisticsQuery, query);
        QFETCH(QStringList, expected);

        QTemporaryDir store;
        journal::RentalJournal journal(store.path());
        for (const QString& text : rentals) {
            const journal::JournalEntry e = parseRental(text);
            journal.recordRented(e);
            const QString code = text.split(QLatin1Char('|'))[3];
            // A code stays counted when the number is given back afterwards.
            if (!code.isEmpty()) journal.recordState(e.key, journal::RentalState::CodeArrived, code, code);
            journal.recordState(
                e.key, code.isEmpty() ? journal::RentalState::TimedOut : journal::RentalState::Released);
        }
        QStringList got;
        // The query answers asynchronously, so await() collects the rows before they are compared.
        for (const StatisticsRow& r : journaltest::await(journal.statistics(QStringLiteral("demo01"), query)))
            got.append(rowText(r));
        QCOMPARE(got, expected);
    }

    // The caption is the id in brackets followed by the recorded name, or by the known one if none
    // was recorded. Channels 2 and 3 are named at the end, channel 1 is not.
    void projectCaption_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("caption");
        QTest::newRow("channel 1 with its name") << 1 << "1001" << "购物甲" << "" << "[1001]购物甲";
        QTest::newRow("channel 1 recorded without a name takes the known one")
            << 1 << "1001" << "" << "购物甲" << "[1001]购物甲";
        QTest::newRow("no name anywhere") << 1 << "1001" << "" << "" << "[1001]";
        // Only a prefix equal to the row's own id is dropped: [50012] in front of the name is not
        // repeated, while [3] in front of the name for project 2001 belongs to the name and stays.
        QTest::newRow("channel 3 name with the id in front shows the id once")
            << 3 << "50012" << "[50012]游戏专属甲" << "" << "[50012]游戏专属甲 (通道3)";
        QTest::newRow("another id in front stays") << 2 << "2001" << "[3]甲" << "" << "[2001][3]甲 (通道2)";
        QTest::newRow("a recorded name wins over the known one")
            << 1 << "1001" << "购物甲" << "别的" << "[1001]购物甲";
    }
    void projectCaption() {
        QFETCH(int, channel);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, known);
        QFETCH(QString, caption);
        journal::StatisticsRow row;
        row.channel = channel;
        row.projectId = id;
        row.projectName = name;
        QCOMPARE(journal::projectCaption(row, known), caption);
    }

    void dailyTotals_data() {
        QTest::addColumn<QList<StatisticsRow>>("rows");
        QTest::addColumn<QList<DayTotals>>("expected");

        QTest::newRow("no rows, every day zero")
            << QList<StatisticsRow>() << QList<DayTotals>{{day(2), 0, 0}, {day(3), 0, 0}, {day(4), 0, 0}};
        // December 4 adds two channels, 2+3 with a code and 1+0 without, giving 5 and 1. December
        // 3 has no rows but still appears with zeros, so the chart has no gaps.
        QTest::newRow("projects of a day summed, a gap day zero")
            << QList<StatisticsRow>{{day(4), 1, "1001", "a", 2, 1},
                                    {day(4), 2, "1001", "b", 3, 0},
                                    {day(2), 1, "1002", "c", 0, 4}}
            << QList<DayTotals>{{day(2), 0, 4}, {day(3), 0, 0}, {day(4), 5, 1}};
        // The window runs from December 2 to 4, so the rows of the 1st and the 5th must not spill
        // into its first or last day.
        QTest::newRow("days outside the window left out")
            << QList<StatisticsRow>{{day(1), 1, "1001", "a", 7, 7},
                                    {day(5), 1, "1001", "a", 9, 9},
                                    {day(3), 1, "1001", "a", 1, 2}}
            << QList<DayTotals>{{day(2), 0, 0}, {day(3), 1, 2}, {day(4), 0, 0}};
        QTest::newRow("across a month end")
            << QList<StatisticsRow>{{day(30, 11), 1, "1001", "a", 1, 0}, {day(1), 1, "1001", "a", 0, 1}}
            << QList<DayTotals>{{day(30, 11), 1, 0}, {day(1), 0, 1}, {day(2), 0, 0}};
    }

    void dailyTotals() {
        QFETCH(QList<StatisticsRow>, rows);
        QFETCH(QList<DayTotals>, expected);
        // The call's arguments come from the expected list: its last day is today and its length
        // the number of days. Each list must therefore be non-empty, ascending and without missing
        // days.
        const QDate today = expected.last().day;
        QCOMPARE(journal::dailyTotals(rows, today, static_cast<int>(expected.size())), expected);
    }

    void codeRate() {
        QCOMPARE(journal::codeRateText(2, 3), QStringLiteral("67%"));
        QCOMPARE(journal::codeRateText(0, 4), QStringLiteral("0%"));
        QCOMPARE(journal::codeRateText(5, 5), QStringLiteral("100%"));
        QCOMPARE(journal::codeRateText(0, 0), QStringLiteral("-"));
    }

    // Per project over the last 7 days: rows of several days summed, projects with fewer than 5 numbers
    // and days before the window left out, a tie won by the project with more numbers.
    void bestAndWorstProjects_data() {
        QTest::addColumn<QList<StatisticsRow>>("rows");
        QTest::addColumn<QString>("line");
        const auto r = [](int d, int channel, const char* id, int with, int without) {
            return StatisticsRow{day(d), channel, QString::fromLatin1(id), QStringLiteral("项目") + id, with, without};
        };
        QTest::newRow("nothing rented")
            << QList<StatisticsRow>() << "近7天没有取号满5个的项目，暂无回码率排名。";
        QTest::newRow("every project below 5 numbers")
            << QList<StatisticsRow>{r(4, 1, "1001", 4, 0), r(4, 1, "1002", 0, 4)}
            << "近7天没有取号满5个的项目，暂无回码率排名。";
        QTest::newRow("one project alone")
            << QList<StatisticsRow>{r(4, 1, "1001", 3, 1), r(2, 1, "1001", 1, 0), r(4, 1, "1002", 0, 4)}
            << "近7天取号满5个的项目只有一个，无从比较最高与最低：[1001]项目1001 80%（4/5）";
        QTest::newRow("best and worst, summed over days")
            << QList<StatisticsRow>{r(4, 1, "1001", 2, 3), r(3, 1, "1001", 2, 3), r(4, 1, "1002", 9, 1),
                                    r(1, 2, "2001", 1, 4)}
            << "近7天回码率（取号满5个的项目）最高：[1002]项目1002 90%（9/10）；最低：[2001]项目2001 (通道2) 20%（1/5）";
        QTest::newRow("days before the last 7 left out")
            << QList<StatisticsRow>{r(4, 1, "1001", 5, 0),
                                    {day(27, 11), 1, QStringLiteral("1002"), QStringLiteral("项目1002"), 0, 9}}
            << "近7天取号满5个的项目只有一个，无从比较最高与最低：[1001]项目1001 100%（5/5）";
        QTest::newRow("a tie goes to the project with more numbers")
            << QList<StatisticsRow>{r(4, 1, "1001", 1, 4), r(4, 1, "1002", 2, 8), r(4, 1, "1003", 5, 0),
                                    r(4, 1, "1004", 10, 0)}
            << "近7天回码率（取号满5个的项目）最高：[1004]项目1004 100%（10/10）；最低：[1002]项目1002 20%（2/10）";
    }
    void bestAndWorstProjects() {
        QFETCH(QList<StatisticsRow>, rows);
        const journal::ProjectRates rates = journal::bestAndWorstProjects(rows, day(4));
        const auto caption = [](const std::optional<StatisticsRow>& row) {
            return row ? journal::projectCaption(*row) : QString();
        };
        QTEST(journal::projectRatesLine(rates, caption(rates.best), caption(rates.worst)), "line");
    }
};

// Gives the tests an application object without needing a display.
QTEST_GUILESS_MAIN(StatisticsTest)
#include "statistics_test.moc"
