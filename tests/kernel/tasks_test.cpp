#include <QtTest>

#include <atomic>
#include <memory>

#include "kernel/tasks.h"
#include "net/http_request.h"
#include "net/transfer.h"
#include "sim/platform.h"

namespace {

// A platform that holds every answer for ten minutes, as a hanging host does.
std::unique_ptr<sim::Platform> hangingPlatform(int delayMs = 600000) {
    sim::Options options;
    auto platform = std::make_unique<sim::Platform>(options);
    if (!platform->start()) return nullptr;
    platform->setFault("*", sim::Delay{delayMs});
    return platform;
}

QString yhGxUrl(const sim::Platform& platform) {
    return QStringLiteral("http://127.0.0.1:%1/yh_gx/?username=demo01&password=demo123").arg(platform.listenPort(85));
}

// What a workflow saw; written on the I/O thread, read on the GUI thread after the workflow's end was
// reported there.
struct Seen {
    bool answered = false;
    bool afterRequest = false;
    bool afterReport = false;
    QString text;
};

// The parameters are taken by value so that the coroutine frame owns them; references could dangle
// once the first co_await suspends.
kernel::Work<void> requestThenMark(QString url, std::shared_ptr<Seen> seen) {
    const net::TextAnswer answer = co_await net::getAnswer(url);
    seen->answered = answer.answered;
    seen->afterRequest = true;
}

kernel::Work<void> uncutRequestThenPause(QString url, std::shared_ptr<Seen> seen) {
    seen->text = co_await net::uncut(net::getText(url));
    seen->afterRequest = true;
    co_await kernel::pause(60000);
    seen->afterReport = true;
}

kernel::Work<void> reportThenMark(QPointer<QObject> target, std::shared_ptr<Seen> seen) {
    co_await kernel::onGui(target, [](QObject& o) { o.setObjectName(QStringLiteral("reported")); });
    seen->afterReport = true;
}

// Has no exit of its own, so it ends only by being cancelled.
kernel::Work<void> endlessPause() {
    for (;;) co_await kernel::pause(60000);
}

}  // namespace

class TasksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cancellingCutsTheRequestInFlightAtOnce() {
        auto platform = hangingPlatform();
        QVERIFY(platform);
        QObject owner;
        kernel::Tasks tasks(&owner);
        auto seen = std::make_shared<Seen>();
        bool done = false;
        tasks.start(requestThenMark(yhGxUrl(*platform), seen), [&] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(!platform->requestsTo("/yh_gx/").empty(), 5000);
        // The answer is ten minutes away: only the cut can end the workflow within this wait.
        tasks.cancelAll();
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        // The workflow ended at the request: nothing after it ran.
        QVERIFY(!seen->afterRequest);
        QCOMPARE(tasks.running(), 0);
    }

    void anUncutRequestRunsToItsAnswerAndTheWorkflowEndsAfterIt() {
        auto platform = hangingPlatform(800);
        QVERIFY(platform);
        QObject owner;
        kernel::Tasks tasks(&owner);
        auto seen = std::make_shared<Seen>();
        bool done = false;
        tasks.start(uncutRequestThenPause(yhGxUrl(*platform), seen), [&] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(!platform->requestsTo("/yh_gx/").empty(), 5000);
        tasks.cancelAll();
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(seen->afterRequest);
        QVERIFY(!seen->text.isEmpty());
        // The pause after it was cancelled: the stop took effect at the next step.
        QVERIFY(!seen->afterReport);
    }

    void aReportToAnObjectThatIsGoneEndsTheWorkflow() {
        QObject owner;
        kernel::Tasks tasks(&owner);
        auto seen = std::make_shared<Seen>();
        bool done = false;
        auto* target = new QObject;
        QPointer<QObject> guard(target);
        // Deleting the target clears the QPointer before the workflow starts, so the report has no
        // object to go to.
        delete target;
        tasks.start(reportThenMark(guard, seen), [&] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        QVERIFY(!seen->afterReport);

        QObject alive;
        // The same Seen serves again because the first workflow left afterReport false.
        tasks.start(reportThenMark(&alive, seen));
        QTRY_VERIFY_WITH_TIMEOUT(seen->afterReport, 5000);
        QCOMPARE(alive.objectName(), QStringLiteral("reported"));
    }

    void destroyingTheTasksCancelsThemAndTheirEndIsNotReported() {
        bool done = false;
        {
            // The block destroys tasks while its workflow still runs. The flag lives outside, so
            // it can be checked afterwards.
            QObject owner;
            kernel::Tasks tasks(&owner);
            tasks.start(endlessPause(), [&] { done = true; });
            QCOMPARE(kernel::runningTasks(), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(kernel::runningTasks(), 0, 2000);
        QVERIFY(!done);
    }

    void whenIdleWaitsForEveryWorkflow() {
        QObject owner;
        kernel::Tasks tasks(&owner);
        int idleCalls = 0;
        tasks.whenIdle([&] { ++idleCalls; });
        QCOMPARE(idleCalls, 1);
        tasks.startLoop(endlessPause());
        tasks.whenIdle([&] { ++idleCalls; });
        // Nothing ends the endless pause: a wrong call could only come from what is already queued.
        QCoreApplication::processEvents();
        QCOMPARE(idleCalls, 1);
        tasks.cancelAll();
        QTRY_COMPARE_WITH_TIMEOUT(idleCalls, 2, 2000);
    }
};

QTEST_GUILESS_MAIN(TasksTest)
#include "tasks_test.moc"
