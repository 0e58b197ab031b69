#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "channel1_harness.h"
#include "kernel/tasks.h"
#include "renting/panel_set.h"
#include "receive/code_alerts.h"
#include "receive/list_actions.h"
#include "renting/closing.h"
#include "renting/closing_tally.h"
#include "sim/platform.h"

namespace col = receive::rentalColumn;

// The channel-1 list actions: the pop-up menu, copies, giving numbers back, and the close path.
Q_DECLARE_METATYPE(renting::GiveBackOutcome)

class ListActionsTest : public QObject {
    Q_OBJECT
    Channel1Harness h;

    receive::ListActions* actions() const { return h.controller->listActions(); }
    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }
    void addRow(const QString& number, const QString& project, const QString& code = {},
                const QString& sms = {}) {
        QStringList cells(11);
        cells[col::kIndex] = QString::number(h.rows()->rowCount() + 1);
        cells[col::kNumber] = number;
        cells[col::kCode] = code;
        cells[col::kStatus] = QStringLiteral("短信已达到");
        cells[col::kSms] = sms;
        cells[col::kProject] = project;
        h.rows()->appendRow(cells);
    }
    void select(int row) { h.panel()->numbers->setCurrentIndex(h.rows()->index(row, 1)); }
    void trigger(const QString& caption) {
        QAction* a = actions()->menu()->findChild<QAction*>(caption);
        QVERIFY2(a, qPrintable(caption));
        a->trigger();
        QVERIFY(testsupport::waitForWork());
    }
    // The close path's give-back of channel 1, run to its end; the tally it counted in.
    std::shared_ptr<renting::ClosingTally> giveBackForClosing(
        std::shared_ptr<renting::ClosingTally> tally = std::make_shared<renting::ClosingTally>()) {
        kernel::Tasks closing(h.window);
        closing.start(renting::givePanelBackForClosing(QPointer<QObject>(h.controller), h.controller, tally));
        testsupport::waitForWork();
        return tally;
    }

