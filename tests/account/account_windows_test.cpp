#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "account/account_maintenance.h"
#include "account/login_controller.h"
#include "account/registration.h"
#include "app/session.h"
#include "app/login_hooks.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "screenshots.h"
#include "account/change_password_window.h"
#include "account/login_window.h"
#include "ui/message_box.h"
#include "account/personal_info_window.h"
#include "account/register_window.h"
#include "account/security_settings_window.h"
#include "net/gbk.h"
#include "window_exchange.h"

using testsupport::gbkReply;
using testsupport::PlatformFixture;
using testsupport::settle;
using testsupport::shownTexts;

namespace {

// The stored details the windows start from. Some expected requests repeat these values as
// literals, so a change here has to be made there too.
const account::Profile kProfile{QStringLiteral("你喜欢的颜色？"), QStringLiteral("123456"),
                                QStringLiteral("张三"), QStringLiteral("a@b.c")};
}  // namespace

class AccountWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    // What recorder() received, in call order. One test object serves all tests, so init() clears
    // it.
    QList<std::pair<account::ProfileField, QString>> changes;

    account::ProfileChanged recorder() {
        return [this](account::ProfileField f, const QString& v) { changes.append({f, v}); };
    }

    struct Registering {
        account::RegisterWindow window;
        // Shared with the callback, which may run after this window is gone.
        std::shared_ptr<QStringList> copiedTo = std::make_shared<QStringList>();
        // Bound to the list in copiedTo, so it has to be declared after it. The reference goes
        // away with this object, while the list may live on.
        const QStringList& copied = *copiedTo;
        Registering() {
            new account::Registration(
                &window, app::platformAccess(),
                [copiedTo = copiedTo](const QString& u, const QString& p) {
                    *copiedTo = {u, p};
                },
                [] { return QStringLiteral("DISK1"); });
            window.show();
        }
        // The answer and the name carry spaces on purpose, so a sent request also shows the
        // cleaning. Entry 1 is the colour question, as the encoded problem value in the first test
        // shows, and the referrer stays empty.
        void fill(const QString& user, const QString& password) {
            window.userName->setText(user);
            window.password->setText(password);
            window.confirmation->setText(password);
            window.question->setCurrentIndex(1);
            window.answer->setText(QStringLiteral(" 红色 "));
            window.qq->setText(QStringLiteral("12345"));
            window.realName->setText(QStringLiteral("张 三"));
            window.alipay->setText(QStringLiteral("pay@x.cn"));
        }
    };

