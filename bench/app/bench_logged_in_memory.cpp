// Resident memory of the client logged in with 100 listed numbers that its poller watches, beside a bare
// Qt window, each in a process of its own; measured once the client has polled for a while.
//
//   build/bin/bench_logged_in_memory [seconds]
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/main_window_controller.h"
#include "platform_fixture.h"
#include "receive/channel1_controller.h"
#include "receive/rental_list.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

namespace {

constexpr int kListed = 100;

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Reports and ends at once: the closing path (give-backs) is not what is measured.
void reportAndEnd() {
    std::printf("ready %ld %ld\n", peakRssKb(), currentRssKb());
    std::fflush(stdout);
    _exit(0);
}

int runBare(int argc, char** argv, int seconds) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(360, 240);
    w.show();
    QTimer::singleShot(seconds * 1000, &app, reportAndEnd);
    return QApplication::exec();
}

int runClient(int argc, char** argv, int seconds) {
    QApplication app(argc, argv);
    ui::installMessageRecorder();
    // SMS never arrive: every number stays watched for the whole run.
    testsupport::PlatformFixture fixture(true, -1);
    if (!fixture.started()) return 1;
    fixture.fillSession();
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
    QTimer::singleShot(seconds * 1000, &app, reportAndEnd);
    return QApplication::exec();
}

struct Sample {
    long peakKb = 0;
    long currentKb = 0;
};

Sample runChild(const QString& kind, int seconds) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), kind, QString::number(seconds)});
    child.waitForFinished(seconds * 1000 + 60000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(1).toLong(), parts.value(2).toLong()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        const int seconds = atoi(argv[3]);
        return QByteArray(argv[2]) == "bare" ? runBare(argc, argv, seconds) : runClient(argc, argv, seconds);
    }
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const Sample bare = runChild(QStringLiteral("bare"), seconds);
    const Sample client = runChild(QStringLiteral("client"), seconds);
    std::printf("bare Qt window: peak RSS %ld KiB, resident %ld KiB\n", bare.peakKb, bare.currentKb);
    std::printf("client logged in, %d numbers polled for %d s: peak RSS %ld KiB, resident %ld KiB\n", kListed,
                seconds, client.peakKb, client.currentKb);
    if (bare.peakKb > 0)
        std::printf("peak ratio client/bare: %.2f (target <= 1.50)\n", double(client.peakKb) / bare.peakKb);
    return 0;
}