private Q_SLOTS:
    void init() { QVERIFY(h.setUp()); }
    void cleanup() { h.tearDown(); }

    // A give-back whose answer comes after the poller rented a new number onto its row leaves the row
    // alone: the new number is still rented and stays listed and watched.
    void aGiveBackLeavesARowThatNowHoldsANewNumber_data() {
        QTest::addColumn<renting::GiveBackOutcome>("outcome");
        QTest::newRow("answered") << renting::GiveBackOutcome::Answered;
        QTest::newRow("unanswered") << renting::GiveBackOutcome::NoAnswer;
    }
    void aGiveBackLeavesARowThatNowHoldsANewNumber() {
        QFETCH(renting::GiveBackOutcome, outcome);
        receive::RentalList list;
        receive::Rental rented;
        rented.number = QStringLiteral("13800000001");
        rented.projectRef = QStringLiteral("1001");
        const quint64 key = list.add(rented);
        const receive::Rental givenBack = *list.find(key);
        list.update(key, [](receive::Rental& r) { r.number = QStringLiteral("13800000002"); });
        receive::settleGiveBack(list, givenBack, outcome);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.at(0).number, QStringLiteral("13800000002"));
        QVERIFY(list.at(0).state != receive::RentalState::ReleaseFailed);
        // The number the row holds now is settled as usual.
        receive::settleGiveBack(list, *list.find(key), outcome);
        QCOMPARE(list.count(), outcome == renting::GiveBackOutcome::Answered ? 0 : 1);
    }

    void menuHasItsSevenItems() {
        QCOMPARE(actions()->menu()->title(), QStringLiteral("取号功能"));
        QStringList captions;
        QStringList shown;
        for (QAction* a : actions()->menu()->actions()) {
            captions << a->objectName();
            shown << a->text();
        }
        QCOMPARE(captions,
                 (QStringList{"复制选中手机号码(A)", "复制选中验证码(B)", "复制全部手机号码(D)",
                              "复制选中短信内容(C)", "再次使用选中号码", "释放选中号码", "拉黑选中号码"}));
        // The letters are mnemonics: the item reads the same and its letter picks it.
        QCOMPARE(shown.mid(0, 4), (QStringList{"复制选中手机号码(&A)", "复制选中验证码(&B)", "复制全部手机号码(&D)",
                                               "复制选中短信内容(&C)"}));
    }

    // The limit is exclusive: 1001 opens the menu, 1000 does not. The placeholder carries no
    // project number and counts as no favourite.
    void menuNeedsAFavouriteAbove1000_data() {
        QTest::addColumn<QString>("favourite");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1001") << "[1001]项目" << true;
        QTest::newRow("1000") << "[1000]项目" << false;
        QTest::newRow("placeholder") << "您未收藏任何项目" << false;
    }
    void menuNeedsAFavouriteAbove1000() {
        QFETCH(QString, favourite);
        QFETCH(bool, shown);
        h.chooseFavourite(favourite);
        addRow("13800000001", "1001", "4321");
        select(0);
        QCOMPARE(actions()->popupAt(QPoint(10, 10)), shown);
        actions()->menu()->hide();
        // The same condition guards the action itself, not just the pop-up. A known text goes on
        // the clipboard first, so that a copy that did nothing can be recognised.
        clipboard()->setText(QStringLiteral("之前"));
        trigger(QStringLiteral("复制选中验证码(B)"));
        QCOMPARE(clipboard()->text(), shown ? QStringLiteral("4321") : QStringLiteral("之前"));
    }

    void copiesTakeTheSelectedRow() {
        addRow("13800000001", "1001", "1111", "短信一");
        addRow("13800000002", "1001", "2222", "短信二");
        select(1);
        trigger(QStringLiteral("复制选中手机号码(A)"));
        QCOMPARE(clipboard()->text(), QStringLiteral("13800000002"));
        trigger(QStringLiteral("复制选中短信内容(C)"));
        QCOMPARE(clipboard()->text(), QStringLiteral("短信二"));
        h.panel()->numbers->clearSelection();
        trigger(QStringLiteral("复制选中验证码(B)"));
        // No row: the clipboard keeps what it held, and the status bar says why.
        QCOMPARE(clipboard()->text(), QStringLiteral("短信二"));
        QCOMPARE(h.window->statusBar()->currentMessage(), QStringLiteral("没有可复制的验证码，剪贴板未改动"));
        // A row without a code: the same.
        select(0);
        h.window->statusBar()->clearMessage();
        addRow("13800000003", "1001", "", "");
        select(2);
        trigger(QStringLiteral("复制选中验证码(B)"));
        QCOMPARE(clipboard()->text(), QStringLiteral("短信二"));
        QCOMPARE(h.window->statusBar()->currentMessage(), QStringLiteral("没有可复制的验证码，剪贴板未改动"));
    }

    void copyAllSkipsEmptyNumbers() {
        clipboard()->setText(QStringLiteral("之前"));
        trigger(QStringLiteral("复制全部手机号码(D)"));
        QCOMPARE(clipboard()->text(), QStringLiteral("之前"));  // empty list: left alone
        addRow("A", "1001");
        addRow("", "1001");
        addRow("B", "1001");
        trigger(QStringLiteral("复制全部手机号码(D)"));
        // Each number is followed by a line break, the last one included, and the row without a
        // number adds no blank line.
        QCOMPARE(clipboard()->text(), QStringLiteral("A\r\nB\r\n"));
    }

    void giveBackSelected_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("yes");
        QTest::newRow("release, yes") << "释放选中号码"
                                      << "释放号码"
                                      << "/yh_sf/" << true;
        QTest::newRow("blacklist, yes") << "拉黑选中号码"
                                        << "拉黑号码"
                                        << "/yh_lh/" << true;
        QTest::newRow("blacklist, no") << "拉黑选中号码"
                                       << "拉黑号码"
                                       << "/yh_lh/" << false;
    }
    void giveBackSelected() {
        QFETCH(QString, item);
        QFETCH(QString, question);
        QFETCH(QString, path);
        QFETCH(bool, yes);
        addRow("13800000001", "1002");
        addRow("13800000002", "1003");
        select(1);
        ui::queueAnswer(yes ? ui::MsgAnswer::Yes : ui::MsgAnswer::No);
        trigger(item);
        QCOMPARE(h.messages(), QStringList{question});
        QCOMPARE(ui::shownMessages()[0].buttons, ui::MsgButtons::YesNo);
        QCOMPARE(ui::shownMessages()[0].about, QStringLiteral("号码 13800000002"));
        const QStringList sent = h.fixture->targets(path);
        QCOMPARE(sent.size(), yes ? 1 : 0);
        // The platform refuses (never rented there): the row goes all the same.
        if (yes) QVERIFY(sent[0].endsWith("&id=1003&phone=13800000002"));
        QCOMPARE(h.rows()->rowCount(), yes ? 1 : 2);
        QCOMPARE(h.rows()->cell(0, col::kNumber), QStringLiteral("13800000001"));
    }

    // The request runs off the GUI thread: the window keeps handling events, with the panel's actions
    // disabled until the answer is in.
    void releasingTheSelectedRowKeepsTheWindowAlive() {
        addRow("13800000001", "1002");
        select(0);
        // The answer is held back for 150 ms. With a tick every 5 ms there is room for about 30,
        // so asking for more than 3 proves that events were handled and still allows for a slow
        // machine.
        h.platform().setFault("/yh_sf/", sim::Delay{150});
        bool sawDisabled = false;
        int ticks = 0;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            ++ticks;
            // Remembers a single sighting, because the button is enabled again by the time the
            // checks run.
            sawDisabled = sawDisabled || !h.panel()->acquireButton->isEnabled();
        });
        sampler.start(5);
        ui::queueAnswer(ui::MsgAnswer::Yes);
        trigger(QStringLiteral("释放选中号码"));
        sampler.stop();
        QVERIFY(ticks > 3);
        QVERIFY(sawDisabled);
        QVERIFY(h.controlsEnabled());
        QCOMPARE(h.rows()->rowCount(), 0);
    }

    // Triggering a disabled QAction does nothing, so no question is asked and the row remains.
    void reuseItemIsShownDisabledAndDoesNothing() {
        addRow("13800000001", "1002");
        select(0);
        QAction* reuse = actions()->menu()->findChild<QAction*>(QStringLiteral("再次使用选中号码"));
        QVERIFY(reuse);
        QVERIFY(!reuse->isEnabled());
        trigger(QStringLiteral("再次使用选中号码"));
        QVERIFY(h.messages().isEmpty());
        QCOMPARE(h.rows()->rowCount(), 1);
    }

    // Unlike blacklisting, releasing everything asks no question. Requests go out in row order,
    // each with the project of its own row: 1002 for the first, 1003 for the second.
    void releaseAllButtonSendsOnePerRow() {
        addRow("13800000001", "1002");
        addRow("13800000002", "1003");
        QTest::mouseClick(h.panel()->releaseAll, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        const QStringList sent = h.fixture->targets("/yh_sf/");
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].endsWith("&id=1002&phone=13800000001"));
        QVERIFY(sent[1].endsWith("&id=1003&phone=13800000002"));
        QCOMPARE(h.rows()->rowCount(), 0);
        QVERIFY(h.messages().isEmpty());
        QVERIFY(h.controlsEnabled());
    }

    // Numbers still waiting for their SMS are paid for: release-all says how many before it gives them
    // back; with none waiting it asks nothing (releaseAllButtonSendsOnePerRow).
    void releaseAllAsksWhileNumbersWait_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void releaseAllAsksWhileNumbersWait() {
        QFETCH(bool, yes);
        h.rent(2);  // renting gives the list back first: the row with its SMS comes after
        addRow("13800000009", "1001", "4321", "验证码4321");  // its SMS came: not counted
        QCOMPARE(h.rows()->rowCount(), 3);
        ui::clearShownMessages();
        ui::queueAnswer(yes ? ui::MsgAnswer::Yes : ui::MsgAnswer::No);
        QTest::mouseClick(h.panel()->releaseAll, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(h.messages(), QStringList{QStringLiteral("列表中还有2个号码尚未收到短信，确定全部释放？")});
        QCOMPARE(ui::shownMessages()[0].buttons, ui::MsgButtons::YesNo);
        QCOMPARE(ui::shownMessages()[0].about, QStringLiteral("通道1号码列表"));
        QCOMPARE(h.fixture->targets("/yh_sf/").size(), yes ? 3 : 0);
        QCOMPARE(h.rows()->rowCount(), yes ? 0 : 3);
        QVERIFY(h.controlsEnabled());
    }

    void blacklistAllAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void blacklistAllAsksFirst() {
        QFETCH(bool, yes);
        h.rent(2);
        const QStringList phones = h.rows()->columnTexts(col::kNumber);
        ui::queueAnswer(yes ? ui::MsgAnswer::Yes : ui::MsgAnswer::No);
        QTest::mouseClick(h.panel()->blacklistAll, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        // The question names what the button does: the whole list, not the selected row.
        QCOMPARE(h.messages(), QStringList{QStringLiteral("拉黑列表中全部2个号码？")});
        QCOMPARE(ui::shownMessages()[0].buttons, ui::MsgButtons::YesNo);
        QCOMPARE(h.fixture->targets("/yh_lh/").size(), yes ? 2 : 0);
        QCOMPARE(h.rows()->rowCount(), yes ? 0 : 2);
        if (yes) {
            const auto black = h.platform().blacklist("demo01", 1001);
            for (const QString& p : phones) QVERIFY(black.count(p.toStdString()));
            QVERIFY(h.platform().rentals().empty());
        }
        QVERIFY(h.controlsEnabled());
    }

    // The close path: every listed number is given back once, the list ends empty, and the window kept
    // handling events meanwhile.
    void releaseAllNowOnClose() {
        h.rent(3);
        const QStringList phones = h.rows()->columnTexts(col::kNumber);
        // Drops the requests made so far, so the counts below cover the give-back alone.
        h.platform().clearRequests();
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(1);
        // The delay gives the 1 ms ticker time to run; a give-back that blocked the event loop
        // would leave ticks near 0.
        h.platform().setFault("/yh_sf/", sim::Delay{60});
        giveBackForClosing();
        ticker.stop();
        QCOMPARE(h.fixture->targets("/yh_sf/").size(), 3);
        // The total of 3 could hide one number sent twice and another left out, so each is counted
        // separately.
        for (const QString& p : phones) QCOMPARE(h.targetsFor("/yh_sf/", p).size(), 1);
        QCOMPARE(h.rows()->rowCount(), 0);
        QVERIFY(h.platform().rentals().empty());
        QVERIFY(ticks > 3);
        QVERIFY(h.panel()->progressText->text().isEmpty());
    }

    // A give-back that got no answer keeps its row as "释放失败" (the number may still be rented); the
    // next release-all gives it back and removes it. An answer of any kind removes the row.
    void unansweredReleaseKeepsItsRowUntilAnswered_data() {
        QTest::addColumn<int>("fault");  // 0 no answer, 1 time-out
        QTest::newRow("no answer") << 0;
        QTest::newRow("time-out") << 1;
    }
    void unansweredReleaseKeepsItsRowUntilAnswered() {
        QFETCH(int, fault);
        h.rent(2);
        const QStringList phones = h.rows()->columnTexts(col::kNumber);
        QCOMPARE(phones.size(), 2);
        if (fault == 0)
            h.platform().setFault("/yh_sf/", sim::NoAnswer{}, 1);
        else
            h.platform().setFault("/yh_sf/", sim::Delay{16000}, 1);
        QCOMPARE(giveBackForClosing()->unanswered, 1);
        QCOMPARE(h.rows()->rowCount(), 1);
        // Closing gives the numbers back side by side: whichever request reached the platform first met
        // the fault, and its row stays.
        const QString kept = h.rows()->cell(0, col::kNumber);
        QVERIFY2(phones.contains(kept), qPrintable(kept));
        // The row itself says why.
        QCOMPARE(h.rows()->cell(0, col::kStatus), fault == 0 ? QStringLiteral("释放失败：连接中断，应答不完整") : QStringLiteral("释放失败：连接超时，服务器未应答"));

        h.platform().clearRequests();
        QTest::mouseClick(h.panel()->releaseAll, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(h.targetsFor("/yh_sf/", kept).size(), 1);
        QCOMPARE(h.rows()->rowCount(), 0);
        QVERIFY(h.platform().rentals().empty());
    }

    // Closing gives back a few numbers side by side and takes the host for dead after two give-backs in a
    // row without an answer: those under way settle, the rest are not sent, their rows stay as they were,
    // and the tally counts them as left open for the next login.
    void closingGivesUpAfterTwoUnansweredInARow() {
        const int atOnce = renting::kClosingGiveBacksAtOnce;
        h.rent(atOnce + 2);
        h.platform().clearRequests();
        h.platform().setFault("/yh_sf/", sim::NoAnswer{});
        const auto tally = giveBackForClosing();
        QCOMPARE(tally->unanswered, atOnce);
        QCOMPARE(tally->leftOpen, 2);
        QCOMPARE(h.fixture->targets("/yh_sf/").size(), atOnce);
        QCOMPARE(h.rows()->rowCount(), atOnce + 2);
        const QStringList statuses = h.rows()->columnTexts(col::kStatus);
        QCOMPARE(statuses.mid(0, atOnce), QStringList(atOnce, QStringLiteral("释放失败：连接中断，应答不完整")));
        for (const QString& status : statuses.mid(atOnce)) QVERIFY(!status.startsWith(QStringLiteral("释放失败")));
    }

    // A list given back after an earlier list gave up sends nothing; its numbers are all left open.
    void closingAfterAnEarlierListGaveUpSendsNothing() {
        h.rent(2);
        h.platform().clearRequests();
        auto tally = std::make_shared<renting::ClosingTally>();
        tally->noAnswer();
        tally->noAnswer();
        giveBackForClosing(tally);
        QCOMPARE(tally->leftOpen, 2);
        QVERIFY(h.fixture->targets("/yh_sf/").isEmpty());
        QCOMPARE(h.rows()->rowCount(), 2);
    }

    void unansweredReleaseOfTheSelectedRowKeepsIt() {
        addRow(QStringLiteral("13800000001"), QStringLiteral("1001"));
        select(0);
        h.platform().setFault("/yh_sf/", sim::NoAnswer{}, 1);
        trigger(QStringLiteral("释放选中号码"));
        QCOMPARE(h.rows()->rowCount(), 1);
        QCOMPARE(h.rows()->cell(0, col::kStatus), QStringLiteral("释放失败：连接中断，应答不完整"));
        trigger(QStringLiteral("释放选中号码"));
        QCOMPARE(h.rows()->rowCount(), 0);
    }

    void autoCopyIsOffUntilChosen() {
        receive::CodeAlerts* alerts = h.controller->codeAlerts();
        QVERIFY(!alerts->autoCopyEnabled());
        QAction* toggle = h.window->menus.settings.autoCopy;
        QVERIFY(toggle && toggle->isCheckable() && !toggle->isChecked());
        clipboard()->setText(QStringLiteral("之前"));
        alerts->codeArrived("13800000001", "123456");
        QCOMPARE(clipboard()->text(), QStringLiteral("之前"));
        toggle->setChecked(true);
        QVERIFY(alerts->autoCopyEnabled());
        alerts->codeArrived("13800000001", "654321");
        QCOMPARE(clipboard()->text(), QStringLiteral("654321"));
        // Kept for the next login: written a moment after the choice, in a file that is the user's alone.
        QTRY_VERIFY(!h.settings->hasUnwritten());
        kernel::ClientSettings nextLogin(h.fixture->storeDir());
        QVERIFY(receive::CodeAlerts(&nextLogin).autoCopyEnabled());
        const QFileInfo settings(nextLogin.filePath());
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(settings.permissions() & QFileDevice::WriteOwner);
        QCOMPARE(settings.permissions() & others, QFileDevice::Permissions());
    }

    void menuItemOpensTheSettingsModally() {
        QString caption;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            caption = w->windowTitle();
            modal = w->isModal();
            w->close();
        });
        h.window->menus.settings.extractionRules->trigger();
        QCOMPARE(caption, QStringLiteral("设置"));
        QVERIFY(modal);
    }

    // The whole way of a code: the platform delivers a message to a rented number, the poller
    // fetches it, and 246810 is taken out of 验证码246810 and copied. Copying is switched on before
    // the poller starts, so the first code is not missed.
    void arrivingCodeIsCopiedWhenChosen() {
        h.controller->codeAlerts()->setAutoCopyEnabled(true);
        h.rent(1);
        h.controller->startPoller();
        QVERIFY(h.platform().deliverSmsNow(h.rows()->cell(0, col::kNumber).toStdString(), "验证码246810"));
        // The poller works in its own time, so the clipboard is checked repeatedly for up to 10
        // seconds instead of once.
        QTRY_COMPARE_WITH_TIMEOUT(clipboard()->text(), QStringLiteral("246810"), 10000);
    }
};

QTEST_MAIN(ListActionsTest)
#include "list_actions_test.moc"
