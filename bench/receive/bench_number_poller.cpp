// The channel-1 poller's pacing with 1, 10 and 50 watched numbers against the simulated platform, and the
// process's CPU use while it runs and while the list is empty.
//
// Waits are shortened by --divisor (default 10) through the test clock; the contract's period of a
// number's fetches, 1500 ms per pass plus 500 ms per watched row, is divided the same way, so the
// difference between measured and expected is the cost of the requests and list calls themselves.
//
// With --slow-answer-ms N (for example 9000), every answer of "/yh_qm/" comes that late: on the real clock,
// the time until each of 50 watched numbers was asked once, and the process's open files and threads
// at the start, at most while it runs, and after the poller stopped.
//
// With --real-seconds N (for example 30), 50 watched numbers polled at the contract's pacing on the real
// clock against the platform in a process of its own (lanque-platform, next to this program), so the
// process's CPU is the client's alone: its share of a core in every 10-s slice and over the whole run.
//
//   bench_number_poller [--divisor N] [--passes N] [--idle-seconds N] [--slow-answer-ms N]
//                       [--real-seconds N]
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "app/session.h"
#include "kernel/clock.h"
#include "net/api_url.h"
#include "receive/channel1_controller.h"
#include "receive/rent_wire.h"
#include "receive/rental_list.h"
#include "sim/platform.h"
#include "store/client_store.h"
#include "platform_process.h"
#include "test_clock.h"
#include "receive/channel1_panel.h"
#include "app/feature_views.h"
#include "app/main_window.h"
#include "ui/report_list.h"

