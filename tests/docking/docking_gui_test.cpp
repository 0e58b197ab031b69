#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "app/feature_views.h"
#include "app/session.h"
#include "docking/docking_controller.h"
#include "docking/docking_wire.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "scripted_gui.h"
#include "test_clock.h"
#include "docking/docking_pages.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "projects/project_list_page.h"
#include "ui/report_list.h"

using testsupport::PlatformFixture;

namespace {
const QString kMine = QStringLiteral("/yh_zs_lb/");
const QString kPublic = QStringLiteral("/yh_zs_gk_lb/");
// The login pair that follows the path in the requests compared below; requests about one docking
// add "&d=" and its code.
const QString kAccount = QStringLiteral("username=demo01&password=demo123");

// Builds one record as the platform sends it, its fields joined by "#c-". Six fields have content
// and "-" fills up the rest, so with fields = 8 two dashes follow the "12".
QString record(const QString& status, const QString& code, const QString& name, int fields = 9) {
    QStringList f{status, code, name, QStringLiteral("0.80"), QStringLiteral("x"), QStringLiteral("12")};
    while (f.size() < fields) f << QStringLiteral("-");
    // The cut matters just for a count below six; from six on the list already has the wanted
    // length.
    return f.mid(0, fields).join(QStringLiteral("#c-"));
}

// The answer the lists get in these tests: a running and a paused docking, a send project, an 8-field one.
QString dockingsBody() {
    // Five records, joined by "#c+", of which four become rows, since the one with 8 fields is
    // skipped. Row 3 is therefore the code with spaces, not A004, and the tests that select by row
    // number count on this.
    return QStringList{
        record(QStringLiteral("正常"), QStringLiteral("ZS20260101A001"), QStringLiteral("演示项目")),
        record(QStringLiteral("暂停"), QStringLiteral("ZS20260101A002"), QStringLiteral("聊天甲")),
        record(QStringLiteral("正常"), QStringLiteral("ZS20260101A003"),
               QStringLiteral("短信群(发送号码:10690001#10690002)")),
        record(QStringLiteral("正常"), QStringLiteral("ZS20260101A004"), QStringLiteral("短记录"), 8),
        record(QStringLiteral("审核中"), QStringLiteral("ZS 2026 0101 A005"), QStringLiteral("空格码"))}
        .join(QStringLiteral("#c+"));
}
}  // namespace

// Both docking pages driven through their controls against a simulated platform whose docking answers
// are scripted.
class DockingGuiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    app::MainWindow* window = nullptr;
    docking::DockingController* controller = nullptr;

    docking::MyDockingPage* mine() const { return window->myDockings; }
    docking::PublicDockingPage* pub() const { return window->publicDockings; }
    docking::DockingModel* mineRows() const { return mine()->records; }

    void script(const QString& path, const QString& body, int delayMs = 0) {
        testsupport::scriptReply(*fixture, path, body, delayMs);
    }
    void settle() {
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(!controller->loading());
        QTRY_VERIFY(!mineRows()->filling());
    }
    void loadMine() {
        script(kMine, dockingsBody());
        QTest::mouseClick(mine()->refreshButton, Qt::LeftButton);
        settle();
    }
    QStringList column(docking::DockingModel* model, int c) const {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) out << model->cell(r, c);
        return out;
    }
    void select(ui::ReportView* view, int row) { view->setCurrentIndex(view->model()->index(row, 0)); }
    // A right click at `pos` of the list's viewport; returns the menu that popped up, if any.
    QMenu* rightClick(ui::ReportView* view, QPoint pos) {
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(view->viewport(), &event);
        QMenu* shown = nullptr;
        const app::MainMenus& menus = window->menus;
        for (QMenu* m : {menus.runningDocking.menu, menus.pausedDocking.menu, menus.myDockings.menu,
                         menus.publicDocking.menu}) {
            if (m->isVisible()) {
                shown = m;
                m->hide();
            }
        }
        return shown;
    }
    QPoint rowPoint(ui::ReportView* view, int row) const {
        return view->visualRect(view->model()->index(row, 1)).center();
    }

