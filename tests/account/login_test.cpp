#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "account/login_controller.h"
#include "account/remembered_login.h"
#include "app/session.h"
#include "app/login_hooks.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "store/client_records.h"
#include "store/table_store.h"
#include "test_clock.h"
#include "account/login_window.h"
#include "ui/message_box.h"

using testsupport::PlatformFixture;

class LoginTest : public QObject {
    Q_OBJECT

    struct Setup {
        PlatformFixture fixture;
        account::LoginWindow window;
        int opened = 0;
        account::LoginController* controller;
        Setup() {
            fixture.fillSession();
            // These must be cleared after fillSession. The user name has to come from the login
            // under test, and a leftover notice would add a message box and upset the message
            // counts.
            app::session().userName.clear();
            app::session().password.clear();
            app::session().loginNotice.clear();
            controller = new account::LoginController(&window, app::loginHooks([this] { ++opened; }));
            window.agreementBox->setChecked(true);
        }
        // Returns only once the login is over, so anything meant to happen during the request must
        // be set up before the call. A failed QVERIFY in here marks the test as failed but leaves
        // only this helper.
        void login(const QString& user, const QString& password) {
            window.userNameEdit->setText(user);
            window.passwordEdit->setText(password);
            window.loginButton->click();
            // The login runs as a workflow: its answer is in once no task runs.
            QVERIFY(testsupport::waitForWork());
        }
    };

    // Reads the raw record straight from the database, not through readRememberedLogin, so a test
    // sees what is really stored and not the opened password.
    static QString storedLoginText(const QString& storeDir) {
        store::TableStore db;
        db.openDatabase(storeDir, store::client::kDatabase);
        QString value, error;
        db.readText(store::client::kRememberedLogin.table, store::client::kRememberedLogin.key,
                    store::client::kRememberedLogin.field, value, error);
        return value;
    }

private Q_SLOTS:
    void init() {
        ui::installMessageRecorder();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
    }

