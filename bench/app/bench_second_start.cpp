// A second start on the store of a running client: from launch to its end (hand-over answered, word on
// stderr), in the parent's clock, process launch included. The target is 2 s; the runs print each time
// and the slowest.
//
//   build/bin/bench_second_start [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "app/store_claim.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir store;
    const QString client = QCoreApplication::applicationDirPath() + QStringLiteral("/lanque");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Nothing answers on port 1: the running client sits at its start-up message, which is all this needs.
    const QStringList arguments{QStringLiteral("--server-list-url"), QStringLiteral("http://127.0.0.1:1/1/1.txt"),
                                QStringLiteral("--backup-server-list-url"), QStringLiteral("http://127.0.0.1:1/1/1.txt"),
                                QStringLiteral("--fallback-web-host"), QStringLiteral("127.0.0.1:1"),
                                QStringLiteral("--store-dir"), store.path()};
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(client, arguments);
    if (!first.waitForStarted() || app::askRunningClientToShow(store.path(), 20000) != app::HandOver::Shown) {
        std::fprintf(stderr, "the first client did not come up\n");
        return 1;
    }
    qint64 slowest = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess second;
        second.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        second.start(client, arguments);
        second.waitForFinished(10000);
        const qint64 ms = timer.elapsed();
        slowest = std::max(slowest, ms);
        std::printf("run %d: %lld ms, exit %d\n", i + 1, static_cast<long long>(ms), second.exitCode());
    }
    std::printf("slowest second start: %lld ms (target: under 2000 ms)\n", static_cast<long long>(slowest));
    first.kill();
    first.waitForFinished();
    return slowest < 2000 ? 0 : 1;
}
