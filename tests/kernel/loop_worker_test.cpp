/*
 * Checks that a blocking request can be cut short by a flag, and that stopping a loop worker makes
 * use of this. A simulated platform accepts requests but holds its answers for a minute, far
 * longer than the tests wait, so a quick end can only come from cancelling. The tests first wait
 * until the platform has seen the request, and only then cancel or stop.
 */
#include <QtTest>
#include <atomic>
#include <thread>

#include "kernel/workers.h"
#include "net/cancellation.h"
#include "net/blocking.h"
#include "sim/platform.h"

namespace {

// A platform that holds every answer for a minute, as a hanging host does.
std::unique_ptr<sim::Platform> hangingPlatform() {
    sim::Options options;
    options.address = "127.0.77.1";
    options.portOffset = 23000;
    options.webPort = 23080;
    auto platform = std::make_unique<sim::Platform>(options);
    // Null when the platform cannot start, for instance because the port is taken; callers check
    // this first.
    if (!platform->start()) return nullptr;
    platform->setFault("*", sim::Delay{60000});
    return platform;
}

QString yhGxUrl() {
    // Address and port must belong to the platform started above, so they change together with its
    // options.
    return QStringLiteral("http://127.0.77.1:23085/yh_gx/?username=demo01&password=demo123");
}

}  // namespace

class LoopWorkerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cancelScopeCutsARequestInFlight() {
        auto platform = hangingPlatform();
        QVERIFY(platform);
        std::atomic<bool> cancel{false};
        net::TextAnswer answer;
        std::thread caller([&] {
            // The scope is opened on the thread that makes the request.
            net::CancelScope scope(&cancel);
            answer = net::blocking::getAnswer(yhGxUrl());
        });
        QTRY_VERIFY_WITH_TIMEOUT(!platform->requestsTo("/yh_gx/").empty(), 5000);
        cancel = true;
        // The answer is written by the other thread and may be read only after the join.
        caller.join();
        QVERIFY(!answer.answered);
        QCOMPARE(answer.failure, net::TransferFailure::Cancelled);
        QVERIFY(answer.text.isEmpty());
    }

    void requestsOutsideAScopeAreNotCancelled() {
        // The flag is set throughout, yet it counts only while a scope holds it: neither before
        // nor after.
        std::atomic<bool> cancel{true};
        { net::CancelScope scope(&cancel); }
        QVERIFY(!net::transferCancelled());
        {
            net::CancelScope scope(&cancel);
            QVERIFY(net::transferCancelled());
        }
        QVERIFY(!net::transferCancelled());
    }

    void stopEndsALoopWaitingOnAHangingHost() {
        auto platform = hangingPlatform();
        QVERIFY(platform);
        std::atomic<int> passes{0};
        std::atomic<int> cancelled{0};
        kernel::LoopWorker loop([&](kernel::LoopWorker& w) {
            ++passes;
            if (net::blocking::getAnswer(yhGxUrl()).failure == net::TransferFailure::Cancelled) ++cancelled;
            w.sleep(1000);
        });
        loop.start();
        QTRY_VERIFY_WITH_TIMEOUT(!platform->requestsTo("/yh_gx/").empty(), 5000);
        loop.stop();
        // Ended inside stop(), with its one request cut rather than timed out.
        QVERIFY(!loop.running());
        // One pass shows that stop() also kept the loop from going round again after the cut
        // request.
        QCOMPARE(passes.load(), 1);
        QCOMPARE(cancelled.load(), 1);
    }

    void aPassStuckOutsideARequestIsLeftToFinish() {
        // Both flags are captured by reference and used after the worker object is gone, so they
        // live outside the inner scope.
        std::atomic<bool> release{false};
        std::atomic<bool> finished{false};
        {
            kernel::LoopWorker loop([&](kernel::LoopWorker& w) {
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                finished = true;
                w.sleep(10);
            });
            loop.start();
            QTest::qWait(20);
            loop.stop();  // returns after its grace although the pass goes on
            QVERIFY(!loop.running());
            QVERIFY(!finished);
        }
        // The loop outlives its handle and still ends cleanly.
        release = true;
        QTRY_VERIFY_WITH_TIMEOUT(finished.load(), 5000);
        // Gives the pass time to get through its last sleep before the flags go out of scope.
        QTest::qWait(50);
    }
};

QTEST_MAIN(LoopWorkerTest)
#include "loop_worker_test.moc"
