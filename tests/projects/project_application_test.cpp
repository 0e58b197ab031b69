#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "app/session.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "projects/project_application.h"
#include "projects/add_project_window.h"
#include "ui/message_box.h"
#include "window_exchange.h"

using testsupport::gbkReply;
using testsupport::PlatformFixture;
using testsupport::settle;
using testsupport::shownTexts;

class ProjectApplicationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    std::unique_ptr<projects::AddProjectWindow> window;

    // Both fields pass the checks made before sending: neither is empty, and the template has both
    // 【 and 】. A click after this reaches the name check.
    void fillReceiveForm() {
        window->receiveName->setPlainText(QStringLiteral("砾栈科技-登录"));
        window->receiveTemplate->setPlainText(
            QStringLiteral("【砾栈科技】您的验证码为：8899（10分钟内有效），助您一臂之力。"));
    }

private Q_SLOTS:
    void init() {
        fixture = testsupport::startWindowTest();
        window = std::make_unique<projects::AddProjectWindow>();
        new projects::ProjectApplication(window.get(), app::platformAccess());
    }
    void cleanup() {
        testsupport::waitForWork();
        window.reset();
        fixture.reset();
    }

    void opensOnTheReceiveFormAndTheRadiosSwitch() {
        QCOMPARE(window->windowTitle(), QStringLiteral("添加项目"));
        // The space at the end is part of the tab text.
        QCOMPARE(window->forms->tabText(1), QStringLiteral("发码短信 "));
        QVERIFY(window->receiveChoice->isChecked());
        QCOMPARE(window->forms->currentIndex(), 0);
        QVERIFY(window->receiveName->toPlainText().isEmpty());
        window->sendChoice->click();
        QCOMPARE(window->forms->currentIndex(), 1);
        window->receiveChoice->click();
        QCOMPARE(window->forms->currentIndex(), 0);
    }

    // The examples are hints only: a press on 确定 without typing asks for the fields and applies for
    // nothing.
    void theExamplesAreHintsThatAreNeverSubmitted() {
        QCOMPARE(window->receiveName->placeholderText(), QStringLiteral("砾栈科技-登录"));
        QVERIFY(window->receiveTemplate->placeholderText().startsWith(QStringLiteral("【砾栈科技】")));
        QVERIFY(window->receiveTemplate->toPlainText().isEmpty());
        window->receiveApply->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("请输入项目名称")});
        window->receiveName->setPlainText(QStringLiteral("新项目"));
        window->receiveApply->click();
        // shownTexts() gathers the messages of the whole test, so the first one appears again. The
        // name is checked before the template, one message per click.
        QCOMPARE(shownTexts(), (QStringList{QStringLiteral("请输入项目名称"), QStringLiteral("请输入短信模板")}));
        // Without this wait, a request sent late would go unnoticed and the two checks below would
        // pass for the wrong reason.
        settle();
        QVERIFY(fixture->platform().requestsTo("/sq_xmmccfpd/").empty());
        QVERIFY(fixture->platform().requestsTo("/sq_dx/").empty());
    }

    void anExistingNameStopsBeforeTheApplication() {
        fillReceiveForm();
        // The part before the bar decides: 0 means the name is taken and ends the process, 1 lets
        // the application go out. The part after it is the text shown.
        fixture->platform().scriptNextReply("/sq_xmmccfpd/", gbkReply(QStringLiteral("0|项目已经存在")));
        window->receiveApply->click();
        // Checked before settle(), while the request is still under way. The disabled button keeps
        // a second click from sending the application twice.
        QVERIFY(!window->receiveApply->isEnabled());
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/sq_xmmccfpd/"), 283).size(), 1);
        QVERIFY(fixture->targets(QStringLiteral("/sq_dx/")).isEmpty());
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("项目已经存在")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Warning);
        QVERIFY(window->receiveApply->isEnabled());
    }

    void blankLinesAreCleanedWrittenBackAndSent() {
        window->receiveName->setPlainText(QStringLiteral("\n新项目\n\n  \n-登录"));
        window->receiveTemplate->setPlainText(QStringLiteral("【新】码1234"));
        fixture->platform().scriptNextReply("/sq_xmmccfpd/", gbkReply(QStringLiteral("1|可以申请")));
        fixture->platform().scriptNextReply("/sq_dx/", gbkReply(QStringLiteral("申请成功")));
        window->receiveApply->click();
        // Empty lines and lines of spaces are removed, and the box shows the cleaned name right
        // after the click, before any reply arrives.
        QCOMPARE(window->receiveName->toPlainText(), QStringLiteral("新项目\n-登录"));
        settle();
        // The name is sent as UTF-8 with each byte percent-encoded, even the dash as %2D. The line
        // break is a single \n in the box but goes out as %0D%0A. The replies, in contrast, are
        // GBK.
        const QString name = QStringLiteral("%E6%96%B0%E9%A1%B9%E7%9B%AE%0D%0A%2D%E7%99%BB%E5%BD%95");
        const QString smsTemplate = QStringLiteral("%E3%80%90%E6%96%B0%E3%80%91%E7%A0%81%31%32%33%34");
        // l=1 marks a receive project with its template in dx; the send form uses l=2 and hm.
        QCOMPARE(fixture->targets(QStringLiteral("/sq_dx/"), 83),
                 QStringList{QStringLiteral("/sq_dx/username=demo01&password=demo123&m=") + name +
                             QStringLiteral("&dx=") + smsTemplate + QStringLiteral("&l=1")});
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("申请成功，大概15-30秒内平台自动完成审核！")});
    }

    void aTemplateWithoutClosingBracketSendsNothing() {
        window->receiveName->setPlainText(QStringLiteral("砾栈科技-登录"));
        window->receiveTemplate->setPlainText(QStringLiteral("【砾栈科技 您的验证码"));
        window->receiveApply->click();
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("短信模板申请格式不正确。缺少 【 或 】 。可以看下面详细说明。")});
        QCOMPARE(ui::shownMessages()[0].icon, ui::MsgIcon::Question);
        // No settle() is needed for this: the format check fails before anything is sent, so the
        // button is usable at once.
        QVERIFY(window->receiveApply->isEnabled());
        settle();
        QVERIFY(fixture->platform().requestsTo("/sq_xmmccfpd/").empty());
    }

    void aDeadHostShowsOnlyTheSuffixAndTheButtonComesBack() {
        app::session().services[net::Service::Address283] = QStringLiteral("127.0.0.1:1");
        app::session().services[net::Service::Address83] = QStringLiteral("127.0.0.1:1");
        window = std::make_unique<projects::AddProjectWindow>();
        new projects::ProjectApplication(window.get(), app::platformAccess());
        fillReceiveForm();
        window->receiveApply->click();
        settle();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("，大概15-30秒内平台自动完成审核！")});
        QVERIFY(window->receiveApply->isEnabled());
    }

    void sendNumbersGoAsTyped() {
        window->sendName->setText(QStringLiteral("通知-发送"));
        window->sendNumbers->setText(QStringLiteral("10690001#10690002"));
        fixture->platform().scriptNextReply("/sq_dx/", gbkReply(QStringLiteral("申请成功")));
        window->sendApply->click();
        settle();
        // The # between the numbers is encoded as %23; a bare one would begin the fragment of the
        // URL and cut off the rest.
        QCOMPARE(fixture->targets(QStringLiteral("/sq_dx/"), 83),
                 QStringList{
                     QStringLiteral("/sq_dx/username=demo01&password=demo123&m=%E9%80%9A%E7%9F%A5%2D%E5%8F%91"
                                    "%E9%80%81&hm=%31%30%36%39%30%30%30%31%23%31%30%36%39%30%30%30%32&l=2")});
        // The reply is shown as it came. The ending about the waiting time belongs to receive
        // projects.
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("申请成功")});
        QVERIFY(window->sendApply->isEnabled());
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(ProjectApplicationTest)
#include "project_application_test.moc"
