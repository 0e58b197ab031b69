// The GUI thread's longest event-loop stall while the main workflows run against a platform that answers
// late: a 5 ms repeating probe timer's worst lateness, per workflow, from the click until every worker
// has finished. Target: at most 50 ms.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_gui_stall [delay-ms (default 5000)]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int delayMs = argc > 1 ? std::atoi(argv[1]) : 5000;
    ui::installMessageRecorder();
    app::setTerminateHook([] {});

    std::printf("answers delayed by %d ms; target: longest stall <= %lld ms\n\n", delayMs, kTargetMs);
    std::printf("%-22s %12s %14s %s\n", "workflow", "stall (ms)", "duration (s)", "result");
    int over = 0;
    for (const testsupport::Workflow& flow : testsupport::clientWorkflows()) {
        testsupport::PlatformFixture fixture;
        fixture.fillSession();
        testsupport::ClientUnderTest client(fixture);
        flow.open(client);
        fixture.platform().setFault("*", sim::Delay{delayMs});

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
    return over == 0 ? 0 : 1;
}
