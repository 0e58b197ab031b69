// Resident memory of the client logged in with 100 listed numbers that its poller watches, beside a bare
// Qt window (bench_bare_window, which links only Qt Widgets), each in a process of its own; measured once
// the client has polled for a while. Besides the totals, each process reports its resident and
// proportional set (smaps_rollup) and the share of each mapping (smaps: every library, font and data file
// by name, the heap, the other anonymous memory), so the table shows where the client's memory goes
// beyond what the bare window of its size holds. A second
// bare window of the client's size showing one line of Chinese text is measured too: its window buffer
// and the CJK font are what any window of that size with that text holds, whatever it shows. The
// simulated platform runs in a third process (lanque-platform, next to this program), so only the
// client is measured; `--in-process` runs it inside the client's process instead, as a comparison.
//
//   build/bin/bench_logged_in_memory [seconds] [--in-process]

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/hand_over_server.h"
#include "app/main_window_controller.h"
#include "app/session.h"
#include "app/store_claim.h"
#include "platform_fixture.h"
#include "platform_process.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "store/client_store.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "memory_report.h"

namespace {

constexpr int kListed = 100;

constexpr int kPortOffset = 21000;
constexpr int kWebPort = 21080;

// The session as after start-up and login against the platform process at `address`.
void fillSessionFor(const QString& address, const QString& storeDir) {
    app::Session& s = app::session();
    s = app::Session{};
    s.productName = QStringLiteral("岚鹊");
    s.versionMarker = QStringLiteral("1.8");
    s.webHost = address + QStringLiteral(":") + QString::number(kWebPort);
    s.apiHost = address;
    s.storeDir = storeDir;
    store::prepareClientStore(s.storeDir);
    s.services = net::ServiceAddresses::onHost(s.apiHost, kPortOffset);
    s.userName = QStringLiteral("demo01");
    s.password = QStringLiteral("demo123");
}

// `platformAddress` empty: the platform runs inside this process.
int runClient(int argc, char** argv, int seconds, const QString& platformAddress) {
    QApplication app(argc, argv);
    ui::installMessageRecorder();
    // SMS never arrive: every number stays watched for the whole run.
    std::unique_ptr<testsupport::PlatformFixture> fixture;
    QTemporaryDir store;
    if (platformAddress.isEmpty()) {
        fixture = std::make_unique<testsupport::PlatformFixture>(true, -1);
        if (!fixture->started()) return 1;
        fixture->fillSession();
    } else {
        fillSessionFor(platformAddress, store.path());
    }
    // As the executable does: the store claimed, and the answer to a later start ready.
    const app::StoreClaim claim(app::session().storeDir);
    if (claim.state() == app::StoreClaim::State::Held) new app::HandOverServer(app::session().storeDir, &app);
    app::openMainWindow();
    app::MainWindowController* c = app::mainWindowController();
    c->firstActivation();
    for (int i = 0; i < kListed; ++i) {
        receive::Rental r;
        r.number = QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
        r.projectRef = QStringLiteral("1001");
        r.rentedAt = QDateTime::currentDateTime();
        c->channel1->rentals()->add(r);
    }
    QTimer::singleShot(seconds * 1000, &app, [c] { benchmem::reportAndEnd(c->window()->size()); });
    return QApplication::exec();
}

struct Sample {
    long peakKb = 0;
    long currentKb = 0;
    long anonKb = 0;  // heap and stacks
    long fileKb = 0;  // mapped libraries and fonts
    QString window;   // "WxH"
    long rollupRssKb = 0;
    long rollupPssKb = 0;
    std::map<QByteArray, std::pair<long, long>> mappings;  // name: resident, proportional KiB
};

// `extra`: the platform's address for the client, the window size for the sized bare window.
// "bare" and "bare-sized" run bench_bare_window (next to this program), which links only Qt Widgets.
Sample runChild(const QString& kind, int seconds, const QString& extra = {}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const bool bare = kind.startsWith(QStringLiteral("bare"));
    QStringList args;
    if (!bare) args << QStringLiteral("--child") << kind;
    args << QString::number(seconds);
    if (!extra.isEmpty()) args << extra;
    child.start(bare ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window")
                     : QCoreApplication::applicationFilePath(),
                args);
    child.waitForFinished(seconds * 1000 + 60000);
    Sample sample;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts[0] == "map" && parts.size() >= 4)
            sample.mappings[parts.mid(1, parts.size() - 3).join(' ')] = {parts[parts.size() - 2].toLong(),
                                                                         parts.last().toLong()};
        if (parts[0] == "rollup" && parts.size() == 3) {
            sample.rollupRssKb = parts[1].toLong();
            sample.rollupPssKb = parts[2].toLong();
        }
        if (parts[0] == "ready" && parts.size() == 6) {
            sample.peakKb = parts[1].toLong();
            sample.currentKb = parts[2].toLong();
            sample.anonKb = parts[3].toLong();
            sample.fileKb = parts[4].toLong();
            sample.window = QString::fromLatin1(parts[5]);
        }
    }
    return sample;
}

