#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "account/login_controller.h"
#include "account/remembered_login.h"
#include "app/login_hooks.h"
#include "app/bootstrap.h"
#include "app/host_wire.h"
#include "app/options.h"
#include "app/process.h"
#include "app/session.h"
#include "kernel/clock.h"
#include "net/cookie_store.h"
#include "platform_fixture.h"
#include "store/client_store.h"
#include "test_clock.h"
#include "wait_for_work.h"
#include "ui/links.h"
#include "account/login_window.h"
#include "ui/message_box.h"
#include "app/updater_window.h"

using testsupport::PlatformFixture;

namespace {
// Nothing listens on port 1 of the loopback: a refused connection.
const QString kDeadList = QStringLiteral("http://127.0.0.1:1/1/1.txt");

app::Options optionsFor(PlatformFixture& f, const QString& mainList, const QString& backupList,
                        const QString& fallbackWeb) {
    app::Options o;
    o.serverListUrl = mainList;
    o.backupServerListUrl = backupList;
    o.fallbackWebHost = fallbackWeb;
    o.fallbackApiHost = QStringLiteral("127.9.9.9");
    o.storeDir = f.storeDir() + QStringLiteral("/store");
    o.portOffset = f.portOffset();
    return o;
}

// Starts the bootstrap and waits for its outcome while events flow.
app::Bootstrap::Outcome runBootstrap(app::Bootstrap& b) {
    // The spy must exist before start(), or a signal sent early would be missed. On a time-out the
    // function returns WindowClosed, which no test here expects, so a bootstrap that hangs shows
    // up as a failed comparison.
    QSignalSpy finished(&b, &app::Bootstrap::finished);
    b.start();
    if (!finished.wait(60000)) return app::Bootstrap::Outcome::WindowClosed;
    return finished.at(0).at(0).value<app::Bootstrap::Outcome>();
}

QString listUrl(PlatformFixture& f) {
    return QStringLiteral("http://") + f.webHost() + QStringLiteral("/1/1.txt");
}
}  // namespace

class BootstrapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        // The session outlives each test; without this reset, hosts or notices from an earlier run
        // could satisfy a later check.
        app::session() = app::Session{};
        ui::installMessageRecorder();
    }

    void mainListDownUsesBackupSilently() {
        PlatformFixture f;
        QVERIFY(f.started());
        auto* w = new account::LoginWindow;
        auto& b = *new app::Bootstrap(w, optionsFor(f, kDeadList, listUrl(f), QStringLiteral("127.0.0.1:1")));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Ready);
        QCOMPARE(app::session().webHost, f.webHost());
        QVERIFY(ui::shownMessages().isEmpty());
        QCOMPARE(app::session().apiHost, f.address());
        QCOMPARE(app::session().services[net::Service::Address81],
                 f.address() + ':' + QString::number(81 + f.portOffset()));
        QCOMPARE(app::session().services[net::Service::Address38123b],
                 f.address() + ':' + QString::number(38123 + f.portOffset()));
        QCOMPARE(w->windowTitle(), QStringLiteral("【岚鹊】 用户端 1.9.2"));
        QCOMPARE(w->lineCombo->itemText(0), QStringLiteral("岚鹊美国服务器"));
        // The process-wide cookie store now persists under the store directory.
        net::storeCookies("example.test", "sid=1");
        const QFileInfo cookies(app::session().storeDir + QStringLiteral("/cookies.txt"));
        QVERIFY(cookies.exists());
        QCOMPARE(int(cookies.permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);
        QVERIFY(w->loginButton->isEnabled());
        delete w;
    }

    void bothListsDownUseLastResortHost() {
        PlatformFixture f;
        QVERIFY(f.started());
        auto* w = new account::LoginWindow;
        auto& b = *new app::Bootstrap(w, optionsFor(f, kDeadList, kDeadList, f.webHost()));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Ready);
        QCOMPARE(app::session().webHost, f.webHost());
        QCOMPARE(f.targets(QStringLiteral("/1/qq.txt")).size(), 1);
        QCOMPARE(f.targets(QStringLiteral("/1/ip.txt")).size(), 1);
        QVERIFY(!app::session().serviceContactId.isEmpty());
        QVERIFY(ui::shownMessages().isEmpty());
        delete w;
    }

    void noHostAnsweringSaysSoInsteadOfClaimingTheBackup() {
        PlatformFixture f;
        QVERIFY(f.started());
        auto* w = new account::LoginWindow;
        // Both lists and the last-resort web host refuse: nothing was reached.
        auto& b = *new app::Bootstrap(w, optionsFor(f, kDeadList, kDeadList, QStringLiteral("127.0.0.1:1")));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Unreachable);
        const auto shown = ui::shownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("主服务器和备用服务器均连接失败！请检查网络后点击“重试”。"));
        // No 登录 on nothing: the window offers to try again, and that is all it offers.
        QVERIFY(!w->loginButton->isEnabled());
        QVERIFY(!w->registerButton->isEnabled());
        QVERIFY(w->retryButton->isVisibleTo(w) && w->retryButton->isEnabled());
        QCOMPARE(w->startupStatus->text(), QStringLiteral("无法连接服务器。"));
        delete w;
    }

    // The platform comes back: "重试" starts over and the window becomes usable, without the button.
    void retryStartsOverOnceThePlatformAnswers() {
        PlatformFixture f;
        QVERIFY(f.started());
        auto* w = new account::LoginWindow;
        f.platform().setFault("*", sim::NoAnswer{});
        auto& b = *new app::Bootstrap(w, optionsFor(f, kDeadList, kDeadList, f.webHost()));
        QSignalSpy finished(&b, &app::Bootstrap::finished);
        b.start();
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).value<app::Bootstrap::Outcome>(), app::Bootstrap::Outcome::Unreachable);
        QVERIFY(!w->loginButton->isEnabled());
        f.platform().clearFaults();
        QTest::mouseClick(w->retryButton, Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(1).at(0).value<app::Bootstrap::Outcome>(), app::Bootstrap::Outcome::Ready);
        QVERIFY(w->loginButton->isEnabled());
        QVERIFY(!w->retryButton->isVisibleTo(w));
        QCOMPARE(app::session().webHost, f.webHost());
        QCOMPARE(ui::shownMessages().size(), 1);  // the one of the first try
        delete w;
    }

    void housekeepingRemovesTheUpdateMarker() {
        PlatformFixture f;
        QVERIFY(f.started());
        const QString marker = QCoreApplication::applicationFilePath() + QStringLiteral(".gx");
        auto* w = new account::LoginWindow;
        auto& b =
            *new app::Bootstrap(w, optionsFor(f, listUrl(f), listUrl(f), QStringLiteral("127.0.0.1:1")));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Ready);
        QCOMPARE(w->housekeepingTimer->interval(), 100);
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(marker), 2000);
        delete w;
    }

    void requestsGoInOrder() {
        PlatformFixture f;
        QVERIFY(f.started());
        auto* w = new account::LoginWindow;
        auto& b =
            *new app::Bootstrap(w, optionsFor(f, listUrl(f), listUrl(f), QStringLiteral("127.0.0.1:1")));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Ready);
        QStringList paths;
        for (const auto& r : f.platform().requests()) paths.append(QString::fromStdString(r.path));
        QCOMPARE(paths, (QStringList{QStringLiteral("/1/1.txt"), QStringLiteral("/1/qq.txt"),
                                     QStringLiteral("/1/denglugonggao.txt"), QStringLiteral("/1/ip.txt"),
                                     QStringLiteral("/1/yhdbb.txt")}));
        QVERIFY(!app::session().loginNotice.isEmpty());
        QVERIFY(!app::session().loginNotice.contains(QLatin1Char('%')));
        delete w;
    }

    void emptyApiHostFileFallsBackWithOneMessage() {
        PlatformFixture f;
        QVERIFY(f.started());
        f.platform().setWebFile("/1/ip.txt", "");
        auto* w = new account::LoginWindow;
        auto& b =
            *new app::Bootstrap(w, optionsFor(f, listUrl(f), listUrl(f), QStringLiteral("127.0.0.1:1")));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Ready);
        QCOMPARE(app::session().apiHost, QStringLiteral("127.9.9.9"));
        QCOMPARE(app::session().services[net::Service::Address82], "127.9.9.9:" + QString::number(82 + f.portOffset()));
        const auto shown = ui::shownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("主服务器连接失败！已连接备用服务器！"));
        delete w;
    }

    // A web host silent about the API host leaves the fallback API host: when it answers, start-up goes on
    // there with the message and the login goes through it; when it is silent too, "重试" is offered.
    void unansweredApiHostFileUsesTheFallbackApiHostWhenItAnswers_data() {
        QTest::addColumn<bool>("fallbackUp");
        QTest::newRow("fallback API host answers") << true;
        QTest::newRow("fallback API host silent too") << false;
    }
    void unansweredApiHostFileUsesTheFallbackApiHostWhenItAnswers() {
        QFETCH(bool, fallbackUp);
        PlatformFixture f;
        QVERIFY(f.started());
        f.platform().setFault("/1/ip.txt", sim::NoAnswer{});
        app::Options o = optionsFor(f, listUrl(f), listUrl(f), QStringLiteral("127.0.0.1:1"));
        if (fallbackUp) o.fallbackApiHost = f.address();
        auto* w = new account::LoginWindow;
        auto& b = *new app::Bootstrap(w, o);
        const app::Bootstrap::Outcome outcome = runBootstrap(b);
        const auto shown = ui::shownMessages();
        QCOMPARE(shown.size(), 1);
        if (!fallbackUp) {
            QCOMPARE(outcome, app::Bootstrap::Outcome::Unreachable);
            QCOMPARE(shown[0].text, QStringLiteral("主服务器和备用服务器均连接失败！请检查网络后点击“重试”。"));
            QVERIFY(w->retryButton->isVisibleTo(w));
            delete w;
            return;
        }
        QCOMPARE(outcome, app::Bootstrap::Outcome::Ready);
        QCOMPARE(shown[0].text, QStringLiteral("主服务器连接失败！已连接备用服务器！"));
        QCOMPARE(app::session().apiHost, f.address());
        QVERIFY(w->loginButton->isEnabled());

        ui::clearShownMessages();
        int opened = 0;
        new account::LoginController(w, app::loginHooks([&] { ++opened; }));
        w->agreementBox->setChecked(true);
        w->userNameEdit->setText(QStringLiteral("demo01"));
        w->passwordEdit->setText(QStringLiteral("demo123"));
        w->loginButton->click();
        QVERIFY(testsupport::waitForWork());
        QTRY_COMPARE(opened, 1);
        QCOMPARE(f.targets(QStringLiteral("/sign/"), 82),
                 QStringList{QStringLiteral("/sign/username=demo01&password=demo123")});
        delete w;
    }

    void hostFilesNameOnlyAHost_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("webHost");
        QTest::addColumn<QString>("apiHost");
        QTest::newRow("name") << "api.example.com" << "api.example.com" << "api.example.com";
        QTest::newRow("address and port") << "127.0.0.1:18080" << "127.0.0.1:18080" << "";
        QTest::newRow("line end around it") << " 10.1.2.3\r\n" << "10.1.2.3" << "10.1.2.3";
        QTest::newRow("path") << "evil.example/x" << "" << "";
        QTest::newRow("user part") << "user:pw@evil.example" << "" << "";
        QTest::newRow("space inside") << "a b.example" << "" << "";
        QTest::newRow("scheme") << "http://h.example" << "" << "";
        QTest::newRow("port 0") << "h.example:0" << "" << "";
        QTest::newRow("port too large") << "h.example:65536" << "" << "";
        QTest::newRow("port not a number") << "h.example:8o" << "" << "";
        QTest::newRow("two ports") << "h.example:80:81" << "" << "";
        QTest::newRow("query") << "h.example?x=1" << "" << "";
        QTest::newRow("hyphen at the start") << "-h.example" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("html page") << "<html>404</html>" << "" << "";
        QTest::newRow("line break before the port") << "1\n:2" << "" << "";
        QTest::newRow("line break inside") << "a.example\nb.example" << "" << "";
    }
    void hostFilesNameOnlyAHost() {
        QFETCH(QString, body);
        QFETCH(QString, webHost);
        QFETCH(QString, apiHost);
        QCOMPARE(app::webHostFromList(body), webHost);
        QCOMPARE(app::apiHostFromFile(body), apiHost);
    }

    void aServerListNamingMoreThanAHostCountsAsNoAnswer() {
        PlatformFixture f;
        QVERIFY(f.started());
        f.platform().setWebFile("/1/1.txt", "attacker.example/steal?");
        f.platform().setWebFile("/1/ip.txt", "attacker.example:81/x");
        auto* w = new account::LoginWindow;
        // Main and backup list both name a path: the last-resort web host and the fallback API host apply.
        auto& b = *new app::Bootstrap(w, optionsFor(f, listUrl(f), listUrl(f), f.webHost()));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Ready);
        QCOMPARE(app::session().webHost, f.webHost());
        QCOMPARE(app::session().apiHost, QStringLiteral("127.9.9.9"));
        delete w;
    }

    void aKeyThatCannotOpenTheSealedPasswordLeavesThePasswordBoxEmpty_data() {
        QTest::addColumn<QByteArray>("newKey");
        QTest::newRow("key file of the wrong size") << QByteArray(16, 'k');
        QTest::newRow("another key") << QByteArray(32, 'k');
        QTest::newRow("key file emptied") << QByteArray();
    }
    void aKeyThatCannotOpenTheSealedPasswordLeavesThePasswordBoxEmpty() {
        QFETCH(QByteArray, newKey);
        PlatformFixture f;
        QVERIFY(f.started());
        const app::Options o = optionsFor(f, listUrl(f), listUrl(f), QStringLiteral("127.0.0.1:1"));
        QVERIFY(store::prepareClientStore(o.storeDir));
        account::writeRememberedLogin(o.storeDir, QStringLiteral("demo01"), QStringLiteral("demo123"));
        QFile key(o.storeDir + QStringLiteral("/.login-key"));
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        key.write(newKey);
        key.close();

        auto* w = new account::LoginWindow;
        auto& b = *new app::Bootstrap(w, o);
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::Ready);
        QCOMPARE(w->userNameEdit->text(), QStringLiteral("demo01"));
        // Never the sealed text, which a login would send as the password.
        QCOMPARE(w->passwordEdit->text(), QString());
        delete w;
        // The key was renewed: a password remembered now can be read back.
        account::writeRememberedLogin(o.storeDir, QStringLiteral("demo01"), QStringLiteral("demo123"));
        QCOMPARE(account::readRememberedLogin(o.storeDir).password, QStringLiteral("demo123"));
    }

    // Whatever follows the last "bh:" must equal the version exactly. "bh:1.7 bh:1.8" leaves "1.8"
    // and matches, while "bh:1.8\r\n" leaves "1.8\r\n" and does not. Without the marker the file
    // passes, so an empty or unrelated answer does not force an update.
    void versionFileRules_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << QStringLiteral("bh:1.8") << true;
        QTest::newRow("newer") << QStringLiteral("bh:1.9") << false;
        QTest::newRow("last of several") << QStringLiteral("bh:1.7 bh:1.8") << true;
        QTest::newRow("last differs") << QStringLiteral("bh:1.8 bh:1.9") << false;
        QTest::newRow("no marker passes") << QStringLiteral("version 2") << true;
        QTest::newRow("marker is case-sensitive") << QStringLiteral("BH:2.0") << true;
        QTest::newRow("empty passes") << QString() << true;
        QTest::newRow("trailing newline differs") << QStringLiteral("bh:1.8\r\n") << false;
    }
    void versionFileRules() {
        QFETCH(QString, file);
        QFETCH(bool, matches);
        QCOMPARE(app::versionFileMatches(file, QStringLiteral("1.8")), matches);
    }

    void newVersionOpensUpdaterAndSkipsTheRest() {
        PlatformFixture f;
        QVERIFY(f.started());
        f.platform().setWebFile("/1/yhdbb.txt", "bh:1.9");
        QPointer<account::LoginWindow> w = new account::LoginWindow;
        app::Options o = optionsFor(f, listUrl(f), listUrl(f), QStringLiteral("127.0.0.1:1"));
        QString seenAddress;
        // Polled, not once after a fixed wait: a slow build (sanitizers) shows the updater later.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* u = qobject_cast<app::UpdaterWindow*>(top); u && u->isVisible()) {
                    seenAddress = u->address->text();
                    u->reject();
                }
        });
        poll.start(10);
        app::Bootstrap* b = new app::Bootstrap(w, o);
        QCOMPARE(runBootstrap(*b), app::Bootstrap::Outcome::UpdateRequired);
        QCOMPARE(seenAddress,
                 QStringLiteral("http://") + f.webHost() + QStringLiteral("/1/gengxindizhi.html"));
        QVERIFY(!QFileInfo::exists(o.storeDir));  // no store preparation
        QVERIFY(app::session().services[net::Service::Address82].isEmpty());
        QTRY_VERIFY(!w);  // closing the updater ends the login window
    }

    void updaterButtonOpensThePageAndEnds() {
        PlatformFixture f;
        QVERIFY(f.started());
        f.platform().setWebFile("/1/yhdbb.txt", "bh:2.0");
        QStringList opened;
        ui::setLinkOpener([&](const QString& url) { opened.append(url); });
        QPointer<app::UpdaterWindow> updater;
        app::setTerminateHook([&] {
            if (updater) updater->reject();  // stands in for the end of the process
        });
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* u = qobject_cast<app::UpdaterWindow*>(top); u && u->isVisible() && !updater) {
                    updater = u;
                    u->openButton->click();
                }
        });
        poll.start(10);
        QPointer<account::LoginWindow> w = new account::LoginWindow;
        auto& b =
            *new app::Bootstrap(w, optionsFor(f, listUrl(f), listUrl(f), QStringLiteral("127.0.0.1:1")));
        QCOMPARE(runBootstrap(b), app::Bootstrap::Outcome::UpdateRequired);
        QVERIFY(app::terminateRequested());
        QCOMPARE(opened, QStringList{QStringLiteral("http://") + f.webHost() +
                                     QStringLiteral("/1/gengxindizhi.html")});
        ui::setLinkOpener({});
        app::setTerminateHook({});
        QTRY_VERIFY(!w);
    }
};

QTEST_MAIN(BootstrapTest)
#include "bootstrap_test.moc"
