// Start to a usable login window against a local simulated platform, beside a bare Qt window's start to
// its first paint, both measured in one run from the parent (process launch included), with peak RSS.
// The client child starts as the executable does (store claimed, translations, look, the hand-over to a
// later start, then the login window) and counts as usable at the first paint of its login button once
// start-up has enabled it. A bare window showing one line of Chinese text is measured too, for reference:
// the font system's start (fontconfig reads its configuration) is paid by any window that draws text, and
// the empty bare window never draws any.
//
//   build/bin/bench_startup [runs]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "app/client.h"
#include "app/hand_over_server.h"
#include "app/options.h"
#include "app/store_claim.h"
#include "sim/platform.h"
#include "account/login_window.h"

namespace {

// Times two kinds of child process from launch to readiness: a plain white window, and the
// client's login window working against a simulated platform on 127.0.0.1. The parent starts the
// platform, then launches its own executable again with --child arguments, once per kind in each
// run. A child prints one line with its peak memory when its window is ready and then quits; the
// parent's clock stops at that line's newline. The report takes the median time and the highest
// memory of each kind.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The parent's clock stops at this newline, so the flush is needed: stdout is a pipe here and
// would hold the line back until exit, adding shutdown to the time. Quitting through a zero timer
// lets the calling paint or timer handler return first.
void reportReady() {
    std::printf("ready %ld\n", peakRssKb());
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QApplication::quit);
}

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        // Later repaints must not print a second line.
        if (!reported_) {
            reported_ = true;
            reportReady();
        }
    }
    bool reported_ = false;
};

int runBare(int argc, char** argv, bool withText) {
    QApplication app(argc, argv);
    BareWindow w;
    if (withText) (new QLabel(QStringLiteral("接收短信 号码 状态 验证码"), &w))->move(20, 20);
    w.resize(360, 240);
    w.show();
    return QApplication::exec();
}

// Reports at the first paint of the login button once start-up has enabled it.
class UsableSpy : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!reported_ && event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isEnabled()) {
            reported_ = true;
            reportReady();
        }
        return false;
    }

private:
    bool reported_ = false;
};

int runClient(int argc, char** argv, const QString& webHost, const QString& storeDir, int portOffset) {
    app::Options o = app::Options::defaults();
    o.serverListUrl = QStringLiteral("http://") + webHost + QStringLiteral("/1/1.txt");
    o.backupServerListUrl = o.serverListUrl;
    o.fallbackWebHost = webHost;
    o.storeDir = storeDir;
    o.portOffset = portOffset;
    // From here on as main does.
    const app::StoreClaim claim(storeDir);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lanque"));
    app::options() = o;
    app::installChineseTranslations();
    app::applyClientLook();
    account::LoginWindow* login = app::startClient(o);
    if (claim.state() == app::StoreClaim::State::Held) app::answerLaterStarts(login, storeDir);
    login->loginButton->installEventFilter(new UsableSpy(login->loginButton));
    return QApplication::exec();
}

struct Sample {
    double ms;
    long rssKb;
};

Sample runChild(const QStringList& args) {
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForStarted();
    QByteArray out;
    while (!out.contains('\n') && child.waitForReadyRead(30000)) out += child.readAllStandardOutput();
    // Read before waiting for the exit, so the child's shutdown is not counted. The output "ready
    // 51200" yields 51200 KiB; a child that prints nothing yields 0.
    const double ms = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    const QList<QByteArray> parts = out.trimmed().split(' ');
    return {ms, parts.size() > 1 ? parts[1].toLong() : 0};
}

// With an even count this is the upper middle value: the third of four sorted times.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child" && QByteArray(argv[2]) == "bare")
        return runBare(argc, argv, false);
    if (argc >= 3 && QByteArray(argv[1]) == "--child" && QByteArray(argv[2]) == "bare-text")
        return runBare(argc, argv, true);
    if (argc >= 6 && QByteArray(argv[1]) == "--child" && QByteArray(argv[2]) == "client")
        return runClient(argc, argv, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                         atoi(argv[5]));

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    sim::Options options;
    sim::Platform platform(options);
    if (!platform.start()) {
        std::fprintf(stderr, "cannot start the simulated platform\n");
        return 1;
    }
    QTemporaryDir store;
    std::vector<double> bare, bareText, client;
    long bareRss = 0, bareTextRss = 0, clientRss = 0;
    for (int i = 0; i < runs; ++i) {
        const Sample b = runChild({QStringLiteral("--child"), QStringLiteral("bare")});
        const Sample t = runChild({QStringLiteral("--child"), QStringLiteral("bare-text")});
        const Sample c = runChild({QStringLiteral("--child"), QStringLiteral("client"),
                                   QString::fromStdString(platform.webHost()), store.path(),
                                   QString::number(platform.portOffset())});
        bare.push_back(b.ms);
        bareText.push_back(t.ms);
        client.push_back(c.ms);
        bareRss = std::max(bareRss, b.rssKb);
        bareTextRss = std::max(bareTextRss, t.rssKb);
        clientRss = std::max(clientRss, c.rssKb);
    }
    const double b = median(bare), t = median(bareText), c = median(client);
    std::printf("bare Qt window to first paint: %.1f ms (median of %d), peak RSS %ld KiB\n", b, runs,
                bareRss);
    std::printf("bare Qt window with one line of Chinese text to first paint: %.1f ms (median of %d), "
                "peak RSS %ld KiB\n",
                t, runs, bareTextRss);
    std::printf("client to usable login window: %.1f ms (median of %d), peak RSS %ld KiB\n", c, runs,
                clientRss);
    std::printf("start ratio client/bare: %.2f (target <= 1.10)\n", c / b);
    std::printf("for reference, client/bare window with text: %.2f\n", c / t);
    return 0;
}
