// The remembered password in the desktop's Secret Service: a real keyring daemon on the test's own session
// bus, unlocked with a test password. Saved at login (the store keeps the user name only), filled in at
// the next start, moved there from the sealed file of an older version; sealed in the store as before where
// no Secret Service answers. The first test runs before any keyring daemon is started.
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <optional>

#include "account/password_keyring.h"
#include "account/remembered_login.h"
#include "app/bootstrap.h"
#include "app/client.h"
#include "app/main_window_controller.h"
#include "app/options.h"
#include "app/process.h"
#include "app/session.h"
#include "kernel/clock.h"
#include "platform_fixture.h"
#include "session_bus.h"
#include "store/client_records.h"
#include "store/client_store.h"
#include "store/table_store.h"
#include "test_clock.h"
#include "account/login_window.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "wait_for_work.h"

using testsupport::PlatformFixture;

namespace {
const QString kUser = QStringLiteral("demo01");
const QString kPassword = QStringLiteral("demo123");

std::optional<account::KeyringRead> readKeyring(const QString& user) {
    std::optional<account::KeyringRead> read;
    account::readKeyringPassword(user, QCoreApplication::instance(),
                                 [&read](const account::KeyringRead& r) { read = r; });
    if (!QTest::qWaitFor([&] { return read.has_value(); }, 10000)) return std::nullopt;
    return read;
}

void remember(const QString& storeDir, const QString& user, const QString& password) {
    bool done = false;
    account::rememberLogin(storeDir, user, password, [&done](bool) { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
}
}  // namespace

class KeyringLoginTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::PrivateSessionBus> bus;
    std::unique_ptr<testsupport::SecretService> keyring;
    std::unique_ptr<PlatformFixture> fixture;

    QString storeDir() const { return fixture->storeDir() + QStringLiteral("/store"); }
    QString record() const {
        store::TableStore db;
        db.openDatabase(storeDir(), store::client::kDatabase);
        QString value, error;
        const auto& r = store::client::kRememberedLogin;
        db.readText(r.table, r.key, r.field, value, error);
        return value;
    }
    bool keyFileExists() const { return QFile::exists(storeDir() + QStringLiteral("/.login-key")); }
    // Whether any file of the store holds `text` as it is.
    bool storeHolds(const QByteArray& text) const {
        QDirIterator files(storeDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text)) return true;
        }
        return false;
    }

    // Starts the client on the fixture's platform and store: its login window once start-up is done.
    account::LoginWindow* startClient() {
        app::Options o;
        o.serverListUrl = QStringLiteral("http://") + fixture->webHost() + QStringLiteral("/1/1.txt");
        o.backupServerListUrl = o.serverListUrl;
        o.fallbackWebHost = fixture->webHost();
        o.fallbackApiHost = fixture->address();
        o.storeDir = storeDir();
        o.portOffset = fixture->portOffset();
        account::LoginWindow* login = app::startClient(o);
        QSignalSpy ready(login->findChild<app::Bootstrap*>(), &app::Bootstrap::finished);
        if (!ready.wait(20000)) return nullptr;
        return login;
    }
    // Logs in from the window's boxes and closes the main window again.
    bool logIn(account::LoginWindow* login, const std::function<void(app::MainWindow*)>& whileOpen = {}) {
        login->agreementBox->setChecked(true);
        login->loginButton->click();
        if (!QTest::qWaitFor([] { return app::mainWindowController() != nullptr; }, 20000)) {
            for (const ui::ShownMessage& m : ui::shownMessages()) qWarning("shown: %s", qPrintable(m.text));
            return false;
        }
        app::MainWindowController* c = app::mainWindowController();
        if (whileOpen) whileOpen(c->window());
        c->stopBackground();
        testsupport::waitForWork();
        delete c->window();
        return true;
    }

