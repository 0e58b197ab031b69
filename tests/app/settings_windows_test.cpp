#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include "client_session.h"
#include "ui/link_label.h"
#include "app/main_window.h"

// One settings window of each kind at a time: opening it again while it is open raises the open one and
// opens no second window over it. Every menu item and link that opens such a window is a row.
class SettingsWindowsTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    app::MainWindow* w = nullptr;

    static QList<QDialog*> openDialogs(const char* className) {
        QList<QDialog*> open;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->inherits(className)) open.append(qobject_cast<QDialog*>(top));
        return open;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(client.start());
        client.open();
        w = client.window;
        app::mainWindowController()->stopBackground();
    }
    void cleanup() { client.stop(); }

    void aSecondOpenRaisesTheFirst_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("className");
        QTest::newRow("短信提取格式") << "extractionRules" << "receive::ExtractionSettingsWindow";
        QTest::newRow("修改密码") << "changePassword" << "account::ChangePasswordWindow";
        QTest::newRow("修改个人信息") << "personalInfo" << "account::PersonalInfoWindow";
        QTest::newRow("修改安全信息") << "securityInfo" << "account::SecuritySettingsWindow";
        QTest::newRow("消费保护") << "spendingGuard" << "renting::SpendingGuardWindow";
        QTest::newRow("充值入口") << "recharge" << "finance::RechargeWindow";
        QTest::newRow("提现处理") << "withdraw" << "finance::WithdrawWindow";
        QTest::newRow("邀请链接") << "inviteLink" << "finance::InviteLinkWindow";
        QTest::newRow("项目申请") << "projectApplication" << "projects::AddProjectWindow";
    }
    void aSecondOpenRaisesTheFirst() {
        QFETCH(QString, item);
        QFETCH(QString, className);
        const app::MainMenus& m = w->menus;
        const QHash<QString, std::function<void()>> open{
            {"extractionRules", [&] { m.settings.extractionRules->trigger(); }},
            {"changePassword", [&] { m.settings.changePassword->trigger(); }},
            {"personalInfo", [&] { m.settings.personalInfo->trigger(); }},
            {"securityInfo", [&] { m.settings.securityInfo->trigger(); }},
            {"spendingGuard", [&] { m.settings.spendingGuard->trigger(); }},
            {"recharge", [&] { m.recharge.recharge->trigger(); }},
            {"withdraw", [&] { m.withdrawal.withdraw->trigger(); }},
            {"inviteLink", [&] { m.invite.inviteLink->trigger(); }},
            {"projectApplication", [&] { w->receiveLinks.projectApplication->activate(); }},
        };
        const QByteArray name = className.toLatin1();
        int seenOpen = -1;
        bool secondReturned = false;
        QPointer<QDialog> first;
        QTimer::singleShot(0, [&] {
            const QList<QDialog*> dialogs = openDialogs(name.constData());
            if (dialogs.size() != 1) return;
            first = dialogs.first();
            open[item]();  // the window is open: this must come back at once
            secondReturned = true;
            seenOpen = int(openDialogs(name.constData()).size());
            if (first) first->reject();
        });
        open[item]();
        QVERIFY2(secondReturned, qPrintable(className));
        QCOMPARE(seenOpen, 1);
        QVERIFY(!first);  // the window went when it was closed
        // Closed, it opens again.
        bool reopened = false;
        QTimer::singleShot(0, [&] {
            const QList<QDialog*> dialogs = openDialogs(name.constData());
            reopened = dialogs.size() == 1;
            for (QDialog* d : dialogs) d->reject();
        });
        open[item]();
        QVERIFY(reopened);
    }
};

QTEST_MAIN(SettingsWindowsTest)
#include "settings_windows_test.moc"
