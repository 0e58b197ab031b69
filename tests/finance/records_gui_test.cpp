/*
 * Drives the record lists of a real main window with clicks, menu actions and a few direct
 * controller calls, while a simulated platform gives scripted answers. A test usually scripts an
 * answer for a path, clicks, lets settle() wait until the work and the filling of rows are over,
 * and then checks the requests sent, the rows, the labels and the recorded messages. Window,
 * controller and platform are built anew for each test, but the message record, the clock and the
 * export path chooser are set through global functions and must be reset.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app/feature_views.h"
#include "app/session.h"
#include "finance/paged_record_list.h"
#include "finance/records_controller.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "scripted_gui.h"
#include "test_clock.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "finance/record_pages.h"
#include "ui/record_view.h"
#include "ui/report_list.h"

using finance::PageAction;
using testsupport::PlatformFixture;

namespace {
// The account part of the expected request targets. It has to agree with the account that
// fillSession() puts into the session.
const QString kAccount = QStringLiteral("username=demo01&password=demo123");

// Builds a record whose fields all follow from i, so a cell shows which record it came from. For i
// = 2 that is ID 1002, number 13800000002, code 14 and minute 02. The number is padded to four
// digits to keep it at eleven.
QString usage(int i) {
    return QStringLiteral("%1#c-项目%2#c-1380000%3#c-0.50#c-验证码%4#c-2026-01-01 10:%5")
        .arg(1000 + i)
        .arg(i)
        .arg(i, 4, 10, QLatin1Char('0'))
        .arg(i * 7)
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}
// Joins records from to from + count - 1, with the separator only between them and none after the
// last.
QString usagePage(int from, int count) {
    QStringList records;
    for (int i = from; i < from + count; ++i) records << usage(i);
    return records.join(QStringLiteral("#c+"));
}
}  // namespace

// The four record lists driven through their controls against a simulated platform whose record
// answers are scripted.
class RecordsGuiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    // Created in init() and deleted in cleanup(), so neither pointer may be kept from one test to
    // the next.
    app::MainWindow* window = nullptr;
    finance::RecordsController* controller = nullptr;

    finance::PagedRecordPage* sms() const { return window->smsRecords; }
    finance::PagedRecordPage* referral() const { return window->referralRecords; }

    // The answer must be scripted before the click that asks for it. delayMs holds it back, for
    // tests in which a later request overtakes an earlier one.
    void script(const QString& path, const QString& body, int delayMs = 0) {
        testsupport::scriptReply(*fixture, path, body, delayMs);
    }
    // The order matters: work in flight may still deliver an answer, and an answer may start a
    // fill that adds rows in batches. Checking the row count before filling() is over could see
    // only part of the list.
    void settle() {
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(!controller->loading());
        QTRY_VERIFY(!sms()->records->filling());
    }
    void click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // In the order count, total, page, as the expected lists are written.
    QStringList labels(finance::PagedRecordPage* page) const {
        return {page->count->text(), page->total->text(), page->pageLabel->text()};
    }
    // The count in the answer and the rows sent are independent, so loadSms(61, 30) gives a first
    // page of three, labelled "1/3". This sends one request to /yh_mx/, which later request counts
    // must include.
    void loadSms(int counted, int shown) {
        script(QStringLiteral("/yh_mx/"), QStringLiteral("%1|15.50|").arg(counted) + usagePage(1, shown));
        click(sms()->refreshButton);
    }

private Q_SLOTS:
    // The platform is started and the session filled before the controller is built on the
    // platform access. The window is shown so that mouse clicks and row positions work on laid-out
    // widgets.
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        fixture = std::make_unique<PlatformFixture>(true, -1);
        QVERIFY(fixture->started());
        fixture->fillSession();
        window = new app::MainWindow(QStringLiteral("岚鹊"));
        controller = new finance::RecordsController(app::recordsView(window), app::platformAccess(), window);
        window->show();
    }
    // The chooser goes first, as a test may have left one that refers to its own local directory.
    // Running work is awaited before the window is deleted, and the platform goes last because
    // that work may still be talking to it.
    void cleanup() {
        ui::setExportPathChooser({});
        testsupport::waitForWork();
        delete window;
        fixture.reset();
    }

    void loadShowsThePageNumberedFrom1AndNextAsksPage2() {
        // A leftover text shows that a load empties the search box and sends none of it.
        sms()->search->setText(QStringLiteral("旧的"));
        loadSms(31, 30);
        // The first page is asked for without a y parameter.
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx/")), QStringList{"/yh_mx/" + kAccount});
        QVERIFY(sms()->search->text().isEmpty());
        QCOMPARE(sms()->records->rowCount(), 30);
        QCOMPARE(sms()->records->cell(0, 0), QStringLiteral("1"));
        QCOMPARE(sms()->records->cell(29, 0), QStringLiteral("30"));
        // The time stands before the SMS on screen, although the record sends it after.
        QCOMPARE(sms()->records->cell(0, 5), QStringLiteral("2026-01-01 10:01"));
        QCOMPARE(sms()->records->cell(0, 6), QStringLiteral("验证码7"));
        QCOMPARE(labels(sms()), (QStringList{"31", "15.50", "1/2"}));

        script(QStringLiteral("/yh_mx/"), QStringLiteral("31|15.50|") + usage(31));
        click(sms()->nextButton);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx/")).last(), "/yh_mx/" + kAccount + "&y=2");
        QCOMPARE(sms()->records->rowCount(), 1);
        // Row numbers start again at 1 on each page; record 31 is row 1 of page 2.
        QCOMPARE(sms()->records->cell(0, 0), QStringLiteral("1"));
        QCOMPARE(labels(sms()), (QStringList{"31", "15.50", "2/2"}));
        QVERIFY(testsupport::allEnabled(window, sms()->names.actionControls()));
    }

    void aCountOf0ShowsZeros() {
        script(QStringLiteral("/yh_mx/"), QStringLiteral("0|9.99|") + usagePage(1, 3));
        // The labels of a new window already read zero. Setting a 5 first proves that the answer
        // writes the 0.
        sms()->count->setText(QStringLiteral("5"));
        click(sms()->refreshButton);
        QCOMPARE(sms()->records->rowCount(), 0);
        QCOMPARE(labels(sms()), (QStringList{"0", "0", "0/0"}));
        QVERIFY(testsupport::messageTexts().isEmpty());
    }

    void endsOfTheRangeOnlyTalk_data() {
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("next at 1/1") << true << "1/1" << QStringLiteral("当前已是最后一页");
        QTest::newRow("previous at 1/3") << false << "1/3" << QStringLiteral("当前已是最前一页");
        // A label without numbers counts as page 0 of 0, so there is no next page.
        QTest::newRow("next on an edited label") << true << "第二页" << QStringLiteral("当前已是最后一页");
    }
    void endsOfTheRangeOnlyTalk() {
        QFETCH(bool, next);
        QFETCH(QString, label);
        QFETCH(QString, message);
        loadSms(3, 3);
        // The page is planned from the text of the label, so writing the label is enough to put
        // the list on any page.
        sms()->pageLabel->setText(label);
        click(next ? sms()->nextButton : sms()->previousButton);
        QCOMPARE(testsupport::messageTexts(), QStringList{message});
        QCOMPARE(ui::shownMessages().first().icon, ui::MsgIcon::Question);
        // The one request is the load itself; the refused click sends nothing.
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx/")).size(), 1);
        QCOMPARE(sms()->records->rowCount(), 3);
        QCOMPARE(sms()->pageLabel->text(), label);
        QVERIFY(testsupport::allEnabled(window, sms()->names.actionControls()));
    }

    void lastOn00ClearsAndAsksPage0() {
        // A row put in by hand makes the clearing visible, since the answer brings no rows.
        sms()->records->append({finance::UsageRecord{"1", "a", "b", "c", "d", "e"}});
        script(QStringLiteral("/yh_mx/"), QStringLiteral("0|0.00|"));
        click(sms()->lastButton);
        // The label starts as "0/0", so the last page is page 0, and that is sent as y=0 rather
        // than left out.
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx/")), QStringList{"/yh_mx/" + kAccount + "&y=0"});
        QCOMPARE(sms()->records->rowCount(), 0);
        QCOMPARE(labels(sms()), (QStringList{"0", "0", "0/0"}));
    }

    void searchModeIsSharedByBothLists() {
        // The search text goes out unchanged, the space escaped only by the transport.
        sms()->search->setText(QStringLiteral("138 c"));
        script(QStringLiteral("/yh_mx_s/"), QStringLiteral("2|1.00|") + usagePage(1, 2));
        // A search that finds records switches the shared mode on.
        click(sms()->searchButton);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx_s/")),
                 QStringList{"/yh_mx_s/" + kAccount + "&n=138%20c"});
        QCOMPARE(labels(sms()), (QStringList{"2", "1.00", "1/1"}));

        // Paging the referral list now asks the search endpoint with its own (empty) box.
        script(QStringLiteral("/tj_mx_s/"), QStringLiteral("1|0.10|") + usage(9));
        click(referral()->firstButton);
        // The parameter n is sent even when the box is empty.
        QCOMPARE(fixture->targets(QStringLiteral("/tj_mx_s/")), QStringList{"/tj_mx_s/" + kAccount + "&n="});
        QCOMPARE(referral()->records->rowCount(), 1);
        QCOMPARE(labels(referral()), (QStringList{"1", "0.10", "1/1"}));

        // A load of either list switches it off for both.
        script(QStringLiteral("/tj_mx/"), QStringLiteral("1|0.10|") + usage(9));
        click(referral()->refreshButton);
        script(QStringLiteral("/yh_mx/"), QStringLiteral("2|1.00|") + usagePage(1, 2));
        // The same First button now asks the plain path, without n, because the load of the other
        // list ended the mode.
        click(sms()->firstButton);
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx/")), QStringList{"/yh_mx/" + kAccount});
        // Still the one request of the search itself.
        QCOMPARE(fixture->targets(QStringLiteral("/yh_mx_s/")).size(), 1);
    }

    // The search boxes take no "&" (it would cut the text); such a text set around the box is refused
    // before any request, the list and its labels left as they were.
    void aSearchTextCannotAddAPair() {
        // Typing passes through the check of the box, which drops only the "&" and lets "=" and
        // "#" through.
        QTest::keyClicks(sms()->search, QStringLiteral("138&y=9#"));
        QCOMPARE(sms()->search->text(), QStringLiteral("138y=9#"));
        // setText() does not go through that check, so this text reaches the search and has to be
        // refused there.
        sms()->search->setText(QStringLiteral("138&y=9"));
        click(sms()->searchButton);
        QVERIFY(fixture->targets(QStringLiteral("/yh_mx_s/")).isEmpty());
        QCOMPARE(testsupport::messageTexts(),
                 QStringList{QStringLiteral("查询内容不能包含“&”：平台会在“&”处截断这一项")});
        QCOMPARE(labels(sms()), (QStringList{"0", "0", "0/0"}));
        QVERIFY(sms()->searchButton->isEnabled());
    }

    void aSearchWithoutRecordsLeavesTheModeAlone() {
        // A count of 0 counts as a search without records, so the shared mode stays off and the
        // referral list still asks the plain path.
        script(QStringLiteral("/yh_mx_s/"), QStringLiteral("0|0|"));
        sms()->search->setText(QStringLiteral("x"));
        click(sms()->searchButton);
        QCOMPARE(labels(sms()), (QStringList{"0", "0", "0/0"}));
        click(referral()->lastButton);
        QCOMPARE(fixture->targets(QStringLiteral("/tj_mx/")), QStringList{"/tj_mx/" + kAccount + "&y=0"});
    }

    void deadHostInTheMiddleOfPaging() {
        // 61 records make three pages, so Next moves from "1/3" to "2/3".
        loadSms(61, 30);
        fixture->platform().setFault("/yh_mx/", sim::NoAnswer{});
        click(sms()->nextButton);
        // The old rows are gone although no answer came, so they cannot be taken for page 2.
        QCOMPARE(sms()->records->rowCount(), 0);
        QCOMPARE(sms()->pageLabel->text(), QStringLiteral("2/3"));  // moved before the request
        QVERIFY(testsupport::allEnabled(window, sms()->names.actionControls()));
        click(sms()->lastButton);
        // Without an answer Last resets all three labels, whereas Next left them alone after the
        // same failure.
        QCOMPARE(labels(sms()), (QStringList{"0", "0", "0/0"}));
        QVERIFY(testsupport::allEnabled(window, sms()->names.actionControls()));
        QVERIFY(testsupport::messageTexts().isEmpty());
    }

    void aLoadSupersedesAPagingActionInFlight() {
        loadSms(61, 30);
        // Next waits for a late answer; a load (a tab change) meanwhile answers at once and wins.
        script(QStringLiteral("/yh_mx/"), QStringLiteral("61|15.50|") + usagePage(100, 30), 400);
        script(QStringLiteral("/yh_mx/"), QStringLiteral("61|15.50|") + usagePage(1, 2));
        QTest::mouseClick(sms()->nextButton, Qt::LeftButton);
        // Wait until Next has really sent its request. Otherwise the load could go out first and
        // take the delayed answer meant for Next.
        QTRY_COMPARE(fixture->targets(QStringLiteral("/yh_mx/")).size(), 2);
        controller->sms->run(PageAction::Load);
        // The superseded paging action is a workflow too: settle() waits for its end as well.
        settle();
        // Two rows belong to the load; the late answer would have brought 30, starting at ID 1100.
        QCOMPARE(sms()->records->rowCount(), 2);
        QCOMPARE(sms()->records->cell(1, 1), QStringLiteral("1002"));
        // Next had already moved the label to page 2, and the load sets it back to 1 from its own
        // count.
        QCOMPARE(labels(sms()), (QStringList{"61", "15.50", "1/3"}));
        QVERIFY(testsupport::allEnabled(window, sms()->names.actionControls()));
    }

    void withdrawalsAndRecharges() {
        script(
            QStringLiteral("/tx_mx/"),
            QStringLiteral(
                "张三|a@b.c|10.00|2026-01-02|已处理|x,李四|13900000000|20.00|2026-01-03|处理中|内部|支付宝"));
        window->menus.withdrawals.refresh->trigger();
        settle();
        QCOMPARE(fixture->targets(QStringLiteral("/tx_mx/"), 288), QStringList{"/tx_mx/" + kAccount});
        finance::WithdrawalModel* w = window->withdrawals->records;
        // The first of the two withdrawals has six fields and is dropped, so the second becomes
        // row 0.
        QCOMPARE(w->rowCount(), 1);
        QCOMPARE(w->cell(0, 6), QStringLiteral("支付宝"));
        QCOMPARE(w->cell(0, 1), QStringLiteral("李四"));

        // The recharge fetch first brings its page forward.
        script(QStringLiteral("/cz_mx/"), QStringLiteral("K0,10,x,t|K1,10,隐藏,2026-01-01 08:00,充值成功"));
        window->menus.recharges.refresh->trigger();
        settle();
        QCOMPARE(window->pages->currentWidget(), window->pageTab.recharges);
        QCOMPARE(fixture->targets(QStringLiteral("/cz_mx/"), 130), QStringList{"/cz_mx/" + kAccount});
        finance::RechargeModel* r = window->recharges->records;
        // K0 lacks its fifth field and is skipped, leaving K1 as the only row.
        QCOMPARE(r->rowCount(), 1);
        QCOMPARE(r->cell(0, 1), QStringLiteral("K1"));
        QCOMPARE(r->cell(0, 3), QStringLiteral("2026-01-01 08:00"));
        // Copying the card works on the current row, so one has to be chosen first.
        window->recharges->list->setCurrentIndex(window->recharges->list->model()->index(0, 0));
        window->menus.recharges.copyCard->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("K1"));
    }

    void smsMenuOnlyOnARowAndCopies() {
        loadSms(3, 3);
        QMenu* menu = window->menus.smsRecords.menu;
        ui::ReportView* view = sms()->list;
        // A point near the lower edge of the viewport, below the three rows.
        const QPoint below(20, view->viewport()->height() - 5);
        QContextMenuEvent empty(QContextMenuEvent::Mouse, below, view->viewport()->mapToGlobal(below));
        QCoreApplication::sendEvent(view->viewport(), &empty);
        QVERIFY(!menu->isVisible());

        // Row index 1 is the second record, usage(2), which explains the number ending in 2 and
        // the code 14 further down.
        const QPoint onRow = view->visualRect(view->model()->index(1, 1)).center();
        QContextMenuEvent row(QContextMenuEvent::Mouse, onRow, view->viewport()->mapToGlobal(onRow));
        QCoreApplication::sendEvent(view->viewport(), &row);
        QVERIFY(menu->isVisible());
        // The copy actions must still know their row after the menu has closed.
        menu->hide();
        window->menus.smsRecords.copyNumber->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("13800000002"));
        window->menus.smsRecords.copySms->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("验证码14"));
    }

    void exportWritesTheShownRowsWithABom() {
        loadSms(3, 3);
        // Sorted by price as numbers would put "10.5" last; by the project column, descending.
        sms()->list->sortByColumn(1, Qt::DescendingOrder);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("明细.csv"));
        ui::setExportPathChooser([path](QWidget*) { return path; });
        QMenu* menu = window->menus.smsRecords.menu;
        // Export is the last entry of the menu; the name check below catches an action added after
        // it.
        QAction* exportAction = menu->actions().last();
        QCOMPARE(exportAction->objectName(), QStringLiteral("导出本页CSV…"));
        exportAction->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The first three bytes are the byte order mark. The last row also ends in CR LF, and
        // skipping empty parts drops the piece after it, leaving a heading and three rows.
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("序号,项目ID,名称,手机号码,价格,时间,短信内容"));
        QCOMPARE(lines[1], QStringLiteral("3,1003,项目3,13800000003,0.50,2026-01-01 10:03,验证码21"));
        QCOMPARE(lines[3].left(7), QStringLiteral("1,1001,"));

        // A file that cannot be written is reported.
        ui::setExportPathChooser([&dir](QWidget*) { return dir.filePath(QStringLiteral("无此目录/x.csv")); });
        exportAction->trigger();
        QCOMPARE(testsupport::messageTexts().size(), 1);
        QVERIFY(testsupport::messageTexts().first().startsWith(QStringLiteral("导出失败：")));
    }

    // The export is named for what it writes (the rows on screen) and has a button of its own.
    void theExportButtonWritesThePageOnScreenAsTheMenuDoes() {
        loadSms(3, 3);
        QTemporaryDir dir;
        const QString viaMenu = dir.filePath(QStringLiteral("a.csv"));
        const QString viaButton = dir.filePath(QStringLiteral("b.csv"));
        ui::setExportPathChooser([viaMenu](QWidget*) { return viaMenu; });
        window->menus.smsRecords.menu->actions().last()->trigger();
        ui::setExportPathChooser([viaButton](QWidget*) { return viaButton; });
        QCOMPARE(sms()->exportButton->text(), QStringLiteral("导出本页CSV"));
        sms()->exportButton->click();
        QFile a(viaMenu), b(viaButton);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY(b.open(QIODevice::ReadOnly));
        const QByteArray written = b.readAll();
        // One line end for the heading and one for each of the three rows. Because the menu's file
        // is compared byte for byte, this number holds for both.
        QCOMPARE(written.count("\r\n"), 4);
        QCOMPARE(written, a.readAll());
        ui::setExportPathChooser({});
    }

    void numbersSortAsNumbers() {
        // Compared as text, these amounts would sort as 100, 20, 9.
        script(QStringLiteral("/cz_mx/"), QStringLiteral("K1,100,x,t,ok|K2,9,x,t,ok|K3,20,x,t,ok"));
        controller->loadRecharges();
        settle();
        ui::ReportView* view = window->recharges->list;
        view->sortByColumn(2, Qt::AscendingOrder);
        QStringList shown;
        for (int r = 0; r < 3; ++r) shown << view->model()->index(r, 2).data().toString();
        QCOMPARE(shown, (QStringList{"9", "20", "100"}));
        // 9 belongs to K2, which arrived second, so the top row shows 2 and is not renumbered by
        // the sort.
        QCOMPARE(view->model()->index(0, 0).data().toString(),
                 QStringLiteral("2"));  // the number stays with its row
    }

    void largeListsFillInBatches() {
        // Works on the model directly, without a request, to control when the event loop runs.
        finance::RechargeModel* model = window->recharges->records;
        QList<finance::RechargeRecord> records;
        for (int i = 0; i < 1200; ++i) records.append({QStringLiteral("K%1").arg(i), "10", "t", "ok"});
        model->append(records);
        // Has to be checked straight after append(), before events are processed, or later batches
        // could already be in.
        QCOMPARE(model->rowCount(), finance::RechargeModel::kBatchRows);  // the rest follows on the event loop
        QVERIFY(model->filling());
        QTRY_COMPARE(model->rowCount(), 1200);
        // The last row has number 1200 but card K1199, since numbers count from 1 and the cards
        // from 0.
        QCOMPARE(model->cell(1199, 0), QStringLiteral("1200"));
        QCOMPARE(model->cell(1199, 1), QStringLiteral("K1199"));

        // Clearing drops the batches still waiting: a new fill is never mixed with an old one.
        model->append(records);
        model->clear();
        model->append({{QStringLiteral("NEW"), "1", "t", "ok"}});
        // The dropped batches' turns come and go.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // A batch that survived clear() would have added its rows behind NEW by now.
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->cell(0, 1), QStringLiteral("NEW"));
    }
};

// Widgets and the clipboard need an application object and its event loop, which this macro sets
// up.
QTEST_MAIN(RecordsGuiTest)
#include "records_gui_test.moc"