private Q_SLOTS:
    void initTestCase() {
        // The desktop's kind decides which keyring QtKeychain looks for; these tests use the Secret Service.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_SESSION_VERSION"}) qunsetenv(name);
        bus = std::make_unique<testsupport::PrivateSessionBus>();
        QVERIFY(bus->started());
    }
    void init() {
        ui::installMessageRecorder();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        app::setTerminateHook([] {});
        app::session() = app::Session{};
        fixture = std::make_unique<PlatformFixture>();
        QVERIFY(fixture->started());
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) delete qobject_cast<account::LoginWindow*>(w);
        if (keyring) {
            std::optional<bool> deleted;
            account::deleteKeyringPassword(kUser, this, [&deleted](bool d) { deleted = d; });
            QTRY_VERIFY(deleted.has_value());
        }
        fixture.reset();
        app::setTerminateHook({});
    }
    void cleanupTestCase() {
        keyring.reset();
        bus.reset();
    }

    void withoutSecretServiceThePasswordIsSealedInTheStore() {
        QCOMPARE(readKeyring(kUser)->outcome, account::KeyringRead::Outcome::NoService);
        account::LoginWindow* login = startClient();
        QVERIFY(login);
        login->userNameEdit->setText(kUser);
        login->passwordEdit->setText(kPassword);
        // The user reads where the password went instead of the keyring.
        QVERIFY(logIn(login, [this](app::MainWindow* w) {
            QTRY_COMPARE_WITH_TIMEOUT(w->statusBar()->currentMessage(), account::passwordSealedText(storeDir()), 10000);
        }));
        QTRY_VERIFY(record().size() > kUser.size() + 1);
        QVERIFY(record().startsWith(kUser + QLatin1Char('|')));
        QVERIFY(keyFileExists());
        QVERIFY(!storeHolds(kPassword.toUtf8()));
        login = startClient();
        QVERIFY(login);
        QCOMPARE(login->userNameEdit->text(), kUser);
        QCOMPARE(login->passwordEdit->text(), kPassword);
        QVERIFY(!login->findChild<QLabel*>(QStringLiteral("标签_钥匙环"))->isVisible());
        delete login;

        // A password remembered in a keyring that no longer answers (locked, gone): the start window says
        // so, and where the next login keeps it.
        account::writeRememberedLogin(storeDir(), kUser, QString());
        store::TableStore db;
        QVERIFY(db.openDatabase(storeDir(), store::client::kDatabase));
        QString error;
        const auto& r = store::client::kRememberedLogin;
        QVERIFY(db.writeText(r.table, r.key, r.field, kUser + QLatin1Char('|'), error));
        login = startClient();
        QVERIFY(login);
        QCOMPARE(login->userNameEdit->text(), kUser);
        QCOMPARE(login->passwordEdit->text(), QString());
        const QLabel* notice = login->findChild<QLabel*>(QStringLiteral("标签_钥匙环"));
        QVERIFY(notice);
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 10000);
        QCOMPARE(notice->text(), account::keyringUnreadableText(storeDir()));
    }

    void loginSavesThePasswordInTheKeyringAndTheNextStartFillsItIn() {
        keyring = std::make_unique<testsupport::SecretService>(*bus);
        QVERIFY(keyring->started());
        account::LoginWindow* login = startClient();
        QVERIFY(login);
        login->userNameEdit->setText(kUser);
        login->passwordEdit->setText(kPassword);
        QVERIFY(logIn(login));
        QTRY_COMPARE(record(), kUser + QLatin1Char('|'));
        QVERIFY(!keyFileExists());
        QVERIFY(!storeHolds(kPassword.toUtf8()));
        const std::optional<account::KeyringRead> kept = readKeyring(kUser);
        QVERIFY(kept);
        QCOMPARE(kept->outcome, account::KeyringRead::Outcome::Found);
        QCOMPARE(kept->password, kPassword);

        login = startClient();
        QVERIFY(login);
        QCOMPARE(login->userNameEdit->text(), kUser);
        QTRY_COMPARE(login->passwordEdit->text(), kPassword);
    }

    // A password sealed by an older version is used at start and moves into the keyring at the next
    // login; the sealed password and its key leave the store.
    void sealedPasswordMovesIntoTheKeyringAtTheNextLogin() {
        QVERIFY(keyring && keyring->started());
        QVERIFY(store::prepareClientStore(storeDir()));
        account::writeRememberedLogin(storeDir(), kUser, kPassword);
        QVERIFY(keyFileExists());
        const QString sealed = record();
        QCOMPARE(readKeyring(kUser)->outcome, account::KeyringRead::Outcome::NotFound);

        account::LoginWindow* login = startClient();
        QVERIFY(login);
        QCOMPARE(login->passwordEdit->text(), kPassword);
        QVERIFY(logIn(login));
        QTRY_COMPARE(record(), kUser + QLatin1Char('|'));
        QVERIFY(!keyFileExists());
        QVERIFY(!storeHolds(sealed.section(QLatin1Char('|'), 1).toLatin1()));
        QCOMPARE(readKeyring(kUser)->password, kPassword);
    }

    // The client remembers one login: another user's login takes the first one's password out of the
    // keyring too.
    void rememberingAnotherUserForgetsTheFirst() {
        QVERIFY(keyring && keyring->started());
        QVERIFY(store::prepareClientStore(storeDir()));
        remember(storeDir(), kUser, kPassword);
        QCOMPARE(readKeyring(kUser)->password, kPassword);
        remember(storeDir(), QStringLiteral("other02"), QStringLiteral("secret2"));
        QCOMPARE(record(), QStringLiteral("other02|"));
        QCOMPARE(readKeyring(kUser)->outcome, account::KeyringRead::Outcome::NotFound);
        QCOMPARE(readKeyring(QStringLiteral("other02"))->password, QStringLiteral("secret2"));
        std::optional<bool> deleted;
        account::deleteKeyringPassword(QStringLiteral("other02"), this, [&deleted](bool d) { deleted = d; });
        QTRY_VERIFY(deleted.has_value());
    }
};

QTEST_MAIN(KeyringLoginTest)
#include "keyring_login_test.moc"
