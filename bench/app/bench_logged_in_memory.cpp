// Resident memory of the client logged in with 100 listed numbers that its poller watches, beside a bare
// Qt window, each in a process of its own; measured once the client has polled for a while. A second
// bare window of the client's size showing one line of Chinese text is measured too: its window buffer
// and the CJK font are what any window of that size with that text holds, whatever it shows. The
// simulated platform runs in a third process (lanque-platform, next to this program), so only the
// client is measured; `--in-process` runs it inside the client's process instead, as a comparison.
//
//   build/bin/bench_logged_in_memory [seconds] [--in-process]
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "app/main_window_controller.h"
#include "app/session.h"
#include "platform_fixture.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "store/client_store.h"
#include "app/main_window.h"
#include "ui/message_box.h"

namespace {

constexpr int kListed = 100;

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A field of /proc/self/status in KiB ("VmRSS", "RssAnon", "RssFile").
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Reports and ends at once: the closing path (give-backs) is not what is measured. `window`: the size of
// the window shown.
void reportAndEnd(QSize window) {
    std::printf("ready %ld %ld %ld %ld %dx%d\n", peakRssKb(), statusKb("VmRSS"), statusKb("RssAnon"),
                statusKb("RssFile"), window.width(), window.height());
    std::fflush(stdout);
    _exit(0);
}

// An empty 360×240 window; with `size` valid, a window of that size with one line of Chinese text.
int runBare(int argc, char** argv, int seconds, QSize size) {
    QApplication app(argc, argv);
    QWidget w;
    if (size.isValid()) {
        auto* text = new QLabel(QStringLiteral("接收短信 号码 状态 验证码"), &w);
        text->move(20, 20);
        w.resize(size);
    } else {
        w.resize(360, 240);
    }
    w.show();
    QTimer::singleShot(seconds * 1000, &app, [&w] { reportAndEnd(w.size()); });
    return QApplication::exec();
}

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
    QTimer::singleShot(seconds * 1000, &app, [c] { reportAndEnd(c->window()->size()); });
    return QApplication::exec();
}

struct Sample {
    long peakKb = 0;
    long currentKb = 0;
    long anonKb = 0;  // heap and stacks
    long fileKb = 0;  // mapped libraries and fonts
    QString window;   // "WxH"
};

// `extra`: the platform's address for the client, the window size for the sized bare window.
Sample runChild(const QString& kind, int seconds, const QString& extra = {}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--child"), kind, QString::number(seconds)};
    if (!extra.isEmpty()) args << extra;
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(seconds * 1000 + 60000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(1).toLong(), parts.value(2).toLong(), parts.value(3).toLong(), parts.value(4).toLong(),
            QString::fromLatin1(parts.value(5))};
}

// Starts lanque-platform on a loopback address of its own; empty when it does not report ready.
QString startPlatform(QProcess& platform) {
    const QString address =
        QStringLiteral("127.0.%1.%2").arg(QRandomGenerator::global()->bounded(1, 255)).arg(
            QRandomGenerator::global()->bounded(1, 255));
    platform.setProcessChannelMode(QProcess::MergedChannels);
    platform.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lanque-platform"),
                   {QStringLiteral("--address"), address, QStringLiteral("--port-offset"),
                    QString::number(kPortOffset), QStringLiteral("--web-port"), QString::number(kWebPort),
                    QStringLiteral("--sms-delay-ms"), QStringLiteral("-1")});
    QByteArray said;
    while (platform.waitForReadyRead(10000)) {
        said += platform.readAll();
        if (said.contains("web host")) return address;
    }
    std::fprintf(stderr, "lanque-platform did not start: %s\n", said.constData());
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        const int seconds = atoi(argv[3]);
        if (QByteArray(argv[2]) == "bare") return runBare(argc, argv, seconds, {});
        if (QByteArray(argv[2]) == "bare-sized") {
            const QList<QByteArray> wh = QByteArray(argc >= 5 ? argv[4] : "").split('x');
            return runBare(argc, argv, seconds, QSize(wh.value(0).toInt(), wh.value(1).toInt()));
        }
        return runClient(argc, argv, seconds, argc >= 5 ? QString::fromLatin1(argv[4]) : QString());
    }
    QCoreApplication app(argc, argv);
    const bool inProcess = app.arguments().contains(QStringLiteral("--in-process"));
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QProcess platform;
    QString address;
    if (!inProcess) {
        address = startPlatform(platform);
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
        std::printf("peak ratio client/bare of the client's size: %.2f\n", double(client.peakKb) / sized.peakKb);
    return 0;
}