private Q_SLOTS:
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        fixture = std::make_unique<PlatformFixture>(true, -1);
        QVERIFY(fixture->started());
        fixture->fillSession();
        window = new app::MainWindow(QStringLiteral("岚鹊"));
        controller = new docking::DockingController(app::dockingView(window), app::platformAccess(), window);
        window->show();
        window->pages->setCurrentWidget(window->pageTab.myDockings);
    }
    void cleanup() {
        testsupport::waitForWork();
        delete window;
        fixture.reset();
    }

    void loadShowsTheSixColumnsAndSkipsShortRecords() {
        mine()->search->setText(QStringLiteral("旧"));
        loadMine();
        QCOMPARE(fixture->targets(kMine), QStringList{"/yh_zs_lb/" + kAccount});
        QVERIFY(mine()->search->text().isEmpty());
        QCOMPARE(column(mineRows(), 0),
                 (QStringList{"ZS20260101A001", "ZS20260101A002", "ZS20260101A003", "ZS 2026 0101 A005"}));
        QCOMPARE(column(mineRows(), 1), (QStringList{"演示项目", "聊天甲", "短信群", "空格码"}));
        QCOMPARE(column(mineRows(), 3), (QStringList{"收短信", "收短信", "发短信", "收短信"}));
        QCOMPARE(column(mineRows(), 4), (QStringList{"正常", "暂停", "正常", "审核中"}));
        QCOMPARE(mineRows()->cell(0, 2), QStringLiteral("0.80"));
        QCOMPARE(mineRows()->cell(0, 5), QStringLiteral("12"));
        QCOMPARE(mine()->list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
        QCOMPARE(mine()->list->columnWidth(5), 178);
        QVERIFY(testsupport::allEnabled(window, docking::MyDockingPage::loadControls()));
    }

    void publicListHidesTheStatusAndEmptySearchListsAll() {
        script(kPublic, dockingsBody());
        pub()->search->setText(QString());
        QTest::mouseClick(pub()->searchButton, Qt::LeftButton);
        settle();
        // Paused dockings and those under review are listed here as well, although the column that
        // tells them apart is hidden.
        QCOMPARE(pub()->records->rowCount(), 4);
        QVERIFY(pub()->list->isColumnHidden(4));
        QCOMPARE(pub()->list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("项目名称"));
        QCOMPARE(pub()->list->columnWidth(5), 248);
        QVERIFY(testsupport::messageTexts().isEmpty());
        // Searched as typed: a space is part of the text.
        script(kPublic, dockingsBody());
        pub()->search->setText(QStringLiteral("2026 0101"));
        QTest::mouseClick(pub()->searchButton, Qt::LeftButton);
        settle();
        // With the space removed, the text would be "20260101", which matches A001 to A003 and
        // misses this code.
        QCOMPARE(column(pub()->records, 0), QStringList{"ZS 2026 0101 A005"});
        QCOMPARE(pub()->search->text(), QStringLiteral("2026 0101"));
    }

    void searchMineRemovesSpacesAndWritesThemBack() {
        script(kMine, dockingsBody());
        // The escape takes exactly four digits, so this is " A0", a full-width space, then "0 2 ".
        // Without ordinary and full-width spaces it leaves "A002", which matches by the end of the
        // code.
        mine()->search->setText(QStringLiteral(" A0\u30000 2 "));
        QTest::mouseClick(mine()->searchButton, Qt::LeftButton);
        settle();
        QCOMPARE(mine()->search->text(), QStringLiteral("A002"));
        QCOMPARE(column(mineRows(), 0), QStringList{"ZS20260101A002"});

        // Spaces alone leave nothing to search for. The user is asked for a text, no second
        // request goes out and the earlier result stays.
        mine()->search->setText(QStringLiteral("  "));
        QTest::mouseClick(mine()->searchButton, Qt::LeftButton);
        settle();
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("请输入要查询的对接码/ID/名称")});
        QCOMPARE(ui::shownMessages().first().icon, ui::MsgIcon::Question);
        QCOMPARE(fixture->targets(kMine).size(), 1);
        QCOMPARE(mineRows()->rowCount(), 1);  // untouched
    }

    // The length is counted in bytes of an encoding with two bytes per Chinese character, such as
    // GBK: six characters make 12, which is still refused. Counted in UTF-8 they would make 18 and
    // pass. The refusal comes before any request and leaves the box open.
    void joinRefusesCodesOf12BytesOrLess() {
        QTest::mouseClick(mine()->joinButton, Qt::LeftButton);
        QVERIFY(mine()->joinBox->isVisible());
        mine()->joinCode->setText(QStringLiteral("  一二三四五六  "));  // 12 bytes once trimmed
        QTest::mouseClick(mine()->confirmButton, Qt::LeftButton);
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("对接码输入错误")});
        QVERIFY(fixture->targets(QStringLiteral("/yh_zs_jr/")).isEmpty());
        QVERIFY(mine()->joinBox->isVisible());
    }

    // The join box takes no "&" (it would cut the code); a code listed by the platform holding one is
    // never sent, and the message says why.
    void codesThatWouldBendTheRequestAreNotSent() {
        QTest::mouseClick(mine()->joinButton, Qt::LeftButton);
        QTest::keyClicks(mine()->joinCode, QStringLiteral("ZS2026&d=0101A001#"));
        QCOMPARE(mine()->joinCode->text(), QStringLiteral("ZS2026d=0101A001#"));
        mine()->joinCode->setText(QStringLiteral("ZS20260101A001&d=X"));  // set around the box's check
        QTest::mouseClick(mine()->confirmButton, Qt::LeftButton);
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("对接码不能包含“&”：平台会在“&”处截断这一项")});
        ui::clearShownMessages();

        script(kPublic,
               record(QStringLiteral("正常"), QStringLiteral("ZS20260101A001&d=X"), QStringLiteral("甲")));
        QTest::mouseClick(pub()->refreshButton, Qt::LeftButton);
        settle();
        QCOMPARE(pub()->records->rowCount(), 1);
        select(pub()->list, 0);
        window->menus.publicDocking.join->trigger();
        settle();
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("对接码不能包含“&”：平台会在“&”处截断这一项")});
        QVERIFY(fixture->targets(QStringLiteral("/yh_zs_jr/")).isEmpty());
    }

    void joinRefusedKeepsTheBoxAndTheCode() {
        QTest::mouseClick(mine()->joinButton, Qt::LeftButton);
        mine()->joinCode->setText(QStringLiteral(" ZS20260101A009 "));
        script(QStringLiteral("/yh_zs_jr/"), QStringLiteral("0|对接码不存在"));
        QTest::mouseClick(mine()->confirmButton, Qt::LeftButton);
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/yh_zs_jr/")),
                 QStringList{"/yh_zs_jr/" + kAccount + "&d=ZS20260101A009"});
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("对接码不存在")});
        QCOMPARE(ui::shownMessages().first().icon, ui::MsgIcon::Warning);
        QVERIFY(mine()->joinBox->isVisible());
        QCOMPARE(mine()->joinCode->text(), QStringLiteral(" ZS20260101A009 "));
        QVERIFY(fixture->targets(kMine).isEmpty());
        QVERIFY(testsupport::allEnabled(window, docking::MyDockingPage::requestControls()));
    }

    void joinAcceptedHidesTheBoxAndReloads() {
        QTest::mouseClick(mine()->joinButton, Qt::LeftButton);
        mine()->joinCode->setText(QStringLiteral("ZS20260101A001"));
        script(QStringLiteral("/yh_zs_jr/"), QStringLiteral("1|加入成功"));
        // Scripted before the click because the accepted join asks for the list by itself, without
        // another action from the test.
        script(kMine, dockingsBody());
        QTest::mouseClick(mine()->confirmButton, Qt::LeftButton);
        settle();
        QVERIFY(testsupport::messageTexts().isEmpty());
        QVERIFY(!mine()->joinBox->isVisible());
        QCOMPARE(fixture->targets(kMine).size(), 1);
        QCOMPARE(mineRows()->rowCount(), 4);
    }

    void publicJoinShowsTheReplyAndChangesNothing() {
        script(kPublic, dockingsBody());
        QTest::mouseClick(pub()->refreshButton, Qt::LeftButton);
        settle();
        select(pub()->list, 1);
        script(QStringLiteral("/yh_zs_jr/"), QStringLiteral("1|加入成功"));
        window->menus.publicDocking.join->trigger();
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/yh_zs_jr/")),
                 QStringList{"/yh_zs_jr/" + kAccount + "&d=ZS20260101A002"});
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("加入成功")});
        QCOMPARE(ui::shownMessages().last().icon, ui::MsgIcon::Information);
        QCOMPARE(fixture->targets(kPublic).size(), 1);
        QCOMPARE(pub()->records->rowCount(), 4);
    }

    void deleteAsksAndRemovesTheRow() {
        QTest::mouseClick(mine()->deleteButton, Qt::LeftButton);
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("请选择要删除的对接")});

        loadMine();
        ui::clearShownMessages();
        select(mine()->list, 1);
        ui::queueAnswer(ui::MsgAnswer::No);
        QTest::mouseClick(mine()->deleteButton, Qt::LeftButton);
        QVERIFY(fixture->targets(QStringLiteral("/yh_zs_sc/")).isEmpty());

        script(QStringLiteral("/yh_zs_sc/"), QStringLiteral("1|删除成功"));
        ui::queueAnswer(ui::MsgAnswer::Yes);
        window->menus.pausedDocking.remove->trigger();
        settle();
        QCOMPARE(testsupport::messageTexts(), (QStringList{"删除对接", "删除对接"}));
        QCOMPARE(ui::shownMessages().last().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(ui::shownMessages().last().about, QStringLiteral("对接码 ZS20260101A002"));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_zs_sc/")),
                 QStringList{"/yh_zs_sc/" + kAccount + "&d=ZS20260101A002"});
        QCOMPARE(column(mineRows(), 0),
                 (QStringList{"ZS20260101A001", "ZS20260101A003", "ZS 2026 0101 A005"}));
    }

    void pauseAndResumeWriteTheStatus() {
        loadMine();
        select(mine()->list, 0);
        script(QStringLiteral("/yh_zs_fhzt/"), QStringLiteral("1|操作成功"));
        window->menus.runningDocking.pauseOrResume->trigger();
        settle();
        QCOMPARE(mineRows()->cell(0, 4), QStringLiteral("暂停"));
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("暂停对接")});
        QCOMPARE(ui::shownMessages().last().about, QStringLiteral("对接码 ZS20260101A001"));

        script(QStringLiteral("/yh_zs_fhzt/"), QStringLiteral("0|操作失败"));
        window->menus.pausedDocking.pauseOrResume->trigger();
        settle();
        QCOMPARE(mineRows()->cell(0, 4), QStringLiteral("暂停"));
        QCOMPARE(testsupport::messageTexts().last(), QStringLiteral("操作失败"));
        QCOMPARE(ui::shownMessages().last().icon, ui::MsgIcon::Warning);

        script(QStringLiteral("/yh_zs_fhzt/"), QStringLiteral("1|操作成功"));
        window->menus.pausedDocking.pauseOrResume->trigger();
        settle();
        QCOMPARE(mineRows()->cell(0, 4), QStringLiteral("正常"));
        QCOMPARE(fixture->targets(QStringLiteral("/yh_zs_fhzt/")).size(), 3);
        QVERIFY(testsupport::allEnabled(window, docking::MyDockingPage::requestControls()));
    }

    void pauseOfAnOtherStatusDoesNothing() {
        loadMine();
        select(mine()->list, 3);  // "审核中"
        window->menus.runningDocking.pauseOrResume->trigger();
        QVERIFY(testsupport::messageTexts().isEmpty());
        QVERIFY(fixture->targets(QStringLiteral("/yh_zs_fhzt/")).isEmpty());
        // No row at all: the code is too short.
        mine()->list->setCurrentIndex({});
        window->menus.pausedDocking.pauseOrResume->trigger();
        QCOMPARE(testsupport::messageTexts(), QStringList{QStringLiteral("操作对接失败")});
    }

    void copyPutsTheCodeOnTheClipboard() {
        loadMine();
        select(mine()->list, 2);
        window->menus.runningDocking.copyCode->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ZS20260101A003"));
    }

    void rightClickChoosesTheMenu() {
        loadMine();
        QCOMPARE(rightClick(mine()->list, rowPoint(mine()->list, 0))->title(), QStringLiteral("暂停对接"));
        QCOMPARE(rightClick(mine()->list, rowPoint(mine()->list, 1))->title(), QStringLiteral("恢复对接"));
        // Below the last row no row is current: only the refresh menu.
        const QPoint below(20, mine()->list->viewport()->height() - 5);
        QVERIFY(!mine()->list->indexAt(below).isValid());
        QCOMPARE(rightClick(mine()->list, below)->title(), QStringLiteral("专属刷新"));
        QVERIFY(!mine()->list->currentIndex().isValid());
        QCOMPARE(window->menus.myDockings.menu->actions().first()->objectName(), QStringLiteral("刷新(R)"));

        window->pages->setCurrentWidget(window->pageTab.publicDockings);
        script(kPublic, dockingsBody());
        QTest::mouseClick(pub()->refreshButton, Qt::LeftButton);
        settle();
        QCOMPARE(rightClick(pub()->list, rowPoint(pub()->list, 0))->title(), QStringLiteral("公开加入专属"));
        QCOMPARE(rightClick(pub()->list, QPoint(20, pub()->list->viewport()->height() - 5)), nullptr);
    }

    void laterLoadWinsOverAnEarlierLateAnswer() {
        // The first load's answer comes late; a second load (a tab change) meanwhile answers at once.
        script(kPublic,
               record(QStringLiteral("正常"), QStringLiteral("ZS_EARLY_000001"), QStringLiteral("早")), 400);
        script(kPublic,
               record(QStringLiteral("正常"), QStringLiteral("ZS_LATER_000002"), QStringLiteral("晚")));
        QTest::mouseClick(pub()->refreshButton, Qt::LeftButton);
        QTRY_COMPARE(fixture->targets(kPublic).size(), 1);
        controller->loadPublic();
        settle();
        QCOMPARE(column(pub()->records, 0), QStringList{"ZS_LATER_000002"});
        // The early load was a workflow as well, so settle() has waited for its end: whatever its
        // answer did is done, and it was dropped.
        QVERIFY(testsupport::waitForWork());
        QCoreApplication::processEvents();
        QCOMPARE(column(pub()->records, 0), QStringList{"ZS_LATER_000002"});
        QVERIFY(testsupport::allEnabled(window, docking::PublicDockingPage::loadControls()));
    }

    void deadHostGivesAnEmptyListAndTheButtonsBack() {
        fixture->platform().setFault(kMine.toStdString(), sim::NoAnswer{});
        loadMine();
        QCOMPARE(mineRows()->rowCount(), 0);
        QVERIFY(testsupport::messageTexts().isEmpty());
        QVERIFY(testsupport::allEnabled(window, docking::MyDockingPage::loadControls()));
    }
};

QTEST_MAIN(DockingGuiTest)
#include "docking_gui_test.moc"
