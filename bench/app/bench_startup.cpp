// Start to a usable login window against a local simulated platform, beside a bare Qt window's start to
// its first paint, both measured in one run from the parent (process launch included), with peak RSS.
//
//   build/bin/bench_startup [runs]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "app/client.h"
#include "app/options.h"
#include "sim/platform.h"
#include "account/login_window.h"

namespace {

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void reportReady() {
    std::printf("ready %ld\n", peakRssKb());
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QApplication::quit);
}

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        if (!reported_) {
            reported_ = true;
            reportReady();
        }
    }
    bool reported_ = false;
};

int runBare(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow w;
    w.resize(360, 240);
    w.show();
    return QApplication::exec();
}

int runClient(int argc, char** argv, const QString& webHost, const QString& storeDir, int portOffset) {
    QApplication app(argc, argv);
    app::Options o = app::Options::defaults();
    o.serverListUrl = QStringLiteral("http://") + webHost + QStringLiteral("/1/1.txt");
    o.backupServerListUrl = o.serverListUrl;
    o.fallbackWebHost = webHost;
    o.storeDir = storeDir;
    o.portOffset = portOffset;
    app::options() = o;
    app::applyClientLook();
    account::LoginWindow* login = app::startClient(o);
    // Usable: start-up finished (the login button is enabled again) and the window has been painted.
    auto* poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, poll, [login, poll] {
        if (login->loginButton->isEnabled() && login->isVisible()) {
            poll->stop();
            login->repaint();
            reportReady();
        }
    });
    poll->start(1);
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
    const double ms = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    const QList<QByteArray> parts = out.trimmed().split(' ');
    return {ms, parts.size() > 1 ? parts[1].toLong() : 0};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--child" && QByteArray(argv[2]) == "bare")
        return runBare(argc, argv);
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
    std::vector<double> bare, client;
    long bareRss = 0, clientRss = 0;
    for (int i = 0; i < runs; ++i) {
        const Sample b = runChild({QStringLiteral("--child"), QStringLiteral("bare")});
        const Sample c = runChild({QStringLiteral("--child"), QStringLiteral("client"),
                                   QString::fromStdString(platform.webHost()), store.path(),
                                   QString::number(platform.portOffset())});
        bare.push_back(b.ms);
        client.push_back(c.ms);
        bareRss = std::max(bareRss, b.rssKb);
        clientRss = std::max(clientRss, c.rssKb);
    }
    const double b = median(bare), c = median(client);
    std::printf("bare Qt window to first paint: %.1f ms (median of %d), peak RSS %ld KiB\n", b, runs,
                bareRss);
    std::printf("client to usable login window: %.1f ms (median of %d), peak RSS %ld KiB\n", c, runs,
                clientRss);
    std::printf("start ratio client/bare: %.2f (target <= 1.30)\n", c / b);
    return 0;
}