// Each mapping of the client beside the same mapping of the bare window, largest resident share first;
// mappings under 100 KiB in both are summed in one row.
void printMappings(const Sample& client, const Sample& bare) {
    struct Row {
        QByteArray name;
        long clientRss, clientPss, bareRss, barePss;
    };
    std::vector<Row> rows;
    Row small{QByteArrayLiteral("(the other mappings)"), 0, 0, 0, 0};
    std::set<QByteArray> names;
    for (const auto& m : client.mappings) names.insert(m.first);
    for (const auto& m : bare.mappings) names.insert(m.first);
    for (const QByteArray& name : names) {
        const auto c = client.mappings.count(name) ? client.mappings.at(name) : std::pair<long, long>{};
        const auto b = bare.mappings.count(name) ? bare.mappings.at(name) : std::pair<long, long>{};
        if (c.first < 100 && b.first < 100) {
            small.clientRss += c.first, small.clientPss += c.second, small.bareRss += b.first, small.barePss += b.second;
            continue;
        }
        rows.push_back({name, c.first, c.second, b.first, b.second});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.clientRss > b.clientRss; });
    rows.push_back(small);
    std::printf("\n%-36s %10s %10s %10s %10s %10s\n", "mapping (KiB)", "client RSS", "client PSS", "bare RSS",
                "bare PSS", "RSS beyond");
    for (const Row& r : rows)
        std::printf("%-36s %10ld %10ld %10ld %10ld %+10ld\n", r.name.left(36).constData(), r.clientRss, r.clientPss,
                    r.bareRss, r.barePss, r.clientRss - r.bareRss);
    std::printf("%-36s %10ld %10ld %10ld %10ld %+10ld\n", "smaps_rollup", client.rollupRssKb, client.rollupPssKb,
                bare.rollupRssKb, bare.rollupPssKb, client.rollupRssKb - bare.rollupRssKb);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        const int seconds = atoi(argv[3]);
        return runClient(argc, argv, seconds, argc >= 5 ? QString::fromLatin1(argv[4]) : QString());
    }
    QCoreApplication app(argc, argv);
    const bool inProcess = app.arguments().contains(QStringLiteral("--in-process"));
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QProcess platform;
    QString address;
    if (!inProcess) {
        address = testsupport::startPlatformProcess(platform, kPortOffset, kWebPort);
        if (address.isEmpty()) return 1;
    }
    const Sample bare = runChild(QStringLiteral("bare"), seconds);
    const Sample client = runChild(QStringLiteral("client"), seconds, address);
    platform.terminate();
    platform.waitForFinished(5000);
    const Sample sized = runChild(QStringLiteral("bare-sized"), seconds, client.window);
    std::printf("bare Qt window: peak RSS %ld KiB, resident %ld KiB (anonymous %ld, files %ld)\n", bare.peakKb,
                bare.currentKb, bare.anonKb, bare.fileKb);
    std::printf("client logged in (platform %s), %d numbers polled for %d s: peak RSS %ld KiB, resident "
                "%ld KiB (anonymous %ld, files %ld)\n",
                inProcess ? "in the same process" : "in its own process", kListed, seconds, client.peakKb,
                client.currentKb, client.anonKb, client.fileKb);
    std::printf("bare Qt window of the client's size (%s) with Chinese text: peak RSS %ld KiB, resident %ld KiB "
                "(anonymous %ld, files %ld)\n",
                qPrintable(client.window), sized.peakKb, sized.currentKb, sized.anonKb, sized.fileKb);
    if (bare.peakKb > 0)
        std::printf("peak ratio client/bare: %.2f (target <= 1.50)\n", double(client.peakKb) / bare.peakKb);
    if (sized.peakKb > 0)
        std::printf("peak ratio client/bare of the client's size: %.2f (target <= 1.40)\n",
                    double(client.peakKb) / sized.peakKb);
    if (sized.rollupRssKb > 0 && sized.rollupPssKb > 0)
        std::printf("resident ratio client/bare of the client's size: %.2f (target <= 1.40); proportional: %.2f\n",
                    double(client.rollupRssKb) / sized.rollupRssKb, double(client.rollupPssKb) / sized.rollupPssKb);
    printMappings(client, sized);
    return 0;
}
