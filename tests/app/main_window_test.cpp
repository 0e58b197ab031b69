#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTabBar>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <csignal>

#include <QLabel>
#include "account/remembered_login.h"
#include "app/end_signals.h"
#include "app/main_window_controller.h"
#include "app/process.h"
#include "app/session.h"
#include "app/version_watch.h"
#include "client_session.h"
#include "demo_rows.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "screenshots.h"
#include "receive/channel1_controller.h"
#include "receive/loop_mode.h"
#include "receive/channel23_controller.h"
#include "receive/rental_list.h"
#include "receive/rental_table_model.h"
#include "send/send_controller.h"
#include "send/send_list.h"
#include "test_clock.h"
#include "account/change_password_window.h"
#include "receive/channel1_panel.h"
#include "account/login_window.h"
#include <QCheckBox>
#include "ui/links.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "send/send_panel.h"

using testsupport::PlatformFixture;

// Qt exports this function but declares it in none of its public headers, so the prototype has to
// be given here.
Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool on);

using testsupport::listedRental;

namespace {
void listDemoRows() {
    testsupport::listDemoRows(app::mainWindowController()->channel1->rentals());
}
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    std::unique_ptr<testsupport::PlatformFixture>& fixture = client.fixture;
    QPointer<app::MainWindow>& window = client.window;

    app::MainWindowController* open() { return client.open(); }

private Q_SLOTS:
    void init() {
        QVERIFY(client.start());
        app::Session& s = app::session();
        // This value shows up twice: in the fifth status cell and as the uin of the chat link that
        // the web menu opens.
        s.serviceContactId = QStringLiteral("123456");
        kernel::AccountFigures figures;
        figures.balance = QStringLiteral("12.50");
        figures.inviteBalance = QStringLiteral("3.00");
        // The full stops are there to be dropped: the window has to show 欢迎使用.
        figures.announcement = QStringLiteral("欢迎。使用。");
        app::accountDisplay().setFigures(figures);
    }
    void cleanup() { client.stop(); }