private Q_SLOTS:
    void init() {
        fixture = testsupport::startWindowTest();
        changes.clear();
    }
    void cleanup() {
        // Has to come before the fixture is dropped, or a request still running would lose the
        // platform it talks to.
        testsupport::waitForWork();
        fixture.reset();
    }

    void registerThenLogInWithTheCopiedCredentials() {
        Registering r;
        r.fill(QStringLiteral(" new user01 "), QStringLiteral("pw 1234"));
        // The simulated platform does not create accounts on "/ZC/" yet: its answer is scripted and the
        // account added on its side, as the real platform would.
        fixture->platform().scriptNextReply("/ZC/", gbkReply(QStringLiteral("注册成功")));
        r.window.submit->click();
        QVERIFY(!r.window.submit->isEnabled());
        settle();
        QCOMPARE(r.window.userName->text(), QStringLiteral("newuser01"));
        QCOMPARE(r.window.realName->text(), QStringLiteral("张三"));
        QCOMPARE(fixture->targets(QStringLiteral("/ZC/"), 82),
                 QStringList{
                     QStringLiteral("/ZC/username=newuser01&password=pw1234&password1=pw1234&QQ=12345&"
                                    "Fullname=%E5%BC%A0%E4%B8%89&account=pay@x.cn&Referee=&problem=%E4%BD%A0"
                                    "%E5%96%9C%E6%AC%A2%E7%9A%84%E9%A2%9C%E8%89%B2%EF%BC%9F&Answer=%E7%BA%A2"
                                    "%E8%89%B2&type=1&ypm=DISK1")});
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("注册成功")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);
        QCOMPARE(r.copied, (QStringList{QStringLiteral("newuser01"), QStringLiteral("pw1234")}));
        QCOMPARE(r.window.result(), int(QDialog::Accepted));
        QVERIFY(!r.window.isVisible());

        sim::User user;
        user.name = "newuser01";
        user.password = "pw1234";
        user.securityQuestion = "你喜欢的颜色？";
        fixture->platform().addUser(user);
        account::LoginWindow login;
        int opened = 0;
        new account::LoginController(&login, app::loginHooks([&] { ++opened; }));
        login.userNameEdit->setText(r.copied[0]);
        login.passwordEdit->setText(r.copied[1]);
        login.agreementBox->setChecked(true);
        login.loginButton->click();
        settle();
        QCOMPARE(opened, 1);
        QCOMPARE(app::session().userName, QStringLiteral("newuser01"));
    }

    // The account may be created after its window was closed: the request runs to its answer, which is
    // shown, and the credentials still reach the login window.
    void aRegistrationOutlivesItsWindow() {
        // Held by pointer so the window can be destroyed while its request is running.
        auto r = std::make_unique<Registering>();
        const std::shared_ptr<QStringList> copied = r->copiedTo;
        r->fill(QStringLiteral("newuser02"), QStringLiteral("pw1234"));
        sim::Reply late = gbkReply(QStringLiteral("注册成功"));
        // Keeps the answer back long enough to destroy the window after the request has arrived.
        late.delayMs = 400;
        fixture->platform().scriptNextReply("/ZC/", late);
        r->window.submit->click();
        // Runs the event loop until the platform has the request. Destroying the window earlier
        // could come before anything was sent, and the test would no longer cover an answer that
        // arrives late.
        QTRY_COMPARE(fixture->targets(QStringLiteral("/ZC/"), 82).size(), 1);
        r.reset();
        settle();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("注册成功")});
        QCOMPARE(*copied, (QStringList{QStringLiteral("newuser02"), QStringLiteral("pw1234")}));
    }

    // The QQ boxes take digits only: a typed "&" or "=" never reaches the request.
    void qqBoxesTakeDigitsOnly() {
        Registering r;
        QTest::keyClicks(r.window.qq, QStringLiteral("12a&3=45#"));
        QCOMPARE(r.window.qq->text(), QStringLiteral("12345"));
        account::PersonalInfoWindow w;
        QTest::keyClicks(w.qq, QStringLiteral("1234&q=56"));
        QCOMPARE(w.qq->text(), QStringLiteral("123456"));
    }

    void refusalIsWrittenBackAndSendsNothing() {
        Registering r;
        // Removing the space leaves abc, three characters where six are needed. The refusal
        // concerns the cleaned name, which is written back even though nothing is sent.
        r.fill(QStringLiteral("ab c"), QStringLiteral("pw 1234"));
        r.window.submit->click();
        QCOMPARE(r.window.userName->text(), QStringLiteral("abc"));
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("用户名长度必须大于6位。")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);
        QVERIFY(r.window.submit->isEnabled());
        // Gives a request sent by mistake time to arrive; without the wait the empty list would
        // prove little.
        settle();
        QVERIFY(fixture->targets(QStringLiteral("/ZC/")).isEmpty());
    }

    // A password the wire would cut is refused before "/ZC/" goes out; the boxes keep what was typed.
    void registrationRefusesAPasswordTheWireWouldCut() {
        Registering r;
        r.fill(QStringLiteral("newuser01"), QStringLiteral("pa&ss123"));
        r.window.submit->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("密码不能包含“&”：平台会在“&”处截断这一项")});
        QCOMPARE(r.window.password->text(), QStringLiteral("pa&ss123"));
        QVERIFY(r.window.submit->isEnabled());
        settle();
        QVERIFY(fixture->targets(QStringLiteral("/ZC/")).isEmpty());
        QVERIFY(r.copied.isEmpty());
    }

    void otherAnswersKeepTheFormOpen_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deadHost");
        QTest::newRow("name taken") << QStringLiteral("0|用户名已存在") << false;
        QTest::newRow("success with line break") << QStringLiteral("注册成功\r\n") << false;
        QTest::newRow("dead host: the reason") << QStringLiteral("请求失败：服务器拒绝连接") << true;
    }
    void otherAnswersKeepTheFormOpen() {
        QFETCH(QString, answer);
        QFETCH(bool, deadHost);
        if (deadHost)
            app::session().services[net::Service::Address82] = QStringLiteral("127.0.0.1:1");
        else
            fixture->platform().scriptNextReply("/ZC/", gbkReply(answer));
        Registering r;
        r.fill(QStringLiteral("newuser01"), QStringLiteral("pw1234"));
        r.window.submit->click();
        settle();
        QCOMPARE(shownTexts(), QStringList{ui::readReply(answer).text});  // without a status field
        QVERIFY(r.copied.isEmpty());
        QVERIFY(r.window.isVisible());
        QVERIFY(r.window.submit->isEnabled());
        QCOMPARE(r.window.userName->text(), QStringLiteral("newuser01"));
    }

    void wrongSecurityAnswerShowsThePlatformText() {
        account::SecuritySettingsWindow w;
        new account::SecuritySettings(&w, app::platformAccess(), kProfile, recorder());
        QCOMPARE(w.oldQuestion->count(), 1);
        QCOMPARE(w.oldQuestion->currentText(), kProfile.securityQuestion);
        QCOMPARE(w.newQuestion->count(), 4);
        QCOMPARE(w.focusWidget(), w.oldAnswer);
        w.oldAnswer->setText(QStringLiteral("\u3000绿色"));
        w.newQuestion->setCurrentIndex(3);
        w.newAnswer->setText(QStringLiteral("飞行 "));
        fixture->platform().scriptNextReply("/xg_aq/", gbkReply(QStringLiteral("0|安全答案错误")));
        w.save->click();
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/xg_aq/"), 82),
                 QStringList{QStringLiteral(
                     "/xg_aq/username=demo01&password=demo123&w=绿色&xt=你的梦想是什么？&w1=飞行")});
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("安全答案错误")});
        QVERIFY(changes.isEmpty());
        QCOMPARE(w.oldAnswer->text(), QStringLiteral("\u3000绿色"));
        QVERIFY(w.save->isEnabled());

        ui::clearShownMessages();
        fixture->platform().scriptNextReply("/xg_aq/", gbkReply(QStringLiteral("修改成功")));
        w.save->click();
        settle();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("修改成功")});
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0].first, account::ProfileField::SecurityQuestion);
        QCOMPARE(changes[0].second, QStringLiteral("你的梦想是什么？"));
        QCOMPARE(w.oldQuestion->count(), 1);
        QCOMPARE(w.oldQuestion->currentText(), QStringLiteral("你的梦想是什么？"));
        QCOMPARE(w.newQuestion->currentIndex(), 0);
        QVERIFY(w.oldAnswer->text().isEmpty());
        QVERIFY(w.newAnswer->text().isEmpty());
    }

    // An answer chosen at registration with "/" in it proves the account again, and a new one with "?",
    // "#" and "%" is stored as typed: the platform reads them as data.
    void answersGoOutAsTyped() {
        std::optional<sim::User> demo = fixture->platform().user("demo01");
        QVERIFY(demo);
        demo->securityAnswer = "2008/9";
        fixture->platform().addUser(*demo);
        account::SecuritySettingsWindow w;
        new account::SecuritySettings(&w, app::platformAccess(), kProfile, recorder());
        w.oldAnswer->setText(QStringLiteral("2008/9"));
        w.newQuestion->setCurrentIndex(0);
        w.newAnswer->setText(QStringLiteral("why?#1=50%"));
        w.save->click();
        settle();
        const auto sent = fixture->platform().requestsTo("/xg_aq/");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QByteArray::fromStdString(sent[0].target),
                 QByteArray("/xg_aq/username=demo01&password=demo123&w=2008/9&xt=") +
                     net::toGbk(QStringLiteral("你初中的老师叫什么？")) + QByteArray("&w1=why?#1=50%"));
        QVERIFY2(shownTexts().value(0).contains(QStringLiteral("成功")), qPrintable(shownTexts().value(0)));
        QCOMPARE(fixture->platform().user("demo01")->securityAnswer, std::string("why?#1=50%"));
    }

    // A form whose request got no answer says so, with the reason, instead of an empty box.
    void unansweredRequestSaysWhy() {
        account::SecuritySettingsWindow w;
        new account::SecuritySettings(&w, app::platformAccess(), kProfile, recorder());
        w.oldAnswer->setText(QStringLiteral("绿色"));
        w.newQuestion->setCurrentIndex(3);
        w.newAnswer->setText(QStringLiteral("飞行"));
        fixture->platform().setFault("/xg_aq/", sim::NoAnswer{});
        w.save->click();
        settle();
        const QStringList shown = shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("请求失败：")), qPrintable(shown[0]));
        QVERIFY(changes.isEmpty());
        QVERIFY(w.save->isEnabled());
    }

    void securityRefusalsSendNothing() {
        account::SecuritySettingsWindow w;
        new account::SecuritySettings(&w, app::platformAccess(), kProfile, recorder());
        w.oldAnswer->setText(QStringLiteral("\u3000 "));
        w.save->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("请输入旧的安全答案")});
        QVERIFY(w.save->isEnabled());
        settle();
        QVERIFY(fixture->targets(QStringLiteral("/xg_aq/")).isEmpty());
    }

    void passwordChangeKeepsTheButtonDisabledAfterSuccess_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("changed") << QStringLiteral("修改成功")
                                 << QStringLiteral("修改成功，请重新登录。否则软件不能正常使用！") << false;
        QTest::newRow("refused") << QStringLiteral("0|安全答案错误") << QStringLiteral("安全答案错误")
                                 << true;
    }
    void passwordChangeKeepsTheButtonDisabledAfterSuccess() {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(bool, enabledAfter);
        account::ChangePasswordWindow w;
        new account::ChangePassword(&w, app::platformAccess(), kProfile);
        QCOMPARE(w.question->currentText(), kProfile.securityQuestion);
        QCOMPARE(w.focusWidget(), w.answer);
        w.answer->setText(QStringLiteral("红色"));
        w.newPassword->setText(QStringLiteral(" newpass1"));
        w.confirmation->setText(QStringLiteral("newpass1\u3000"));
        fixture->platform().scriptNextReply("/xg_mm/", gbkReply(answer));
        w.save->click();
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/xg_mm/"), 82),
                 QStringList{QStringLiteral("/xg_mm/username=demo01&password=demo123&w=红色&p=newpass1")});
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(w.save->isEnabled(), enabledAfter);
        QCOMPARE(app::session().password, QStringLiteral("demo123"));
    }

    void personalInfoReportsTheAcceptedValues() {
        account::PersonalInfoWindow w;
        new account::PersonalInfo(&w, app::platformAccess(), kProfile, recorder());
        QCOMPARE(w.qq->text(), kProfile.contactQq);
        QCOMPARE(w.realName->text(), kProfile.realName);
        QCOMPARE(w.alipay->text(), kProfile.alipayAccount);
        QCOMPARE(w.focusWidget(), w.answer);
        w.answer->setText(QStringLiteral("\u3000红色"));
        w.qq->setText(QStringLiteral("7654321 "));
        fixture->platform().scriptNextReply("/xg_zl/", gbkReply(QStringLiteral("修改成功")));
        w.save->click();
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/xg_zl/"), 82),
                 QStringList{QStringLiteral(
                     "/xg_zl/username=demo01&password=demo123&w=红色&q=7654321&z=张三&f=a@b.c")});
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("修改成功")});
        QVERIFY(w.answer->text().isEmpty());
        QCOMPARE(changes.size(), 3);
        QCOMPARE(changes[0].second, QStringLiteral("7654321"));
        QCOMPARE(changes[1].first, account::ProfileField::RealName);
        QCOMPARE(changes[2].first, account::ProfileField::AlipayAccount);
        QVERIFY(w.save->isEnabled());
    }

    // What the wire cannot carry as typed is refused in the window: the message names the box and the
    // character, the text stays in its box, nothing reaches the platform, the account keeps what it had
    // and the login still works with the old password.
    void aValueTheWireCannotCarryIsRefusedInItsWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString cut = QStringLiteral("：平台会在“&”处截断这一项");
        QTest::newRow("new password with &") << "password" << "abcdef&gh" << "新密码不能包含“&”" + cut;
        QTest::newRow("new password with a space")
            << "password" << "new pass1" << "新密码不能包含空格：登录时会去掉密码中的空格，这样的密码将无法登录";
        QTest::newRow("Alipay with &") << "personal" << "a&b@example.com" << "支付宝不能包含“&”" + cut;
        QTest::newRow("new answer with = and &") << "security" << "ab=c&1" << "新答案不能包含“&”" + cut;
        QTest::newRow("new answer with a tab")
            << "security" << "ab\tc" << "新答案不能包含控制字符：控制字符无法原样发给平台";
    }
    void aValueTheWireCannotCarryIsRefusedInItsWindow() {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const std::optional<sim::User> before = fixture->platform().user("demo01");
        QVERIFY(before);
        QLineEdit* box = nullptr;
        QPushButton* save = nullptr;
        std::unique_ptr<QDialog> dialog;
        if (window == "password") {
            auto* w = new account::ChangePasswordWindow;
            new account::ChangePassword(w, app::platformAccess(), kProfile);
            w->answer->setText(QString::fromStdString(before->securityAnswer));
            w->newPassword->setText(typed);
            w->confirmation->setText(typed);
            box = w->newPassword;
            save = w->save;
            dialog.reset(w);
        } else if (window == "personal") {
            auto* w = new account::PersonalInfoWindow;
            new account::PersonalInfo(w, app::platformAccess(), kProfile, recorder());
            w->answer->setText(QString::fromStdString(before->securityAnswer));
            w->alipay->setText(typed);
            box = w->alipay;
            save = w->save;
            dialog.reset(w);
        } else {
            auto* w = new account::SecuritySettingsWindow;
            new account::SecuritySettings(w, app::platformAccess(), kProfile, recorder());
            w->oldAnswer->setText(QString::fromStdString(before->securityAnswer));
            w->newAnswer->setText(typed);
            box = w->newAnswer;
            save = w->save;
            dialog.reset(w);
        }
        dialog->show();
        save->click();
        settle();
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(box->text(), typed);
        QVERIFY(save->isEnabled());
        for (const char* path : {"/xg_mm/", "/xg_zl/", "/xg_aq/"})
            QVERIFY2(fixture->targets(QString::fromLatin1(path)).isEmpty(), path);
        QVERIFY(changes.isEmpty());
        const std::optional<sim::User> after = fixture->platform().user("demo01");
        QCOMPARE(after->password, before->password);
        QCOMPARE(after->alipayAccount, before->alipayAccount);
        QCOMPARE(after->securityAnswer, before->securityAnswer);

        account::LoginWindow login;
        int opened = 0;
        new account::LoginController(&login, app::loginHooks([&] { ++opened; }));
        login.userNameEdit->setText(QStringLiteral("demo01"));
        login.passwordEdit->setText(QString::fromStdString(before->password));
        login.agreementBox->setChecked(true);
        login.loginButton->click();
        settle();
        QCOMPARE(opened, 1);
    }

    // Compares no pixels: the test passes once the picture is saved.
    void registerWindowScreenshot() {
        Registering r;
        r.fill(QStringLiteral("newuser01"), QStringLiteral("pw1234"));
        QVERIFY(testsupport::saveScreenshot(&r.window, QStringLiteral("screenshot-register.png")));
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(AccountWindowsTest)
#include "account_windows_test.moc"