namespace {

// User plus system time of the whole process, all threads together, so a share computed from it
// can exceed 100 percent.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Handles events for `ms` without spinning, as an idle GUI thread does.
void pumpFor(int ms) {
    // The loop sleeps between events, so waiting itself costs almost no CPU time and does not
    // distort the measurement.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int argValue(const QStringList& args, const QString& name, int fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

int openFiles() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

int threads() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
    return -1;
}

// A main window whose channel 1 watches `watched` numbers (prefix + eight digits); the window owns it.
receive::Channel1Controller* watching(app::MainWindow* window, int watched, const QString& prefix) {
    auto* controller = new receive::Channel1Controller(window->channel1, app::channel1Settings(window), app::platformAccess(),
                                                       app::session().storeDir, nullptr, window);
    for (int i = 0; i < watched; ++i) {
        receive::Rental r;
        r.number = prefix + QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        r.rentedAt = kernel::clock().now();
        r.projectRef = QStringLiteral("1001");
        controller->rentals()->add(r);
    }
    return controller;
}

// Every number of `watched` asked once while each answer takes `answerMs`; the real clock.
void measureSlow(sim::Platform& platform, int watched, int answerMs) {
    auto* window = new app::MainWindow(QStringLiteral("岚鹊"));
    receive::Channel1Controller* controller = watching(window, watched, QStringLiteral("138"));
    platform.clearRequests();
    platform.setFault("/yh_qm/", sim::Delay{answerMs});
    const int fds0 = openFiles(), threads0 = threads();
    int fdsMax = fds0, threadsMax = threads0;
    QElapsedTimer wall;
    wall.start();
    controller->startPoller();
    std::set<std::string> asked;
    while (static_cast<int>(asked.size()) < watched && wall.elapsed() < 600000) {
        pumpFor(100);
        for (const auto& r : platform.requestsTo("/yh_qm/")) asked.insert(r.target.substr(r.target.rfind('=') + 1));
        fdsMax = std::max(fdsMax, openFiles());
        threadsMax = std::max(threadsMax, threads());
    }
    const double allAskedS = static_cast<double>(wall.elapsed()) / 1000.0;
    // A while longer: the answers come and the next fetches go out.
    while (wall.elapsed() < static_cast<qint64>(allAskedS * 1000) + 2 * answerMs) {
        pumpFor(100);
        fdsMax = std::max(fdsMax, openFiles());
        threadsMax = std::max(threadsMax, threads());
    }
    controller->stopBackground();
    // The simulated platform in this process holds its side of a connection until its late answer.
    pumpFor(answerMs + 1000);
    platform.clearFaults();
    std::printf("answers after %d ms, %d watched: every number asked once after %.1f s (%d asked)\n", answerMs,
                watched, allAskedS, static_cast<int>(asked.size()));
    std::printf("  open files: %d at start, at most %d, %d after the stop (the platform's side included); threads: %d, "
                "at most %d, %d after\n",
                fds0, fdsMax, openFiles(), threads0, threadsMax, threads());
    delete window;
}

// 50 watched numbers on the real clock for `seconds`: CPU per 10-s slice, after a first pass has started.
void measureRealPacing(int seconds) {
    constexpr int kWatched = 50;
    constexpr int kSliceMs = 10000;
    auto* window = new app::MainWindow(QStringLiteral("岚鹊"));
    receive::Channel1Controller* controller = watching(window, kWatched, QStringLiteral("139"));
    window->show();
    controller->startPoller();
    pumpFor(2000);
    std::printf("50 watched, real pacing (contract: %d ms per number's fetch), %d s after a 2-s start\n",
                1500 + 500 * kWatched, seconds);
    double total = 0;
    QElapsedTimer whole;
    whole.start();
    for (int done = 0; done < seconds * 1000; done += kSliceMs) {
        const int slice = std::min(kSliceMs, seconds * 1000 - done);
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        pumpFor(slice);
        const double cpu = cpuSeconds() - cpu0;
        total += cpu;
        std::printf("  slice %2d-%2d s: %.3f %% of a core (%.1f ms CPU)\n", done / 1000, (done + slice) / 1000,
                    100.0 * cpu / (static_cast<double>(wall.elapsed()) / 1000.0), 1000.0 * cpu);
    }
    std::printf("  whole run: %.3f %% of a core\n", 100.0 * total / (static_cast<double>(whole.elapsed()) / 1000.0));
    controller->stopBackground();
    delete window;
}

struct Run {
    double meanPeriodMs = 0;
    double wallS = 0;
    double cpuS = 0;
};

Run measure(sim::Platform& platform, int watched, int passes) {
    auto* window = new app::MainWindow(QStringLiteral("岚鹊"));
    receive::Channel1Controller* controller = watching(window, watched, QStringLiteral("139"));
    platform.clearRequests();
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    controller->startPoller();
    auto fetchesOf = [&] {
        std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> byPhone;
        for (const auto& r : platform.requestsTo("/yh_qm/"))
            byPhone[r.target.substr(r.target.rfind('=') + 1)].push_back(r.time);
        return byPhone;
    };
    auto enough = [&] {
        const auto byPhone = fetchesOf();
        if (static_cast<int>(byPhone.size()) < watched) return false;
        return std::all_of(byPhone.begin(), byPhone.end(),
                           [&](const auto& p) { return static_cast<int>(p.second.size()) > passes; });
    };
    while (!enough() && wall.elapsed() < 600000) pumpFor(20);
    controller->stopBackground();
    Run run;
    run.wallS = static_cast<double>(wall.elapsed()) / 1000.0;
    run.cpuS = cpuSeconds() - cpu0;
    double sum = 0;
    int count = 0;
    for (const auto& [phone, times] : fetchesOf())
        for (size_t i = 1; i < times.size(); ++i, ++count)
            sum += std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count();
    run.meanPeriodMs = count ? sum / count : 0;
    delete window;
    return run;
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    const int divisor = std::max(1, argValue(args, QStringLiteral("--divisor"), 10));
    const int passes = std::max(1, argValue(args, QStringLiteral("--passes"), 3));
    const int idleSeconds = std::max(1, argValue(args, QStringLiteral("--idle-seconds"), 3));
    const int slowAnswerMs = argValue(args, QStringLiteral("--slow-answer-ms"), 0);
    const int realSeconds = argValue(args, QStringLiteral("--real-seconds"), 0);
    QTemporaryDir store;
    app::Session& s = app::session();
    s.storeDir = store.path();
    store::prepareClientStore(s.storeDir);
    s.userName = QStringLiteral("demo01");
    s.password = QStringLiteral("demo123");
    if (realSeconds > 0) {
        QProcess platform;
        // The platform process binds fixed ports, on a loopback address drawn at random.
        constexpr int kPortOffset = 23000;
        s.apiHost = testsupport::startPlatformProcess(platform, kPortOffset, kPortOffset + 80);
        if (s.apiHost.isEmpty()) return 1;
        s.services = net::ServiceAddresses::onHost(s.apiHost, kPortOffset);
        measureRealPacing(realSeconds);
        platform.terminate();
        platform.waitForFinished(5000);
        return 0;
    }

    std::mt19937 rng(std::random_device{}());
    sim::Options options;
    options.address = "127.77." + std::to_string(rng() % 250 + 1) + "." + std::to_string(rng() % 250 + 1);
    options.smsDelayMs = -1;
    sim::Platform platform(options);
    if (!platform.start()) {
        std::fprintf(stderr, "the simulated platform did not start\n");
        return 1;
    }
    s.apiHost = QString::fromStdString(platform.apiHost());
    s.services = net::ServiceAddresses::onHost(s.apiHost, platform.portOffset());

    if (slowAnswerMs > 0) {
        measureSlow(platform, 50, slowAnswerMs);
        return 0;
    }
    kernel::setClock(std::make_unique<kernel::TestClock>(divisor));
    std::printf("poller pacing, waits divided by %d, %d passes per size\n", divisor, passes);
    std::printf("%8s %14s %14s %16s %12s\n", "watched", "period ms", "contract ms", "extra ms/row", "cpu %");
    for (int watched : {1, 10, 50}) {
        const Run run = measure(platform, watched, passes);
        const double contract = (1500.0 + 500.0 * watched) / divisor;
        std::printf("%8d %14.1f %14.1f %16.2f %12.1f\n", watched, run.meanPeriodMs, contract,
                    (run.meanPeriodMs - contract) / watched, 100.0 * run.cpuS / run.wallS);
    }

    kernel::setClock(nullptr);
    {
        auto* window = new app::MainWindow(QStringLiteral("岚鹊"));
        auto* controller = new receive::Channel1Controller(window->channel1, app::channel1Settings(window), app::platformAccess(),
                                                       app::session().storeDir, nullptr, window);
        controller->startPoller();
        controller->startLocationFiller();
        pumpFor(200);
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        pumpFor(idleSeconds * 1000);
        const double cpu = cpuSeconds() - cpu0;
        controller->stopBackground();
        delete window;
        std::printf("idle (empty list, real clock, %d s): %.2f ms CPU per second\n", idleSeconds,
                    1000.0 * cpu / (static_cast<double>(wall.elapsed()) / 1000.0));
    }
    return 0;
}
