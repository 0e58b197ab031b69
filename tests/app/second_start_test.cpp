// One client per store: a second start with the same store brings the running client's window to the
// front and ends with a word on stderr, opening nothing of the store but its lock; a start with another
// store runs beside it; a crashed client's lock and socket do not stop the next start. Built twice: the
// running client answers on a session bus of the test's own (LANQUE_HAND_OVER_ON_BUS), or, without a
// bus, on its socket.
#include <QLineEdit>
#include <QProcess>
#include <memory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <sys/inotify.h>
#include <unistd.h>

#include "app/bootstrap.h"
#include "app/client.h"
#include "app/hand_over_server.h"
#include "app/main_window_controller.h"
#include "app/options.h"
#include "app/process.h"
#include "app/session.h"
#include "app/store_claim.h"
#include "client_session.h"
#include "journal/rental_journal.h"
#include "platform_fixture.h"
#include "account/login_window.h"
#include "app/main_window.h"
#include "journal_test_support.h"
#include "session_bus.h"

using testsupport::PlatformFixture;

namespace {
// Files of a directory opened while it watches (not those of its subdirectories).
class OpenWatch {
public:
    explicit OpenWatch(const QString& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_OPEN);
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return fd_ >= 0; }
    QStringList opened() const {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                names << QFile::decodeName(event->len ? event->name : "");
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};
}  // namespace

class SecondStartTest : public QObject {
    Q_OBJECT
#ifdef LANQUE_HAND_OVER_ON_BUS
    // Started before anything of the client touches the session bus; the client processes inherit it.
    // Started in a test function, not with the test object: a process started while the object is being
    // made left the thread sanitizer's view of the main thread's locks broken for the rest of the test.
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    static constexpr auto kWay = app::HandOverServer::Way::SessionBus;
#else
    static constexpr auto kWay = app::HandOverServer::Way::Socket;
#endif
    testsupport::ClientSession client;

    QString storeDir() const { return client.fixture->storeDir() + QStringLiteral("/store"); }
    QStringList clientArguments(const QString& store) const {
        const QString list = QStringLiteral("http://") + client.fixture->webHost() + QStringLiteral("/1/1.txt");
        return {QStringLiteral("--server-list-url"), list, QStringLiteral("--backup-server-list-url"), list,
                QStringLiteral("--fallback-web-host"), client.fixture->webHost(),
                QStringLiteral("--fallback-api-host"), client.fixture->address(), QStringLiteral("--port-offset"),
                QString::number(client.fixture->portOffset()), QStringLiteral("--store-dir"), store};
    }
    // Starts the client executable on `store`; the test's event loop keeps running meanwhile.
    std::unique_ptr<QProcess> start(const QString& store) const {
        auto process = std::make_unique<QProcess>();
        process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/lanque"), clientArguments(store));
        return process;
    }
    // Waits, handling events, until `process` ended; a bound against a hang, not a measure of speed.
    static bool ended(QProcess& process) {
        return QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 10000);
    }

private Q_SLOTS:
#ifdef LANQUE_HAND_OVER_ON_BUS
    void initTestCase() { bus = std::make_unique<testsupport::PrivateSessionBus>(); }
