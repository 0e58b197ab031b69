#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "account/login_window.h"
#include "app/main_window.h"
#include "finance/record_pages.h"
#include "send/send_panel.h"
#include "ui/widgets.h"

// Reaching the controls from the keyboard: Tab follows the reading order, Enter does what the box is for,
// one-line boxes stay on one line.
namespace {

// The controls Tab reaches inside `root`, in Tab order, starting at its first control.
QList<QWidget*> tabOrder(QWidget* root) {
    QList<QWidget*> order;
    auto reachable = [root](QWidget* w) {
        return w != root && root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
               w->isVisibleTo(root) && w->isEnabled() && !w->focusProxy();
    };
    QWidget* start = root->nextInFocusChain();
    while (start != root && !reachable(start)) start = start->nextInFocusChain();
    if (start == root) return order;
    QWidget* w = start;
    do {
        if (reachable(w) && !order.contains(w)) order.append(w);
        w = w->nextInFocusChain();
    } while (w != start && order.size() < 500);
    return order;
}

// Whether `b` comes after `a` when reading: further down, or on the same row further right.
bool readsAfter(const QWidget* a, const QWidget* b, const QWidget* root) {
    const QRect ra(a->mapTo(root, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(root, QPoint(0, 0)), b->size());
    const bool sameRow = ra.top() < rb.bottom() && rb.top() < ra.bottom();
    return sameRow ? rb.left() > ra.left() : rb.top() >= ra.bottom() - 2;
}

QString describe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabFollowsTheReadingOrderOnEveryPanel() {
        app::MainWindow window(QStringLiteral("岚鹊"));
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const app::PageStripTabs& tab = window.pageTab;
        const QList<std::pair<QWidget*, QWidget*>> panels{{tab.receive, window.channel1},
                                                          {tab.receive, window.channel2},
                                                          {tab.receive, window.channel3},
                                                          {tab.send, window.sendPanel},
                                                          {tab.smsRecords, window.smsRecords}};
        for (const auto& [page, panel] : panels) {
            window.pages->setCurrentWidget(page);
            if (panel == window.channel2) window.channels->setCurrentWidget(window.channelTab.channel2);
            if (panel == window.channel3) window.channels->setCurrentWidget(window.channelTab.channel3);
            if (panel == window.channel1) window.channels->setCurrentWidget(window.channelTab.channel1);
            QVERIFY(QTest::qWaitFor([panel = panel] { return panel->isVisible(); }));
            const QList<QWidget*> order = tabOrder(panel);
            QVERIFY2(order.size() >= 5, qPrintable(panel->objectName()));
            for (int i = 1; i < order.size(); ++i)
                QVERIFY2(readsAfter(order[i - 1], order[i], panel),
                         qPrintable(panel->objectName() + QStringLiteral(": ") + describe(order[i - 1]) +
                                    QStringLiteral(" → ") + describe(order[i])));
        }
        const QList<QWidget*> order = tabOrder(window.channel1);
        window.pages->setCurrentWidget(window.pageTab.receive);
        window.channels->setCurrentWidget(window.channelTab.channel1);
        const QList<QWidget*> channel1 = tabOrder(window.channel1);
        QCOMPARE(channel1.indexOf(window.channel1->specifiedNumber),
                 channel1.indexOf(window.channel1->acquireButton) + 1);
        QVERIFY(channel1.indexOf(window.channel1->releaseAll) < channel1.indexOf(window.channel1->blacklistAll));
        QVERIFY(channel1.indexOf(window.channel1->releaseAll) >= 0);
        Q_UNUSED(order);
    }

    void enterRunsTheSearchOnChannels2And3() {
        receive::Channel2Panel channel2;
        receive::Channel3Panel channel3;
        for (receive::Channel23Panel* panel :
             {static_cast<receive::Channel23Panel*>(&channel2), static_cast<receive::Channel23Panel*>(&channel3)}) {
            QSignalSpy searched(panel->searchButton, &QPushButton::clicked);
            panel->searchBox->setText(QStringLiteral("抖音"));
            QTest::keyClick(panel->searchBox, Qt::Key_Return);
            QCOMPARE(searched.size(), 1);
            panel->searchButton->setEnabled(false);  // a search running: Enter starts no second one
            QTest::keyClick(panel->searchBox, Qt::Key_Enter);
            QCOMPARE(searched.size(), 1);
        }
    }

    void loginWindowTabsToTheAgreementBeforeTheLoginAndEnterLogsIn() {
        account::LoginWindow login;
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        const QList<QWidget*> order = tabOrder(&login);
        QVERIFY(order.indexOf(login.agreementBox) >= 0);
        QCOMPARE(order.indexOf(login.loginButton), order.indexOf(login.agreementBox) + 2);  // the link between
        QCOMPARE(order.first(), login.userNameEdit);

        login.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        // Keys go to the focused control, as they do when typed.
        auto press = [](QWidget* w, Qt::Key key) {
            w->setFocus();
            QTest::keyClick(w, key);
        };
        QSignalSpy loggedIn(login.loginButton, &QPushButton::clicked);
        press(login.userNameEdit, Qt::Key_Return);
        press(login.passwordEdit, Qt::Key_Return);
        press(login.agreementBox, Qt::Key_Enter);
        press(login.lineCombo, Qt::Key_Return);
        QCOMPARE(loggedIn.size(), 4);
        // A focused button of its own keeps Enter: 注册账号 does not log in.
        press(login.registerButton, Qt::Key_Return);
        QCOMPARE(loggedIn.size(), 4);
        login.setStartupBusy(QStringLiteral("连接中"));
        login.setStartupBusy(QString());
        login.loginButton->setEnabled(false);  // a login running: Enter starts no second one
        press(login.userNameEdit, Qt::Key_Return);
        QCOMPARE(loggedIn.size(), 4);
    }

    void oneLineBoxesDropLineBreaks_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        QTest::newRow("LF") << QStringLiteral("您好\n世界") << QStringLiteral("您好世界");
        QTest::newRow("CR LF at the end") << QStringLiteral("验证码1234\r\n") << QStringLiteral("验证码1234");
        QTest::newRow("several") << QStringLiteral("\na\r\nb\rc\n") << QStringLiteral("abc");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("ab");
        QTest::newRow("plain text untouched") << QStringLiteral("a b%0A") << QStringLiteral("a b%0A");
    }
    void oneLineBoxesDropLineBreaks() {
        QFETCH(QString, given);
        QFETCH(QString, kept);
        sending::SendPanel panel;
        panel.content->setText(given);
        QCOMPARE(panel.content->text(), kept);
        // Pasted in the middle of a text: the cursor stays after the pasted part.
        panel.content->setText(QStringLiteral("前后"));
        panel.content->setCursorPosition(1);
        panel.content->insert(given);
        QCOMPARE(panel.content->text(), QStringLiteral("前") + kept + QStringLiteral("后"));
        QCOMPARE(panel.content->cursorPosition(), 1 + kept.size());
        account::LoginWindow login;
        login.userNameEdit->setText(given);
        QCOMPARE(login.userNameEdit->text(), kept);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
