#include <QObject>
#include <QThread>
#include <QtTest>

#include <memory>
#include <thread>

#include "kernel/handover.h"
#include "run_to_end.h"

// A thread of its own answers a workflow through a Handover: whether the value comes before or after
// the workflow awaits it, the workflow resumes once with the first value given; with a time limit, it
// resumes with the fallback when nothing came in time.
class HandoverTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstValueGivenIsTheAnswer_data() {
        QTest::addColumn<bool>("beforeAwaited");
        QTest::newRow("given before the workflow awaits") << true;
        QTest::newRow("given while the workflow waits") << false;
    }
    void theFirstValueGivenIsTheAnswer() {
        QFETCH(bool, beforeAwaited);
        auto handover = std::make_shared<kernel::Handover<QString>>();
        std::thread giver;
        if (beforeAwaited) {
            handover->give(QStringLiteral("first"));
            handover->give(QStringLiteral("second"));
        } else {
            giver = std::thread([handover] {
                QThread::msleep(50);
                handover->give(QStringLiteral("first"));
                handover->give(QStringLiteral("second"));
            });
        }
        QCOMPARE(runToEnd(kernel::Handover<QString>::awaited(handover)), QStringLiteral("first"));
        if (giver.joinable()) giver.join();
    }

    void aTimeLimitAnswersWithTheFallbackWhenNothingCame() {
        auto silent = std::make_shared<kernel::Handover<int>>();
        QCOMPARE(runToEnd(kernel::Handover<int>::awaited(silent, 50, -1)), -1);
        // What comes later changes nothing.
        silent->give(7);

        auto prompt = std::make_shared<kernel::Handover<int>>();
        prompt->give(7);
        QCOMPARE(runToEnd(kernel::Handover<int>::awaited(prompt, 60000, -1)), 7);
    }
};

QTEST_GUILESS_MAIN(HandoverTest)
#include "handover_test.moc"
