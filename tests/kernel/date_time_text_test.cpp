/*
 * Checks that a date-time written as list text reads back as the same value, that other forms give
 * an invalid date-time, and that elapsed time is rounded to whole seconds.
 */
#include <QtTest>

#include "kernel/date_time_text.h"

using namespace kernel;

// The date-time text of the lists: written without leading zeros and trailing zero parts, read back.
class DateTimeTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateTimeTextRoundTrips_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("full") << QDateTime(QDate(2026, 12, 4), QTime(9, 5, 7)) << "2026年12月4日9时5分7秒";
        QTest::newRow("no seconds") << QDateTime(QDate(2026, 1, 14), QTime(13, 20, 0))
                                    << "2026年1月14日13时20分";
        QTest::newRow("hour only") << QDateTime(QDate(2026, 1, 14), QTime(13, 0, 0)) << "2026年1月14日13时";
        // Zero parts are dropped only from the end, so midnight leaves the bare date, which must
        // read back as 0:00:00.
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 14), QTime(0, 0, 0)) << "2026年1月14日";
        // A zero before a non-zero part stays, otherwise 13:00:05 would lose its minutes.
        QTest::newRow("zero minutes, some seconds")
            << QDateTime(QDate(2026, 1, 14), QTime(13, 0, 5)) << "2026年1月14日13时0分5秒";
        QTest::newRow("zero minutes inside")
            << QDateTime(QDate(2026, 1, 14), QTime(0, 0, 9)) << "2026年1月14日0时0分9秒";
    }
    void dateTimeTextRoundTrips() {
        QFETCH(QDateTime, time);
        QTEST(dateTimeText(time), "text");
        QCOMPARE(parseDateTimeText(dateTimeText(time)), time);
    }

    void dateTimeTextRejectsOtherTexts() {
        QVERIFY(!parseDateTimeText("").isValid());
        QVERIFY(!parseDateTimeText("2026-01-14 13:00").isValid());
        QVERIFY(!parseDateTimeText("2026年13月40日").isValid());
    }

    void elapsedRoundsToTheNearestSecond() {
        const QDateTime t(QDate(2026, 1, 1), QTime(0, 0, 0));
        // 600.499 s gives 600 and 600.500 s gives 601, so a half rounds up. An invalid start time
        // gives 0.
        QCOMPARE(elapsedSeconds(t, t.addMSecs(600499)), 600);
        QCOMPARE(elapsedSeconds(t, t.addMSecs(600500)), 601);
        QCOMPARE(elapsedSeconds(QDateTime(), t), 0);
    }
};

QTEST_APPLESS_MAIN(DateTimeTextTest)
#include "date_time_text_test.moc"
