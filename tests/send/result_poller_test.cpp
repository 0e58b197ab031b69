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

    // The rows are asked one after another at the contract's pace, not one answer after another: while
    // every answer is ten minutes away, all four are asked, and none twice.
    void aHangingResultHoldsNoOtherRow() {
        for (int i = 1; i <= 4; ++i) h.addRow(QStringLiteral("1380000000%1").arg(i), sending::kStateSubmitted, true);
        h.platform().setFault("/yh_qm/", sim::Delay{600000});
        h.controller->startPoller();
        QTRY_VERIFY_WITH_TIMEOUT(askedPhones().size() == 4, 60000);
        // A row added now is asked in a later pass, which has gone past the four first.
        h.addRow(QStringLiteral("13800000005"), sending::kStateSubmitted, true);
        QTRY_VERIFY_WITH_TIMEOUT(askedPhones().size() == 5, 60000);
        h.controller->stopPoller();
        QCOMPARE(int(h.targets("/yh_qm/").size()), 5);
    }

    // A ticked row past its ten minutes is asked once more before it is given back: a result that came
    // meanwhile is taken, and the row is not stopped.
    void aRowPastItsLimitIsAskedOnceMoreBeforeItsStop() {
        const quint64 key = h.addRow("13800000001", sending::kStateSubmitted, true);
        h.script("/yh_qm/", "1|13800000001|发送成功");
        h.clock->advance(601);
        h.controller->startPoller();
        QTRY_VERIFY(!h.row(key)->ticked);
        h.passesGoBy();
        h.controller->stopPoller();
        QCOMPARE(h.row(key)->result, QStringLiteral("发送成功"));
        QVERIFY(h.targets("/yh_sf/").isEmpty());
    }
};

QTEST_MAIN(ResultPollerTest)
#include "result_poller_test.moc"