    void agreementMustBeTicked() {
        Setup s;
        s.window.agreementBox->setChecked(false);
        s.login(QStringLiteral("demo01"), QStringLiteral("demo123"));
        QCOMPARE(ui::shownMessages().size(), 1);
        QCOMPARE(ui::shownMessages()[0].text, QStringLiteral("请先阅读协议内容，同意后方可使用！"));
        // No icon here, while refused credentials use the question icon, so the two kinds of
        // refusal stay distinct.
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::None);
        QVERIFY(s.fixture.targets(QStringLiteral("/sign/")).isEmpty());
        QVERIFY(s.window.loginButton->isEnabled());
    }

    void refusalsSendNothingAndUseTheQuestionIcon() {
        Setup s;
        s.login(QStringLiteral("demo_01"), QStringLiteral("demo123"));
        // value(0) yields a default entry when no message was recorded, so the comparison fails
        // cleanly where [0] would read outside the list.
        QCOMPARE(ui::shownMessages().value(0).text, QStringLiteral("用户名不支持中文或字符"));
        QCOMPARE(ui::shownMessages().value(0).icon, ui::MsgIcon::Question);
        QVERIFY(s.fixture.targets(QStringLiteral("/sign/")).isEmpty());
        QVERIFY(s.window.loginButton->isEnabled());
    }

    void spacesAreRemovedAndWrittenBack() {
        Setup s;
        s.login(QStringLiteral(" d e m o\u300001 "), QStringLiteral("demo 123"));
        QCOMPARE(s.window.userNameEdit->text(), QStringLiteral("demo01"));
        QCOMPARE(s.window.passwordEdit->text(), QStringLiteral("demo123"));
        QCOMPARE(s.opened, 1);
        const QStringList sent = s.fixture.targets(QStringLiteral("/sign/"));
        // Comparing the whole list shows both that the cleaned values were sent and that there was
        // just one request.
        QCOMPARE(sent, QStringList{QStringLiteral("/sign/username=demo01&password=demo123")});
        QCOMPARE(app::session().userName, QStringLiteral("demo01"));
        QVERIFY(!app::accountDisplay().figures().balance.isEmpty());
    }

    // A password set on the web may hold anything but "&": it goes out as typed, in GBK, and logs in.
    void passwordsTheWebAcceptsLogInAsTyped_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("/ ? = # %") << QStringLiteral("pa/ss?1=2#%x")
                                   << QByteArray("/sign/username=webuser01&password=pa/ss?1=2#%x");
        QTest::newRow("Chinese") << QStringLiteral("密码abc1")
                                 << QByteArray("/sign/username=webuser01&password=\xC3\xDC\xC2\xEB" "abc1");
    }
    void passwordsTheWebAcceptsLogInAsTyped() {
        QFETCH(QString, password);
        QFETCH(QByteArray, target);
        Setup s;
        sim::User user;
        user.name = "webuser01";
        user.password = password.toStdString();
        user.securityQuestion = "你喜欢的颜色？";
        s.fixture.platform().addUser(user);
        s.login(QStringLiteral("webuser01"), password);
        QVERIFY(ui::shownMessages().isEmpty());
        QCOMPARE(s.opened, 1);
        const auto sent = s.fixture.platform().requestsTo("/sign/");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QByteArray::fromStdString(sent[0].target), target);
        QCOMPARE(app::session().password, password);
    }

    // The one password the platform cannot receive whole: refused, with the way out, and nothing sent.
    void aPasswordHoldingAnAmpersandIsRefusedWithTheWayOut() {
        Setup s;
        s.login(QStringLiteral("demo01"), QStringLiteral("demo&123"));
        QCOMPARE(ui::shownMessages().size(), 1);
        QCOMPARE(ui::shownMessages()[0].text,
                 QStringLiteral("密码不能包含“&”：平台会在“&”处截断密码，收不到完整的密码。请先在网页版把密码改为不含“&”的"
                                "密码，再用新密码登录"));
        QVERIFY(s.fixture.targets(QStringLiteral("/sign/")).isEmpty());
        QCOMPARE(s.opened, 0);
        QVERIFY(s.window.loginButton->isEnabled());
    }

    // While the request runs the window says what it is doing.
    void loginShowsWhatItIsDoing() {
        Setup s;
        s.fixture.platform().setFault("/sign/", sim::Delay{300}, 1);
        QString seen;
        // Armed before login(), which returns only after the answer. At 100 ms the 300 ms delay is
        // still running, so the label is read in mid-request.
        QTimer::singleShot(100, &s.window, [&] { seen = s.window.startupStatus->text(); });
        s.login(QStringLiteral("demo01"), QStringLiteral("demo123"));
        QCOMPARE(seen, QStringLiteral("正在登录…"));
        QCOMPARE(s.opened, 1);
    }

    // Closing the window while the request runs ends the login there: nothing opens, is shown or kept.
    void closingTheWindowDuringTheRequestEndsTheLogin() {
        PlatformFixture fixture;
        fixture.fillSession();
        app::session().userName.clear();
        fixture.platform().setFault("/sign/", sim::Delay{2000}, 1);
        int opened = 0;
        auto window = std::make_unique<account::LoginWindow>();
        new account::LoginController(window.get(), app::loginHooks([&] { ++opened; }));
        window->agreementBox->setChecked(true);
        window->userNameEdit->setText(QStringLiteral("demo01"));
        window->passwordEdit->setText(QStringLiteral("demo123"));
        window->loginButton->click();
        QTRY_COMPARE(fixture.targets(QStringLiteral("/sign/")).size(), 1);
        window.reset();
        // The login's workflow has ended and what it posted is delivered.
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(opened, 0);
        QVERIFY(ui::shownMessages().isEmpty());
        QVERIFY(app::session().userName.isEmpty());
    }

    void wrongPasswordShowsThePlatformText() {
        Setup s;
        // Eight plain characters pass the local checks, so the refusal comes from the platform's
        // reply.
        s.login(QStringLiteral("demo01"), QStringLiteral("wrong123"));
        QCOMPARE(s.opened, 0);
        QCOMPARE(ui::shownMessages().size(), 1);
        QCOMPARE(ui::shownMessages()[0].text, QStringLiteral("账号或密码错误"));  // without its status field
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Warning);
        QVERIFY(s.window.loginButton->isEnabled());
    }

    // A dead host is named as such, with the reason, where the platform's reply would be shown.
    void deadHostSaysTheRequestFailedAndWhy() {
        Setup s;
        app::session().services[net::Service::Address82] = QStringLiteral("127.0.0.1:1");
        s.login(QStringLiteral("demo01"), QStringLiteral("demo123"));
        QCOMPARE(ui::shownMessages().size(), 1);
        QCOMPARE(ui::shownMessages()[0].text, QStringLiteral("请求失败：服务器拒绝连接"));
        QVERIFY(s.window.startupStatus->isHidden());
        QCOMPARE(s.opened, 0);
        QVERIFY(s.window.loginButton->isEnabled());
    }

    void elevenFieldsDecideByAccountType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("opens");
        QTest::newRow("merchant") << QStringLiteral("商户") << false;
        QTest::newRow("user") << QStringLiteral("用户") << true;
    }
    void elevenFieldsDecideByAccountType() {
        QFETCH(QString, type);
        QFETCH(bool, opens);
        Setup s;
        // Ten fixed fields plus the type make the eleven that a reply needs to be accepted.
        const QString reply = QStringLiteral("8.00|1.00|c|d|问题|12345|张三|a@b|公告|j|") + type;
        s.fixture.platform().scriptNextReply("/sign/", {net_reply(reply)});
        s.login(QStringLiteral("demo01"), QStringLiteral("demo123"));
        QCOMPARE(s.opened, opens ? 1 : 0);
        // The figures are taken over before the account type is judged, so a merchant's balance is
        // set although nothing opens.
        QCOMPARE(app::accountDisplay().figures().balance,
                 QStringLiteral("8.00"));  // stays set even when refused
        QCOMPARE(app::accountDisplay().figures().realName, QStringLiteral("张三"));
        if (!opens) {
            QCOMPARE(ui::shownMessages().value(0).text, QStringLiteral("商户帐号禁止登录用户端"));
            // A refused merchant login must not be remembered.
            QVERIFY(storedLoginText(s.fixture.storeDir()).isEmpty());
        }
    }

    void noticeShownOnlyWhenNotEmpty() {
        Setup s;
        s.login(QStringLiteral("demo01"), QStringLiteral("demo123"));
        QVERIFY(ui::shownMessages().isEmpty());
        ui::clearShownMessages();
        // Setup cleared the notice, so the first login showed nothing; only this value changes for
        // the second one.
        app::session().loginNotice = QStringLiteral("通知");
        s.login(QStringLiteral("demo01"), QStringLiteral("demo123"));
        QCOMPARE(ui::shownMessages().size(), 1);
        QCOMPARE(ui::shownMessages()[0].caption, QStringLiteral("重要提示！"));
        QCOMPARE(ui::shownMessages()[0].text, QStringLiteral("通知"));
    }

    void rememberedLoginHoldsNoClearPassword() {
        Setup s;
        s.login(QStringLiteral("demo01"), QStringLiteral("demo123"));
        // Without a Secret Service the password is sealed in the store once the keyring said so.
        QTRY_VERIFY(!storedLoginText(s.fixture.storeDir()).isEmpty());
        const QString stored = storedLoginText(s.fixture.storeDir());
        QVERIFY(stored.startsWith(QStringLiteral("demo01|")));
        QVERIFY(!stored.contains(QStringLiteral("demo123")));
        QDirIterator files(s.fixture.storeDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("demo123"), qPrintable(f.fileName()));
            QCOMPARE(int(f.permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);
        }
        const account::RememberedLogin back = account::readRememberedLogin(s.fixture.storeDir());
        QVERIFY(back.fill);
        QCOMPARE(back.userName, QStringLiteral("demo01"));
        QCOMPARE(back.password, QStringLiteral("demo123"));
    }

    void prefillRules_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("password");
        // A record whose part after the bar is not sealed is used as it stands, so logins stored
        // in clear text still fill the boxes.
        QTest::newRow("clear-text record")
            << QStringLiteral("olduser|plainpass") << true << false << QStringLiteral("plainpass");
        // With no bar there is no password part: the boxes are neither filled nor cleared.
        QTest::newRow("without bar") << QStringLiteral("olduser") << false << false << QString();
        QTest::newRow("empty") << QString() << false << true << QString();
    }
    void prefillRules() {
        QFETCH(QString, record);
        QFETCH(bool, fill);
        QFETCH(bool, clear);
        QFETCH(QString, password);
        PlatformFixture f;
        f.fillSession();
        store::TableStore db;
        db.openDatabase(f.storeDir(), store::client::kDatabase);
        QString error;
        const auto& r = store::client::kRememberedLogin;
        // An empty record column means the field is absent, so that row covers a store without a
        // remembered login, not a stored empty text.
        if (record.isEmpty())
            db.deleteField(r.table, r.key, r.field, error);
        else
            db.writeText(r.table, r.key, r.field, record, error);
        const account::RememberedLogin back = account::readRememberedLogin(f.storeDir());
        QCOMPARE(back.fill, fill);
        QCOMPARE(back.clearBoxes, clear);
        QCOMPARE(back.password, password);
    }

private:
    static sim::Reply net_reply(const QString& text);
};

// The body must be GBK, as the client expects from the platform; in UTF-8 the Chinese account type
// would not be recognised.
sim::Reply LoginTest::net_reply(const QString& text) {
    sim::Reply r;
    r.body = sim::utf8ToGbk(text.toStdString());
    return r;
}

QTEST_MAIN(LoginTest)
#include "login_test.moc"
