// readText and writeText beside a plain QFile read and write of the same bytes. Run by hand:
//   build/bin/bench_table_store [directory]
// The directory (default: a temporary one) should sit on the file system the client's store will use,
// since the cost of a write is mostly the flush to disk.
#include "net/gbk.h"
#include "store/table_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <cstdio>
#include <functional>

namespace {

const QString kTable = QStringLiteral("表");
const QString kKey = QStringLiteral("所有");
const QString kField = QStringLiteral("设置");

// Mean nanoseconds per call over `rounds` calls, after a few warm-up calls.
double nanosPerCall(int rounds, const std::function<void()>& call) {
    // The five untimed calls keep first-call costs, such as a cold file cache, out of the mean.
    for (int i = 0; i < 5; ++i) call();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) call();
    return static_cast<double>(timer.nsecsElapsed()) / rounds;
}

// Both times arrive in nanoseconds and are printed in microseconds; a ratio above 1 means the
// store is the slower one.
void report(const char* what, double store, double plain) {
    std::printf("%-34s store %10.1f us   plain %10.1f us   ratio %6.2f\n", what, store / 1000, plain / 1000,
                store / plain);
}

void plainWrite(const QString& path, const QByteArray& bytes, bool flush) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    // Has to come before fsync, which can flush only the bytes that have already left QFile's own
    // buffer for the system.
    file.flush();
    if (flush) ::fsync(file.handle());
}

// textLength counts GBK bytes, not characters. Both runs from main share baseDir, so the second
// one meets the database and table of the first.
void benchmark(const QString& baseDir, int textLength) {
    store::TableStore table;
    QString error;
    table.createDatabase(baseDir, QStringLiteral("设置"), error);
    table.createTable(kTable, error);

    // 码 takes two bytes in GBK, so 4096 gives 2048 characters and 4096 encoded bytes.
    const QString text = QString(textLength / 2, QChar(u'码'));
    const QByteArray bytes = net::toGbk(text);
    const QString plainPath = baseDir + QStringLiteral("/plain.数据");
    // Puts in place the value that the read loop fetches, and stops the run if the store cannot be
    // written.
    if (!table.writeText(kTable, kKey, kField, text, error))
        qFatal("writeText failed: %s", qPrintable(error));
    plainWrite(plainPath, bytes, true);

    std::printf("\n%d bytes of text\n", static_cast<int>(bytes.size()));
    const double storeRead = nanosPerCall(20000, [&] {
        QString value;
        if (!table.readText(kTable, kKey, kField, value, error)) qFatal("readText failed");
    });
    const double plainRead = nanosPerCall(20000, [&] {
        QFile file(plainPath);
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read");
        const QString value = net::fromGbk(file.readAll());
        if (value.isEmpty()) qFatal("empty read");
    });
    report("readText vs QFile read + decode", storeRead, plainRead);

    // Far fewer rounds than for reading, since a flush to disk dominates each write.
    const double storeWrite = nanosPerCall(300, [&] { table.writeText(kTable, kKey, kField, text, error); });
    // The encoding happens inside the timed call because writeText also starts from a QString.
    const double plainWriteNoFlush =
        nanosPerCall(300, [&] { plainWrite(plainPath, net::toGbk(text), false); });
    const double plainWriteFlushed =
        nanosPerCall(300, [&] { plainWrite(plainPath, net::toGbk(text), true); });
    report("writeText vs QFile write", storeWrite, plainWriteNoFlush);
    report("writeText vs QFile write + fsync", storeWrite, plainWriteFlushed);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A given directory /data becomes the template /data/bench-XXXXXX, whose X's Qt replaces. The
    // directory is removed when main returns.
    QTemporaryDir temporary(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX")
                                     : QString());
    if (!temporary.isValid()) qFatal("cannot create a temporary directory");
    for (int length : {100, 4096}) benchmark(temporary.path(), length);
    return 0;
}
