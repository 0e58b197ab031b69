// The GUI thread's longest event-loop stall while the main workflows run against a platform that answers
// late: a 5 ms repeating probe timer's worst lateness, per workflow, from the click until every worker
// has finished. Target: at most 50 ms. Then a poll answered with a 4 MiB SMS (the body cap), from the
// answer until the row, the list and the log box show it, against a bare window over the same time.
// Target: at most 16 ms beyond the bare window's.
//
// With --huge-bodies, each workflow's own requests are answered with 4 MiB of text instead of late.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_gui_stall [delay-ms (default 5000) | --huge-sms-only |
//                                                         --huge-bodies]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>

#include "client_workflows.h"
#include "sim/platform.h"
#include "ui/message_box.h"

namespace {

constexpr int kProbeMs = 5;
constexpr qint64 kTargetMs = 50;

// The worst gap between probe ticks beyond the probe's period, while it runs.
class StallProbe {
public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kProbeMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            worstNs_ = std::max(worstNs_, now - lastNs_ - qint64(kProbeMs) * 1000000);
            lastNs_ = now;
        });
    }
    void start() {
        clock_.start();
        lastNs_ = 0;
        worstNs_ = 0;
        timer_.start();
    }
    double stopMs() {
        timer_.stop();
        return worstNs_ / 1e6;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 worstNs_ = 0;
};

// A poll reply of the body cap whose SMS carries a code: the whole answer is one huge SMS.
std::string hugeSmsReply() {
    std::string reply = sim::utf8ToGbk("1|[手机号码最后回码时间：2026年12月14日12时30分5秒]|您的验证码为482913，");
    reply.resize(4 * 1024 * 1024, 'x');
    return reply;
}

// The stall while a watched row takes a 4 MiB SMS, and a bare window's over the same time.
std::pair<double, double> hugeSmsStall() {
    testsupport::PlatformFixture fixture;
    fixture.fillSession();
    testsupport::ClientUnderTest client(fixture);
    testsupport::openMain(client);
    receive::RentalList* rentals = client.controller()->channel1->rentals();
    receive::Rental watched = testsupport::listedRental();
    watched.rentedAt = kernel::clock().now();
    rentals->add(watched);
    testsupport::waitUntil([&] { return rentals->at(0).fetchCount >= 1; });
    fixture.platform().scriptNextReply("/yh_qm/", {hugeSmsReply()});

    StallProbe probe;
    QElapsedTimer shown;
    shown.start();
    probe.start();
    testsupport::waitUntil([&] { return rentals->count() == 1 && rentals->at(0).state == receive::RentalState::Arrived; },
                           60000);
    QTest::qWait(500);  // the list and the log box repaint
    const double stall = probe.stopMs();
    const int ms = static_cast<int>(shown.elapsed());

    QWidget bare;
    bare.resize(400, 300);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) std::printf("(the bare window was not exposed)\n");
    StallProbe idle;
    idle.start();
    QTest::qWait(ms);
    return {stall, idle.stopMs()};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool hugeOnly = mode == "--huge-sms-only";
    const bool hugeBodies = mode == "--huge-bodies";
    const int delayMs = argc > 1 && !hugeOnly && !hugeBodies ? std::atoi(argv[1]) : 5000;
    ui::installMessageRecorder();
    app::setTerminateHook([] {});

    if (hugeBodies)
        std::printf("answers of 4 MiB; target: longest stall <= %lld ms\n\n", kTargetMs);
    else
        std::printf("answers delayed by %d ms; target: longest stall <= %lld ms\n\n", delayMs, kTargetMs);
    std::printf("%-22s %12s %14s %s\n", "workflow", "stall (ms)", "duration (s)", "result");
    int over = 0;
    for (const testsupport::Workflow& flow : hugeOnly ? QList<testsupport::Workflow>() : testsupport::clientWorkflows()) {
        testsupport::PlatformFixture fixture;
        fixture.fillSession();
        testsupport::ClientUnderTest client(fixture);
        flow.open(client);
        if (hugeBodies) {
            std::string huge(4 * 1024 * 1024, 'x');
            for (size_t i = 80; i < huge.size(); i += 81) huge[i] = '\n';
            for (const QString& path : flow.paths) fixture.platform().scriptNextReply(path.toStdString(), {huge});
        } else {
            fixture.platform().setFault("*", sim::Delay{delayMs});
        }

        StallProbe probe;
        QElapsedTimer duration;
        duration.start();
        probe.start();
        flow.start(client);
        const bool settled = testsupport::settleWithEvents(delayMs * 4 + 30000);
        const double stall = probe.stopMs();
        const bool ok = settled && stall <= kTargetMs;
        over += ok ? 0 : 1;
        std::printf("%-22s %12.1f %14.1f %s\n", qPrintable(flow.name), stall, duration.elapsed() / 1000.0,
                    settled ? (ok ? "ok" : "OVER") : "did not finish");
        std::fflush(stdout);
        fixture.platform().clearFaults();
    }
    const auto [huge, bare] = hugeSmsStall();
    const bool hugeOk = huge - bare <= 16.0;
    over += hugeOk ? 0 : 1;
    std::printf("\n%-22s %12.1f %14s %s (bare window %.1f ms)\n", "4 MiB SMS", huge, "", hugeOk ? "ok" : "OVER", bare);
    return over == 0 ? 0 : 1;
}
