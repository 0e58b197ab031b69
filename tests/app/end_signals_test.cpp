#include <QtTest>
#include <csignal>

#include "app/end_signals.h"

class EndSignalsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachEndSignalRunsTheEndingOnTheGuiThread_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void eachEndSignalRunsTheEndingOnTheGuiThread() {
        QFETCH(int, signal);
        int calls = 0;
        bool onGuiThread = false;
        app::EndSignals signals([&] {
            ++calls;
            onGuiThread = QThread::currentThread() == qApp->thread();
        });
        std::raise(signal);  // the process survives: the handler only queues the ending
        QTRY_COMPARE(calls, 1);
        QVERIFY(onGuiThread);
    }

    void aSignalDuringTheEndingIsIgnored() {
        int calls = 0;
        app::EndSignals signals([&] {
            ++calls;
            std::raise(SIGTERM);
            // The ending pumps events, as giving numbers back does: the second signal's notice is
            // ready to be read at once.
            QCoreApplication::processEvents();
        });
        std::raise(SIGTERM);
        QTRY_COMPARE(calls, 1);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(EndSignalsTest)
#include "end_signals_test.moc"