    void pagesAreInOrder() {
        open();
        QCOMPARE(window->pages->count(), 11);
        const QStringList expected{
            QStringLiteral("接收短信"), QStringLiteral("发送短信"), QStringLiteral("项目列表"),
            QStringLiteral("公开专属"), QStringLiteral("专属对接"), QStringLiteral("短信明细"),
            QStringLiteral("统计明细"), QStringLiteral("提现记录"), QStringLiteral("充值记录"),
            QStringLiteral("推荐明细"), QStringLiteral("公告")};
        for (int i = 0; i < expected.size(); ++i) QCOMPARE(window->pages->tabText(i), expected[i]);
        QCOMPARE(window->channels->count(), 10);
        QCOMPARE(window->channels->tabText(0).trimmed(), QStringLiteral("通道1"));
        QCOMPARE(window->channels->tabText(9).trimmed(), QStringLiteral("平台公告"));
        // Created on the second page; the first activation brings channel 1 up, for the focus below.
        QCOMPARE(window->channels->currentWidget(), window->channelTab.channel1);
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("【岚鹊】 用户端 > ")));
    }

    // After login the keyboard is in the channel-1 project box, not on the tab strip.
    void theFocusStartsInTheChannel1ProjectBox() {
        open();
        QTRY_COMPARE(window->focusWidget(), static_cast<QWidget*>(window->channel1->favourites));
        QCOMPARE(window->pages->currentWidget(), window->pageTab.receive);
    }

    void firstActivationFillsTheFrame() {
        open();
        QCOMPARE(window->statusCell(0), QStringLiteral("用户:demo01"));
        QCOMPARE(window->statusCell(1), QStringLiteral("余额:12.50"));
        QCOMPARE(window->statusCell(2), QStringLiteral("开发者/邀请余额:3.00"));
        QCOMPARE(window->statusCell(3), QStringLiteral("版本:1.9.2"));
        QCOMPARE(window->statusCell(4), QStringLiteral("客服土豆ID：123456"));
        QCOMPARE(receive::receiveLoopMode(), QStringLiteral("1"));
        QCOMPARE(window->announcement->toPlainText(), QStringLiteral("欢迎使用"));
        // Both combos of this pair carry the same 34 regions, starting with 默认. The _qudao pair
        // below has its own list of 32, which starts with 不限制 and writes 内蒙古 where this one has
        // 内蒙.
        for (const QString& name : {QStringLiteral("组合框_地区"), QStringLiteral("组合框_地区1")}) {
            auto* combo = window->findChild<QComboBox*>(name);
            QCOMPARE(combo->count(), 34);
            QCOMPARE(combo->itemText(0), QStringLiteral("默认"));
            QCOMPARE(combo->itemText(16), QStringLiteral("内蒙"));
            QCOMPARE(combo->itemText(33), QStringLiteral("香港"));
            QCOMPARE(combo->currentIndex(), 0);
        }
        for (const QString& name :
             {QStringLiteral("组合框_地区_qudao"), QStringLiteral("组合框_地区_qudao1")}) {
            auto* combo = window->findChild<QComboBox*>(name);
            QCOMPARE(combo->count(), 32);
            QCOMPARE(combo->itemText(0), QStringLiteral("不限制"));
            QCOMPARE(combo->itemText(5), QStringLiteral("内蒙古"));
        }
    }

    void announcementOfOnlyFullStopsIsEmpty() {
        // Starting from the figures init() set leaves the balances as they are. The change comes
        // before open(), because the first activation takes the announcement over.
        kernel::AccountFigures figures = app::accountDisplay().figures();
        figures.announcement = QStringLiteral("。。。");
        app::accountDisplay().setFigures(figures);
        open();
        QCOMPARE(window->announcement->toPlainText(), QString());
    }

    void cueBannersAreSet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("statistics") << QStringLiteral("编辑框9") << QStringLiteral("按项目ID过滤");
        QTest::newRow("catalogue") << QStringLiteral("编辑框_项目列表_收短信_搜索项目")
                                   << QStringLiteral(" 关键字搜索:项目名称/ID");
        QTest::newRow("public docking")
            << QStringLiteral("编辑框_专属列表_搜索") << QStringLiteral(" 对接码/ID/项目名称");
        QTest::newRow("docking") << QStringLiteral("编辑框_搜索") << QStringLiteral(" 对接码/ID/项目名称");
    }
    // Every title of the menu bar and every item of every menu is reachable by its own letter.
    void everyMenuAndItemHasALetter() {
        open();
        QList<QWidget*> menus{window->menuBar()};
        for (QMenu* m : window->findChildren<QMenu*>()) menus.append(m);
        static const QRegularExpression letter(QStringLiteral("&([A-Z0-9])"));
        for (QWidget* menu : menus) {
            QSet<QString> letters;
            for (const QAction* a : menu->actions()) {
                if (!a->isVisible() || a->isSeparator()) continue;
                const QRegularExpressionMatch m = letter.match(a->text());
                QVERIFY2(m.hasMatch(), qPrintable(menu->objectName() + QStringLiteral(": ") + a->text()));
                QVERIFY2(!letters.contains(m.captured(1)), qPrintable(menu->objectName() + QStringLiteral(": ") + a->text()));
                letters.insert(m.captured(1));
            }
        }
    }

    // F10 opens the first menu; a click on a tab gives its page the keyboard.
    void f10OpensTheMenuAndATabClickMovesTheKeyboard() {
        open();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F10);
        QTRY_VERIFY(window->menuBar()->activeAction());
        QCOMPARE(window->menuBar()->activeAction()->menu(), window->menus.settings.menu);
        window->menuBar()->setActiveAction(nullptr);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QTabBar* bar = window->pages->tabBar();
        const int target = window->pages->indexOf(window->pageTab.send);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(target).center());
        QCOMPARE(window->pages->currentIndex(), target);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && window->pageTab.send->isAncestorOf(focused),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
    }

    void cueBannersAreSet() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        open();
        auto* edit = window->findChild<QLineEdit*>(name);
        QVERIFY(edit);
        QCOMPARE(edit->placeholderText(), hint);
    }

    void menusShowTheVisibleOnes() {
        open();
        QStringList shown;
        // The row menus have hidden entries there, for assistive technology.
        for (QAction* a : window->menuBar()->actions())
            if (a->isVisible()) shown.append(a->text());
        QCOMPARE(shown, (QStringList{QStringLiteral("[系统设置](&A)"), QStringLiteral("[充值入口](&B)"),
                                     QStringLiteral("[开发者/邀请提现](&C)"), QStringLiteral("[邀请赚钱](&D)"),
                                     QStringLiteral("[网页版](&E)")}));
        QCOMPARE(window->menus.api.menu->title(), QStringLiteral("[开发者API]"));
        QVERIFY(!window->menus.recharge.transfer->isVisible());
        QVERIFY(window->menus.recharge.recharge->isVisible());
    }

    void webMenuOpensTheChatOnAClickOnly() {
        open();
        QStringList opened;
        ui::setLinkOpener([&](const QString& url) { opened.append(url); });
        QMenu* web = window->menus.web.menu;
        QMenuBar* bar = window->menuBar();
        // The menu showing, as it does when the mouse sweeps over an open menu bar, opens nothing.
        Q_EMIT web->aboutToShow();
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(web->menuAction()).center());
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened[0], QStringLiteral("tencent://message/?uin=123456&Site=&Menu=yes"));
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        // A click on another menu's title opens nothing.
        QMenu* invite = window->menus.invite.menu;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(invite->menuAction()).center());
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QCOMPARE(opened.size(), 1);
        ui::setLinkOpener({});
    }

    void cancelKeepsEverything() {
        open();
        // The next question takes the answer from the queue, so it has to be there before close()
        // asks.
        ui::queueAnswer(ui::MsgAnswer::Cancel);
        // close() returns false when the window refuses the close event.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QVERIFY(!app::terminateRequested());
        // value(0) yields an empty message if none was shown, so a missing question fails the
        // comparison and does not read past the end of the list.
        QCOMPARE(ui::shownMessages().value(0).text, QStringLiteral("退出"));
        QCOMPARE(ui::shownMessages().value(0).buttons, ui::MsgButtons::OkCancel);
    }

    void okWithEmptyListsEndsWithoutARequest() {
        open();
        // Requests made while the window opened are dropped, so what is looked at below comes from
        // the closing.
        fixture->platform().clearRequests();
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();
        // Closing runs on after the window is hidden; the process ends once the lists are given back.
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        // The window may be deleted by now; the QPointer is null then, which counts as not
        // visible.
        QVERIFY(!window || !window->isVisible());
        QVERIFY(fixture->targets(QStringLiteral("/yh_sf/")).isEmpty());
    }

    // The send list's unsubmitted numbers go back with channel 1's, each under its own project (closing gives
    // back several side by side, so in no fixed order).
    void closingGivesBackTheSendListToo() {
        open();
        QTRY_VERIFY(window->sendPanel->projects->itemText(0).startsWith(QStringLiteral("[1102]发送验证")));
        receive::Rental listed;
        listed.number = QStringLiteral("13800000001");
        listed.projectRef = QStringLiteral("1001");
        app::mainWindowController()->channel1->rentals()->add(listed);
        sending::SendList* rows = app::mainWindowController()->send->list();
        rows->add(sending::rentedRecord(QStringLiteral("13800000002"), QStringLiteral("1102"),
                                        kernel::clock().now()));
        sending::SendRecord submitted =
            sending::rentedRecord(QStringLiteral("13800000003"), QStringLiteral("1101"), kernel::clock().now());
        submitted.state = sending::kStateSubmitted;
        rows->add(submitted);
        fixture->platform().clearRequests();
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();
        // Closing runs on after the window is hidden; the process ends once the lists are given back.
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        const QStringList releases = fixture->targets(QStringLiteral("/yh_sf/"));
        QCOMPARE(releases.size(), 2);
        const auto released = [&releases](const QString& tail) {
            return std::count_if(releases.cbegin(), releases.cend(),
                                 [&tail](const QString& target) { return target.endsWith(tail); });
        };
        QCOMPARE(released(QStringLiteral("&id=1001&phone=13800000001")), 1);
        QCOMPARE(released(QStringLiteral("&id=1102&phone=13800000002")), 1);
    }

    void acceptedWithdrawalReloadsTheWithdrawalRecords() {
        app::MainWindowController* c = open();
        fixture->platform().clearRequests();
        // The test emits the controller's signal itself, without a withdrawal being made, and
        // checks just the reload that follows from it.
        Q_EMIT c->withdrawalAccepted();
        QTRY_COMPARE(fixture->targets(QStringLiteral("/tx_mx/")).size(), 1);
    }

    // Closing gives back every list, one request per row, channel 3 with the bare project id (several
    // side by side, so they reach the platform in no fixed order).
    void closingGivesBackAllThreeChannels() {
        app::MainWindowController* c = open();
        c->channel1->rentals()->add(listedRental(1, "13800000001", "1001"));
        c->channel2->rentals()->add(listedRental(2, "13800000011", "3001"));
        c->channel2->rentals()->add(listedRental(2, "13800000012", "3002"));
        c->channel3->rentals()->add(listedRental(3, "16500000021", "50012-A7K2P9"));
        fixture->platform().clearRequests();
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();
        // Closing runs on after the window is hidden; the process ends once the lists are given back.
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        QStringList order;
        for (const sim::RecordedRequest& r : fixture->platform().requests()) {
            const QString target = QString::fromStdString(r.target);
            if (target.contains(QStringLiteral("sf/"))) order << target.section(QStringLiteral("&id="), 1);
        }
        order.sort();
        QCOMPARE(order,
                 (QStringList{
                     QStringLiteral("1001&phone=13800000001"), QStringLiteral("3001&phone=13800000011"),
                     QStringLiteral("3002&phone=13800000012"), QStringLiteral("50012&phone=16500000021")}));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/"), 1500).size(), 2);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_zssf/"), 1600).size(), 1);
        QCOMPARE(c->channel2->rentals()->count(), 0);
        QCOMPARE(c->channel3->rentals()->count(), 0);
    }

    // The channel-2 and channel-3 pollers run from the first activation on.
    void firstActivationStartsTheChannel23Pollers() {
        app::MainWindowController* c = open();
        receive::Rental three = listedRental(3, "16500000021", "50012-A7K2P9");
        three.price = QStringLiteral("3.000");
        // Both rows carry the clock's present time, so neither looks like an old rental to its
        // poller.
        three.rentedAt = kernel::clock().now();
        c->channel3->rentals()->add(three);
        receive::Rental two = listedRental(2, "13800000011", "3001");
        two.rentedAt = three.rentedAt;
        c->channel2->rentals()->add(two);
        // The recorded targets are joined into one text, so the poll may stand anywhere among the
        // others and no order between the two pollers is assumed. Channel 3's reference
        // 50012-A7K2P9 has to go out as 50012.
        QTRY_VERIFY_WITH_TIMEOUT(fixture->targets(QStringLiteral("/yh_qm/"))
                                     .join(' ')
                                     .contains(QStringLiteral("&id=50012&phone=16500000021")),
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(fixture->targets(QStringLiteral("/yh_qm/"))
                                     .join(' ')
                                     .contains(QStringLiteral("&id=3001&phone=13800000011")),
                                 5000);
    }

    // Rents `count` numbers on channel 1 through its button; returns without waiting for the run.
    void startRenting(int count) {
        receive::Channel1Panel* panel = window->channel1;
        QTRY_VERIFY(panel->favourites->currentText().startsWith(QStringLiteral("[")));
        // The opening favourites reload holds the button until it ends; a slow build clicks earlier.
        QTRY_VERIFY_WITH_TIMEOUT(panel->acquireButton->isEnabled(), 10000);
        panel->count->setText(QString::number(count));
        QTest::mouseClick(panel->acquireButton, Qt::LeftButton);
    }

    // The close request during a run ends the run and then closes as usual: every number the run
    // rented goes back.
    void closingDuringARunEndsItAndGivesTheNumbersBack() {
        open();
        // The delay is in milliseconds. It stretches the run of 100 numbers, so the close request
        // arrives while the run is still going.
        fixture->platform().setFault("/yh_qh/", sim::Delay{100});
        startRenting(100);
        receive::RentalList* rentals = app::mainWindowController()->channel1->rentals();
        // Two listed rows show that the run is under way and that there is something to give back.
        QTRY_VERIFY_WITH_TIMEOUT(rentals->count() >= 2, 10000);
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();
        // Closing runs on after the window is hidden; the process ends once the lists are given back.
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        // How many numbers get rented depends on the moment the run stops, so the count is read
        // from the requests. Fewer than 100 shows that the run was cut short; as many releases as
        // rents shows that a rent still under way at the close was given back too.
        const qsizetype rents = fixture->targets(QStringLiteral("/yh_qh/")).size();
        QVERIFY2(rents < 100, qPrintable(QString::number(rents)));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), rents);
        // The same seen from the platform's side: it no longer holds any number as rented.
        QVERIFY(fixture->platform().rentals().empty());
        QCOMPARE(ui::shownMessages().size(), 1);  // "退出" only: every number went back
    }

    // SIGTERM (log-out, shutdown) runs the closing path without the question.
    void sigtermGivesBackTheRentedNumbersAndEnds() {
        open();
        startRenting(2);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(app::mainWindowController()->channel1->rentals()->count(), 2);
        fixture->platform().clearRequests();
        app::EndSignals signals(app::endClient);
        std::raise(SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_sf/")).size(), 2);
        QVERIFY(fixture->platform().rentals().empty());
        QVERIFY(ui::shownMessages().isEmpty());
    }

    // Numbers the platform did not answer for are named once, after the release attempts; no box waits for
    // anybody on the way out, the count goes to the desktop notice instead.
    void closingTellsWhenNumbersCouldNotBeGivenBack() {
        open();
        startRenting(2);
        QVERIFY(testsupport::waitForWork());
        // The fault is set after the renting, so both numbers are really rented and just their
        // release goes unanswered.
        fixture->platform().setFault("/yh_sf/", sim::NoAnswer{});
        // The spy has to listen before the close begins, since the signal is emitted on the way
        // out.
        QSignalSpy told(app::mainWindowController(), &app::MainWindowController::numbersLeftRented);
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        const QList<ui::ShownMessage> shown = ui::shownMessages();
        // The one box is the question about leaving; the failure itself is told through the
        // signal.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(told.size(), 1);
        const QString text = told.at(0).at(0).toString();
        QVERIFY2(text.startsWith(QStringLiteral("2个号码未能释放")), qPrintable(text));
    }

    // Release-all while the platform cuts every reply short: its headers came, its body did not, so the
    // numbers may still be rented and charged. Both rows stay as "释放失败" and closing counts them.
    void releaseAllWithCutRepliesKeepsTheRowsAndClosingCountsThem() {
        open();
        startRenting(2);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(app::mainWindowController()->channel1->rentals()->count(), 2);
        fixture->platform().setFault("/yh_sf/", sim::CutBody{});
        QTest::mouseClick(window->channel1->releaseAll, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QAbstractItemModel* rows = window->channel1->numbers->model();
        QCOMPARE(rows->rowCount(), 2);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(rows->index(row, receive::rentalColumn::kStatus).data().toString(),
                     QStringLiteral("释放失败：连接中断，应答不完整"));
        QSignalSpy told(app::mainWindowController(), &app::MainWindowController::numbersLeftRented);
        ui::queueAnswer(ui::MsgAnswer::Ok);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 30000);
        QCOMPARE(told.size(), 1);
        const QString text = told.at(0).at(0).toString();
        QVERIFY2(text.startsWith(QStringLiteral("2个号码未能释放")), qPrintable(text));
    }

    void bannerSteps_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("next");
        // The index counts from 1. With A|B|C, index 3 shows C and hands on 4, which is past the
        // end; the next step brings 4 back to the start, shows A and hands on 2.
        QTest::newRow("first") << QStringLiteral("A|B|C") << 1 << QStringLiteral("A") << 2;
        QTest::newRow("third") << QStringLiteral("A|B|C") << 3 << QStringLiteral("C") << 4;
        QTest::newRow("wraps after the last") << QStringLiteral("A|B|C") << 4 << QStringLiteral("A") << 2;
        // The file can change between two steps, so an index that was valid may be too large: 3 is
        // past the end of A|B and starts again at A.
        QTest::newRow("file shrank") << QStringLiteral("A|B") << 3 << QStringLiteral("A") << 2;
        // With nothing to show, the index stays, so the rotation can go on from 2 once the file
        // has text again.
        QTest::newRow("empty file keeps the index") << QString() << 2 << QString() << 2;
    }
    void bannerSteps() {
        QFETCH(QString, file);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, next);
        const app::BannerStep step = app::nextBanner(file, index);
        QCOMPARE(step.text, text);
        QCOMPARE(step.nextIndex, next);
    }

    void bannerRotates() {
        // The client reads this file as GBK, so the test text is converted first. It is in place
        // before open() for the first banner step to find.
        fixture->platform().setWebFile("/1/yonghuduanhengfuguanggao.txt", sim::utf8ToGbk("甲|乙"));
        open();
        QTRY_COMPARE_WITH_TIMEOUT(window->banner->text(), QStringLiteral("甲"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(window->banner->text(), QStringLiteral("乙"), 5000);
        // Seeing the first entry again after the second shows that the rotation wraps around.
        QTRY_COMPARE_WITH_TIMEOUT(window->banner->text(), QStringLiteral("甲"), 5000);
    }

    void newVersionReleasesTheNumbersAndEnds() {
        // This content makes the client announce a new version, although its status bar shows
        // 1.9.2.
        fixture->platform().setWebFile("/1/yhdbb.txt", "bh:1.9");
        open();
        receive::Rental listed;
        listed.number = QStringLiteral("13800000001");
        listed.projectRef = QStringLiteral("1001");
        app::mainWindowController()->channel1->rentals()->add(listed);
        // No answer is queued here: the client shows the notice and goes on to release and end by
        // itself.
        QTRY_VERIFY_WITH_TIMEOUT(app::terminateRequested(), 10000);
        QCOMPARE(ui::shownMessages().value(0).text, QStringLiteral("软件已经有新版本，请重新下载最新版本！"));
        const QStringList releases = fixture->targets(QStringLiteral("/yh_sf/"));
        QCOMPARE(releases.size(), 1);
        QVERIFY(releases[0].endsWith(QStringLiteral("&id=1001&phone=13800000001")));
        QVERIFY(!window->isVisible());
    }

    // Below the minimum the panels' controls would overlap; at the minimum the number list still shows
    // its header and six rows, and a larger window gives the list the extra height.
    void theWindowKeepsAMinimumAndTheListTakesTheSpareHeight() {
        open();
        listDemoRows();
        window->pages->setCurrentWidget(window->pageTab.receive);
        window->channels->setCurrentWidget(window->channelTab.channel1);
        ui::ReportView* numbers = window->channel1->numbers;
        QCOMPARE(window->minimumSize(), app::MainWindow::kMinimumSize);
        window->resize(600, 400);
        QCoreApplication::processEvents();
        QVERIFY(window->width() >= app::MainWindow::kMinimumSize.width());
        QVERIFY(window->height() >= app::MainWindow::kMinimumSize.height());
        window->resize(app::MainWindow::kMinimumSize);
        QTRY_VERIFY(numbers->isVisible());
        const int rowHeight = numbers->sizeHintForRow(0);
        QVERIFY(rowHeight > 0);
        QTRY_VERIFY(numbers->viewport()->height() >= 6 * rowHeight);
        QVERIFY(testsupport::saveScreenshotAsIs(window, QStringLiteral("screenshot-main-minimum.png")));
        const int small = numbers->height();
        window->resize(1920, 1080);
        QTRY_VERIFY(numbers->height() >= small + 300);
        QVERIFY(testsupport::saveScreenshotAsIs(window, QStringLiteral("screenshot-main-1920.png")));
    }

    // The menu letters are keyboard mnemonics; the captions read as before.
    void menuLettersAreMnemonics() {
        open();
        int lettered = 0;
        for (QMenu* menu : window->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
            for (QAction* a : menu->actions()) {
                const QString caption = a->objectName();
                if (!caption.endsWith(QLatin1Char(')')) || caption.size() < 3) continue;
                const QChar letter = caption[caption.size() - 2];
                if (!letter.isUpper() || caption[caption.size() - 3] != QLatin1Char('(')) continue;
                ++lettered;
                QVERIFY2(a->text().endsWith(QStringLiteral("(&") + letter + QLatin1Char(')')), qPrintable(caption));
                QCOMPARE(QString(a->text()).remove(QLatin1Char('&')), caption);
            }
        }
        QVERIFY(lettered >= 20);
        // With the menu open, the letter picks its item (desktop platforms turn mnemonics on; the
        // offscreen one used here does not, so the test does).
        qt_set_sequence_auto_mnemonic(true);
        QMenu* refreshMenu = window->menus.myDockings.menu;
        QSignalSpy picked(window->menus.myDockings.refresh, &QAction::triggered);
        refreshMenu->popup(window->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(refreshMenu));
        QTest::keyClick(refreshMenu, Qt::Key_R);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(window->menus.settings.changePassword->text(), QStringLiteral("修改密码(&B)"));
    }

    // After a password change every request made with the old password would be refused. The client
    // goes back to the login window with the new password filled in and remembered, and gives nothing
    // back with the old one: the next login brings the rentals back from the journal.
    void aPasswordChangeReturnsToTheLoginWindowWithTheNewPassword() {
        account::writeRememberedLogin(app::session().storeDir, QStringLiteral("demo01"), QStringLiteral("demo123"));
        open();
        QPointer<app::MainWindow> first = window;
        bool filled = false;
        QTimer::singleShot(0, [&filled] {
            auto* w = qobject_cast<account::ChangePasswordWindow*>(QApplication::activeModalWidget());
            if (!w) return;
            w->answer->setText(QStringLiteral("实验小学"));
            w->newPassword->setText(QStringLiteral("newpass1"));
            w->confirmation->setText(QStringLiteral("newpass1"));
            filled = true;
            w->save->click();
        });
        window->menus.settings.changePassword->trigger();
        QVERIFY(filled);
        QCOMPARE(fixture->targets(QStringLiteral("/xg_mm/"), 82).size(), 1);
        QCOMPARE(ui::shownMessages().last().text, QStringLiteral("修改成功，请重新登录。否则软件不能正常使用！"));
        QCOMPARE(app::session().password, QStringLiteral("newpass1"));
        // Remembered once the keyring has answered (here: none, so sealed in the store).
        QTRY_COMPARE(account::readRememberedLogin(app::session().storeDir).password, QStringLiteral("newpass1"));
        QCOMPARE(account::readRememberedLogin(app::session().storeDir).userName, QStringLiteral("demo01"));
        QVERIFY(fixture->targets(QStringLiteral("/yh_sf/")).isEmpty());

        // The login window opens once the renting runs have ended, which the favourites reload of the
        // opening window may still delay.
        const auto shownLogin = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<account::LoginWindow*>(w); l && l->isVisible()) return l;
            return static_cast<account::LoginWindow*>(nullptr);
        };
        QTRY_VERIFY(shownLogin());
        account::LoginWindow* login = shownLogin();
        QCOMPARE(login->userNameEdit->text(), QStringLiteral("demo01"));
        QCOMPARE(login->passwordEdit->text(), QStringLiteral("newpass1"));
        QVERIFY(login->loginButton->isEnabled());
        QTRY_VERIFY(first.isNull());

        // The login with the new password is accepted and opens a new main window.
        login->agreementBox->setChecked(true);
        QTest::mouseClick(login->loginButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(app::mainWindowController() != nullptr, 10000);
        window = app::mainWindowController()->window();
        const QStringList signs = fixture->targets(QStringLiteral("/sign/"), 82);
        QCOMPARE(signs.size(), 1);
        QVERIFY2(signs[0].contains(QStringLiteral("password=newpass1")), qPrintable(signs[0]));
    }

    void channel2SearchAnswersInTheOpenWindow() {
        open();
        // The reply has to be scripted before the click, as it answers the next request to this
        // path.
        fixture->platform().scriptNextReply(
            "/yh_qh/liebiao_ss/",
            {sim::utf8ToGbk(
                "{\"data\":[{\"id\":\"50001\",\"mc\":\"抖音\",\"dj\":\"1.20\"}],\"msg\":\"ok\"}")},
            1500);
        window->findChild<QLineEdit*>(QStringLiteral("编辑框_搜索项目_qudao"))
            ->setText(QStringLiteral("抖音"));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("按钮_qudao_搜索项目")),
                          Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        // The entry is put together from the reply's fields: id in brackets, then mc, then dj as
        // the price.
        QTRY_COMPARE(window->findChild<QComboBox*>(QStringLiteral("组合框_搜索项目_qudao"))->currentText(),
                     QStringLiteral("[50001]抖音 - {价格}：1.20"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