#endif
    void init() {
#ifdef LANQUE_HAND_OVER_ON_BUS
        QVERIFY(bus->started());
#endif
        QVERIFY(client.start());
    }
    void cleanup() {
        client.stop();
        app::setTerminateHook({});
    }

    // The first client is this process, logged in with its journal open and its window minimized.
    void secondStartBringsTheRunningClientForwardAndOpensNothingOfTheStore() {
        app::session().storeDir = storeDir();
        const app::StoreClaim claim(storeDir());
        QCOMPARE(claim.state(), app::StoreClaim::State::Held);
        app::HandOverServer server(storeDir());
        QCOMPARE(server.way(), kWay);
        // Where there is a bus, the socket is not made at all.
        QCOMPARE(QFile::exists(app::handOverSocketPath(storeDir())), kWay == app::HandOverServer::Way::Socket);
        QSignalSpy forward(&server, &app::HandOverServer::asked);
        app::MainWindowController* c = client.open();
        QTRY_VERIFY(QFile::exists(storeDir() + QStringLiteral("/rental-journal.db")));
        QVERIFY(journaltest::written(*c->rentalJournal));
        client.window->showMinimized();
        QTRY_VERIFY(client.window->isMinimized());

        OpenWatch watch(storeDir());
        QVERIFY(watch.watching());
        std::unique_ptr<QProcess> second = start(storeDir());
        QVERIFY(ended(*second));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        const QString said = QString::fromLocal8Bit(second->readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("已在运行")) && said.contains(storeDir()), qPrintable(said));
        QCOMPARE(forward.size(), 1);
        QCOMPARE(forward.at(0).at(0).toBool(), true);
        QVERIFY(!client.window->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), client.window.data());
        // The second start opened the lock and nothing else: not the journal, not the store.
        const QStringList opened = watch.opened();
        QVERIFY2(!opened.isEmpty() && QSet<QString>(opened.begin(), opened.end()) ==
                                          QSet<QString>{QStringLiteral(".client-lock")},
                 qPrintable(opened.join(QLatin1Char(','))));
    }

    // The running client holds the lock but does not answer (it hangs): the second start still ends.
    void secondStartEndsWhenTheRunningClientDoesNotAnswer() {
        const app::StoreClaim claim(storeDir());
        QCOMPARE(claim.state(), app::StoreClaim::State::Held);
        std::unique_ptr<QProcess> second = start(storeDir());
        QVERIFY(ended(*second));
        QCOMPARE(second->exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(second->readAllStandardError()).contains(QStringLiteral("没有应答")));
    }

    // A client that is closing has no window to show: a second start says so and ends, and the hidden
    // window stays hidden.
    void secondStartWhileClosingSaysSoAndShowsNothing() {
        app::session().storeDir = storeDir();
        const app::StoreClaim claim(storeDir());
        app::HandOverServer server(storeDir());
        client.open();
        client.window->hide();
        std::unique_ptr<QProcess> second = start(storeDir());
        QVERIFY(ended(*second));
        QCOMPARE(second->exitCode(), 1);
        QVERIFY(QString::fromLocal8Bit(second->readAllStandardError()).contains(QStringLiteral("正在关闭")));
        QVERIFY(client.window->isHidden());
    }

    // Two stores, two clients side by side; a killed client leaves its lock and socket to the next start.
    void anotherStoreRunsBesideAndACrashedClientLeavesNoLock() {
        const app::StoreClaim claim(storeDir());
        QCOMPARE(claim.state(), app::StoreClaim::State::Held);
        const QString other = client.fixture->storeDir() + QStringLiteral("/other store");
        std::unique_ptr<QProcess> beside = start(other);
        QVERIFY(beside->waitForStarted());
        QCOMPARE(app::askRunningClientToShow(other, 10000), app::HandOver::Shown);
        QCOMPARE(beside->state(), QProcess::Running);

        beside->kill();
        QVERIFY(beside->waitForFinished());
#ifdef LANQUE_HAND_OVER_ON_BUS
        QVERIFY(testsupport::waitForService(*bus, app::handOverBusName(other), false));
#else
        QVERIFY(QFile::exists(app::handOverSocketPath(other)));
#endif
        std::unique_ptr<QProcess> next = start(other);
        QVERIFY(next->waitForStarted());
        QCOMPARE(app::askRunningClientToShow(other, 10000), app::HandOver::Shown);
        QCOMPARE(next->state(), QProcess::Running);
        next->kill();
        QVERIFY(next->waitForFinished());
    }

    // A store path too long for a local socket gets its socket in the runtime directory, under one name
    // however the path is written.
    void aLongStorePathStillHasOneSocket() {
        const QString deep = storeDir() + QStringLiteral("/") + QString(60, QLatin1Char('d')) +
                             QStringLiteral("/岚鹊岚鹊岚鹊岚鹊");
        QVERIFY(QDir().mkpath(deep));
        const QString socket = app::handOverSocketPath(deep);
        QVERIFY(!socket.startsWith(deep));
        QCOMPARE(app::handOverSocketPath(deep + QStringLiteral("/./")), socket);
        QVERIFY(app::handOverSocketPath(storeDir()).startsWith(storeDir()));
    }

    // One bus name per store directory, however its path is written; another store has another.
    void eachStoreHasABusNameOfItsOwn() {
        const QString other = client.fixture->storeDir() + QStringLiteral("/other");
        QVERIFY(QDir().mkpath(storeDir()) && QDir().mkpath(other));
        const QString name = app::handOverBusName(storeDir());
        QVERIFY(name.startsWith(QStringLiteral("org.lanque.Client1.Store_")));
        QCOMPARE(app::handOverBusName(storeDir() + QStringLiteral("/../store/")), name);
        QVERIFY(app::handOverBusName(other) != name);
        // A well-known bus name: elements of letters, digits and "_", none starting with a digit.
        static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$"));
        QVERIFY2(valid.match(name).hasMatch() && name.size() <= 255, qPrintable(name));
    }
};

QTEST_MAIN(SecondStartTest)
#include "second_start_test.moc"
