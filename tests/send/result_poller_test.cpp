#include <QElapsedTimer>
#include <QtTest>

#include <set>

#include "send_harness.h"

// The send-result poller against slow answers and the ten-minute limit.
class ResultPollerTest : public QObject {
    Q_OBJECT
    SendHarness h;

    std::set<QString> askedPhones() const {
        std::set<QString> phones;
        for (const QString& t : h.targets("/yh_qm/")) phones.insert(t.section(QStringLiteral("&phone="), 1));
        return phones;
    }

private Q_SLOTS:
    void init() { QVERIFY(h.setUp()); }
    void cleanup() { h.tearDown(); }

    // Every answer takes 1.2 s: the rows are asked one after another at the contract's pace, not one
    // answer after another.
    void slowResultsHoldNoOtherRow() {
        for (int i = 1; i <= 4; ++i) h.addRow(QStringLiteral("1380000000%1").arg(i), sending::kStateSubmitted, true);
        h.platform().setFault("/yh_qm/", sim::Delay{1200});
        QElapsedTimer clock;
        clock.start();
        h.controller->startPoller();
        QTRY_VERIFY_WITH_TIMEOUT(askedPhones().size() == 4, 10000);
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(600);
        h.controller->stopPoller();
        // No row was asked twice while its answer was out.
        QCOMPARE(int(h.targets("/yh_qm/").size()), 4);
    }

    // A ticked row past its ten minutes is asked once more before it is given back: a result that came
    // meanwhile is taken, and the row is not stopped.
    void aRowPastItsLimitIsAskedOnceMoreBeforeItsStop() {
        const quint64 key = h.addRow("13800000001", sending::kStateSubmitted, true);
        h.script("/yh_qm/", "1|13800000001|发送成功");
        h.clock->advance(601);
        h.controller->startPoller();
        QTRY_VERIFY(!h.row(key)->ticked);
        QTest::qWait(200);
        h.controller->stopPoller();
        QCOMPARE(h.row(key)->result, QStringLiteral("发送成功"));
        QVERIFY(h.targets("/yh_sf/").isEmpty());
    }
};

QTEST_MAIN(ResultPollerTest)
#include "result_poller_test.moc"
