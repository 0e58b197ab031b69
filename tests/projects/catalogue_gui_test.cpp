#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "app/feature_views.h"
#include "app/session.h"
#include "kernel/clock.h"
#include "wait_for_work.h"
#include "platform_fixture.h"
#include "projects/catalogue_controller.h"
#include "test_clock.h"
#include "receive/channel1_panel.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "projects/project_list_page.h"
#include "ui/report_list.h"

using testsupport::PlatformFixture;

// Lets a vector of strings travel through QVariant, which QTest::addColumn and QFETCH need for the
// "after" column further down.
Q_DECLARE_METATYPE(std::vector<std::string>)

// The catalogue page and the receive favourites combo driven through their controls against the simulated
// platform (demo data: demo01's favourites 1001, 1002, 1003, 1005 (exclusive-joined), 1008, 1101).
class CatalogueGuiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    app::MainWindow* window = nullptr;
    projects::CatalogueController* catalogue = nullptr;

    ui::ReportModel* list() const { return window->projectList->projects->reportModel(); }
    QComboBox* combo() const { return window->channel1->favourites; }

    // Copies the item texts in display order, so one comparison covers content, order and count.
    QStringList comboItems() const {
        QStringList out;
        for (int i = 0; i < combo()->count(); ++i) out << combo()->itemText(i);
        return out;
    }
    // Column 0 holds the project id. An id that is not listed gives -1, which the search test uses
    // to prove that an old row is gone.
    int rowOfId(const QString& id) const { return list()->columnTexts(0).indexOf(id); }
    // Returns the texts recorded since init cleared the recorder, so a test sees no messages from
    // the one before it.
    QStringList messages() const {
        QStringList out;
        for (const ui::ShownMessage& m : ui::shownMessages()) out << m.text;
        return out;
    }
    // Looks controls up by object name; a name that is not found fails just like a disabled
    // control, and the output tells which. QVERIFY2 returns from this helper alone, so after a
    // failure the calling test is marked failed but its remaining lines still run.
    void verifyEnabled(const QStringList& names) const {
        for (const QString& name : names) {
            auto* w = window->findChild<QWidget*>(name);
            QVERIFY2(w && w->isEnabled(), qPrintable(name));
        }
    }
    void loadWholeCatalogue() {
        catalogue->startWholeCatalogueLoad();
        QVERIFY(testsupport::waitForWork());
    }
    // Setting the check state role through the model is what a view does when the user clicks a
    // checkbox, so the controller treats this as a user's tick. Returns once the resulting
    // request, if there is one, has been handled.
    void tick(int row, bool checked) {
        list()->setData(list()->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(testsupport::waitForWork());
    }

private Q_SLOTS:
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        kernel::setClock(std::make_unique<kernel::TestClock>(50));
        fixture = std::make_unique<PlatformFixture>();
        QVERIFY(fixture->started());
        fixture->fillSession();
        window = new app::MainWindow(QStringLiteral("岚鹊"));
        catalogue = new projects::CatalogueController(window->projectList, app::channel1Favourites(window),
                                                    app::platformAccess(), window);
    }
    void cleanup() {
        testsupport::waitForWork();
        delete window;
        fixture.reset();
    }

    void searchWithEmptyBoxOnlyAsks() {
        list()->appendRow({"1001", "旧", "1.00", ""}, true);
        QTest::mouseClick(window->projectList->searchButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(messages(), QStringList{QStringLiteral("请输入搜索内容")});
        QCOMPARE(ui::shownMessages().first().icon, ui::MsgIcon::Question);
        QCOMPARE(list()->rowCount(), 1);
        QCOMPARE(list()->cell(0, 1), QStringLiteral("旧"));
        QVERIFY(fixture->targets("/liebiao_xm/").isEmpty());
        verifyEnabled(projects::ProjectListPage::actionControls());
    }

    void searchListsTheMatchesWithTheirTicks() {
        list()->appendRow({"9999", "旧", "1.00", ""});
        // The keyword matches inside ids: 100 is found in 1001 to 1009 but not in 1010 or 1101,
        // which gives the nine rows below.
        window->projectList->search->setText(QStringLiteral("100"));
        QTest::mouseClick(window->projectList->searchButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QVERIFY(messages().isEmpty());
        QCOMPARE(fixture->targets("/liebiao_xm/").size(), 1);
        QVERIFY(fixture->targets("/liebiao_xm/").first().endsWith(QStringLiteral("&lx=1&ss=100")));
        QCOMPARE(list()->rowCount(), 9);  // 1001 … 1009; the old row is gone
        QCOMPARE(rowOfId("9999"), -1);
        // Ticks come from the account's favourites: 1003 is one of them and 1004 is not.
        QVERIFY(list()->isChecked(rowOfId("1003")));
        QVERIFY(!list()->isChecked(rowOfId("1004")));
        QVERIFY(!window->projectList->busyBar->isVisible());
    }

    void loadWithOnlyTheStatusLineFails() {
        fixture->platform().scriptNextReply("/liebiao_xm/", {sim::utf8ToGbk("已收藏:1001 已加入专属:")});
        list()->appendRow({"1001", "旧", "1.00", ""});
        window->projectList->search->setText(QStringLiteral("旧的关键字"));
        loadWholeCatalogue();
        QCOMPARE(window->projectList->status->text(), QStringLiteral("项目加载失败！"));
        QCOMPARE(list()->rowCount(), 0);
        QVERIFY(window->projectList->search->text().isEmpty());
        QVERIFY(!catalogue->catalogueLoading());
        verifyEnabled(projects::ProjectListPage::actionControls());
        const QStringList sent = fixture->targets("/liebiao_xm/");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().endsWith(QStringLiteral("&lx=1&ss=")));
    }

    void wholeLoadFillsTheListWithTicks() {
        // The flag is set before the worker starts: a second start while loading sends nothing more.
        catalogue->startWholeCatalogueLoad();
        catalogue->startWholeCatalogueLoad();
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(fixture->targets("/liebiao_xm/").size(), 1);
        QCOMPARE(window->projectList->status->text(), QStringLiteral("全部项目加载完成！"));
        // Fifteen rows, not thirty: the ignored second start adds no duplicates.
        QCOMPARE(list()->rowCount(), 15);
        QCOMPARE(list()->cell(rowOfId("1003"), 1), QStringLiteral("聊天甲"));
        QCOMPARE(list()->cell(rowOfId("1003"), 2), QStringLiteral("1.50"));
        for (const char* id : {"1001", "1002", "1003", "1005", "1008", "1101"})
            QVERIFY2(list()->isChecked(rowOfId(id)), id);
        QVERIFY(!list()->isChecked(rowOfId("1004")));
        // The joined note appears in the last column for 1005, which the account has joined, and
        // stays empty for an ordinary favourite such as 1001.
        QCOMPARE(list()->cell(rowOfId("1005"), 3), QStringLiteral("您已加入专属对接"));
        QCOMPARE(list()->cell(rowOfId("1001"), 3), QString());
        // Ticks set by the load are not user clicks: nothing was favourited.
        QVERIFY(fixture->targets("/xiangmu_shouchan/").isEmpty());
        QVERIFY(!catalogue->catalogueLoading());
    }

    // Ids start to count at 1000, so 999 and the non-numeric abc send neither an add nor a remove
    // request. The tick itself stays and no message appears; the final untick covers the same rule
    // for removal.
    void tickBelow1000OrNotANumberSendsNothing() {
        list()->appendRows({{"999", "小号", "1.00", ""}, {"abc", "字母", "1.00", ""}});
        tick(0, true);
        tick(1, true);
        QVERIFY(fixture->targets("/xiangmu_shouchan/").isEmpty());
        QVERIFY(fixture->targets("/xiangmu_qxsc/").isEmpty());
        QVERIFY(list()->isChecked(0));
        QVERIFY(list()->isChecked(1));
        QVERIFY(messages().isEmpty());
        tick(0, false);
        QVERIFY(fixture->targets("/xiangmu_qxsc/").isEmpty());
    }

    void tickSendsTheFavouriteIdOfTheRow() {
        // The price is given in hundredths: 123 shows up as 1.23 in the request and in the stored
        // favourite. The name contains a space on purpose, to follow it through the transport.
        fixture->platform().addProject({2003, "王者 荣耀", 123, false, {}});
        window->projectList->search->setText(QStringLiteral("2003"));
        QTest::mouseClick(window->projectList->searchButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        const int row = rowOfId("2003");
        QVERIFY(row >= 0);
        QVERIFY(!list()->isChecked(row));
        tick(row, true);
        const QStringList sent = fixture->targets("/xiangmu_shouchan/");
        QCOMPARE(sent.size(), 1);
        // The transport escapes the space of the name; everything else goes out as built.
        QVERIFY2(sent.first().endsWith(QStringLiteral("&id=2003#c-王者%20荣耀#c-1.23")),
                 qPrintable(sent.first()));
        QVERIFY(messages().isEmpty());
        QVERIFY(list()->isChecked(row));
        // Ticking a row also makes it the current one.
        QCOMPARE(window->projectList->projects->currentIndex().row(), row);
        // The platform stores the name with its plain space again, so the escaping exists on the
        // wire alone. New favourites go to the end of the record list.
        const auto favs = fixture->platform().favourites("demo01");
        QCOMPARE(QString::fromStdString(favs.back()), QStringLiteral("2003#c-王者 荣耀#c-1.23"));
    }

    // A reply starting with 0| is a refusal. The user gets a fixed text instead of the platform's
    // own reason, and the tick is not taken back although nothing was stored.
    void refusedFavouriteSaysSoAndKeepsTheTick() {
        list()->appendRow({"1004", "视频甲", "0.60", ""});
        fixture->platform().scriptNextReply("/xiangmu_shouchan/", {sim::utf8ToGbk("0|收藏失败，项目不存在")});
        tick(0, true);
        QCOMPARE(fixture->targets("/xiangmu_shouchan/").size(), 1);
        QCOMPARE(messages(), QStringList{QStringLiteral("收藏失败")});
        QCOMPARE(ui::shownMessages().first().icon, ui::MsgIcon::Question);
        QVERIFY(list()->isChecked(0));
    }

    void secondTickWhileTheFirstRunsIsRefused() {
        list()->appendRow({"1004", "视频甲", "0.60", ""});
        list()->appendRow({"1005", "视频乙", "0.70", ""});
        sim::Reply slow{sim::utf8ToGbk("1|收藏成功")};
        // The reply takes 1500 ms and the timer below fires after 300 ms, so the second tick
        // surely falls into the first request.
        slow.delayMs = 1500;
        fixture->platform().scriptNextReply("/xiangmu_shouchan/", slow);
        bool listDisabled = false;
        bool secondUndone = false;
        // Runs inside the event loop of the wait in tick(), which is also why capturing the two
        // local flags by reference works: the test does not leave their scope before the timer has
        // fired. Results are stored here and verified afterwards, since a QVERIFY in the lambda
        // would return from the lambda alone.
        QTimer::singleShot(300, window, [&] {
            listDisabled = !window->projectList->projects->isEnabled();
            list()->setData(list()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
            // Read directly after setData: the refused tick is undone within the call, not when
            // the first request ends.
            secondUndone = !list()->isChecked(1);
        });
        tick(0, true);
        QVERIFY(listDisabled);
        QVERIFY(secondUndone);
        QVERIFY(window->projectList->projects->isEnabled());
        QCOMPARE(fixture->targets("/xiangmu_shouchan/").size(), 1);
        QVERIFY(list()->isChecked(0));
        QVERIFY(!list()->isChecked(1));
    }

    void untickSendsTheRemoveRequest() {
        // The full load ticks 1001 first, so the change below is a real untick.
        loadWholeCatalogue();
        const int row = rowOfId("1001");
        tick(row, false);
        const QStringList sent = fixture->targets("/xiangmu_qxsc/");
        QCOMPARE(sent.size(), 1);
        // Removal needs just the id, unlike adding, which sends id, name and price.
        QVERIFY(sent.first().endsWith(QStringLiteral("&password=demo123&id=1001")));
        QVERIFY(messages().isEmpty());
        // The # belongs to the prefix so that a longer id starting with 1001 would not match.
        for (const auto& e : fixture->platform().favourites("demo01"))
            QVERIFY(!QString::fromStdString(e).startsWith("1001#"));
    }

    void myFavouritesShowsRecordsLastToFirst() {
        QTest::mouseClick(window->projectList->favouritesButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(list()->columnTexts(0), (QStringList{"1101", "1008", "1005", "1003", "1002", "1001"}));
        for (int r = 0; r < list()->rowCount(); ++r) QVERIFY(list()->isChecked(r));
        QCOMPARE(list()->cell(2, 2), QStringLiteral("*"));
        QCOMPARE(list()->cell(2, 3), QStringLiteral("您已加入专属对接"));
        QCOMPARE(list()->cell(1, 2), QStringLiteral("0.80"));
        QCOMPARE(list()->cell(1, 3), QString());
        QVERIFY(!fixture->targets("/xiangmu_ysc/").first().contains(QStringLiteral("&l=1")));
        verifyEnabled(projects::ProjectListPage::actionControls());
    }

    void receiveComboListsFavouritesLastToFirst() {
        fixture->platform().addProject({2003, "王者 荣耀", 123, false, {}});
        fixture->platform().setFavourites(
            "demo01", {"1001#c-购物甲#c-0.50", "1005#c-外卖甲#c-0.45",
                       "1101#c-短信(发送号码:10690001)#c-0.10", "2003#c-王者 荣耀#c-1.23"});
        catalogue->startReceiveFavouritesReload();
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(comboItems(), (QStringList{QStringLiteral("[2003]王者荣耀 - {价格}：1.23"),
                                            QStringLiteral("[1005]外卖甲 - 0.45"),
                                            QStringLiteral("[1001]购物甲 - {价格}：0.50")}));
        QCOMPARE(combo()->currentIndex(), 0);
        QVERIFY(!catalogue->receiveFavouritesLoading());
        verifyEnabled(receive::Channel1Panel::actionControls());
    }

    // Coming back to the receive tab reloads the favourites (the refresh path); the project the next rent
    // is for must not change under the user's eyes.
    void reloadKeepsTheChosenProjectWhileItIsAFavourite_data() {
        QTest::addColumn<std::vector<std::string>>("after");
        QTest::addColumn<QString>("selected");
        QTest::newRow("still a favourite, new price")
            << std::vector<std::string>{"1001#c-购物甲#c-0.50", "1002#c-视频乙#c-0.90", "1003#c-出行丙#c-0.70"}
            << QStringLiteral("[1002]视频乙 - {价格}：0.90");
        QTest::newRow("no longer a favourite: the first")
            << std::vector<std::string>{"1001#c-购物甲#c-0.50", "1003#c-出行丙#c-0.70"}
            << QStringLiteral("[1003]出行丙 - {价格}：0.70");
    }
    // The two rows together pin the selection to the project id. Matching the whole item text
    // would lose 1002 when its price changes from 0.80 to 0.90; keeping index 1 would pick 1001
    // once 1002 is gone, while the first item, 1003, is expected.
    void reloadKeepsTheChosenProjectWhileItIsAFavourite() {
        QFETCH(std::vector<std::string>, after);
        QFETCH(QString, selected);
        fixture->platform().setFavourites(
            "demo01", {"1001#c-购物甲#c-0.50", "1002#c-视频乙#c-0.80", "1003#c-出行丙#c-0.70"});
        catalogue->startReceiveFavouritesReload();
        QVERIFY(testsupport::waitForWork());
        // The list is reversed to 1003, 1002, 1001, so index 1 is 1002, which is not the default
        // choice.
        combo()->setCurrentIndex(1);
        QCOMPARE(combo()->currentText(), QStringLiteral("[1002]视频乙 - {价格}：0.80"));
        fixture->platform().setFavourites("demo01", after);
        QTest::mouseClick(window->channel1->refreshButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(combo()->currentText(), selected);
    }

    // A platform that is gone changes nothing about the favourites: the list and the choice stay, and
    // come back to life with the next answer.
    void aReloadWithoutAnAnswerKeepsTheList() {
        fixture->platform().setFavourites("demo01", {"1001#c-购物甲#c-0.50", "1002#c-视频乙#c-0.80"});
        catalogue->startReceiveFavouritesReload();
        QVERIFY(testsupport::waitForWork());
        combo()->setCurrentIndex(1);
        const QStringList before = comboItems();
        fixture->platform().setFault("/xiangmu_ysc/", sim::NoAnswer{});
        QTest::mouseClick(window->channel1->refreshButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(fixture->targets("/xiangmu_ysc/").size(), 2);
        QCOMPARE(comboItems(), before);
        QCOMPARE(combo()->currentIndex(), 1);
        fixture->platform().clearFaults();
        fixture->platform().setFavourites("demo01", {"1002#c-视频乙#c-0.80"});
        QTest::mouseClick(window->channel1->refreshButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(comboItems(), QStringList{QStringLiteral("[1002]视频乙 - {价格}：0.80")});
    }

    void receiveComboWithoutFavouritesShowsThePlaceholder() {
        // The one favourite is a send project, so nothing is left for the receive combo and the
        // placeholder takes its place. Refreshing also empties the search box.
        fixture->platform().setFavourites("demo01", {"1101#c-短信(发送号码:10690001)#c-0.10"});
        window->channel1->projectSearch->setText(QStringLiteral("旧"));
        QTest::mouseClick(window->channel1->refreshButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QVERIFY(window->channel1->projectSearch->text().isEmpty());
        QCOMPARE(comboItems(),
                 QStringList{QStringLiteral("您未收藏[短信项目]，可通过关键字或项目ID进行搜索。")});
    }

    void refreshWhileReloadingStartsNoSecondReload() {
        fixture->platform().scriptNextReply("/xiangmu_ysc/",
                                            {sim::utf8ToGbk("1001#c-购物甲#c-0.50#c+"), 200, 800});
        QTest::mouseClick(window->channel1->refreshButton, Qt::LeftButton);
        // The flag is already set when the click returns, before any reply can be handled, so the
        // second click is bound to meet a running reload.
        QVERIFY(catalogue->receiveFavouritesLoading());
        QTest::mouseClick(window->channel1->refreshButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(fixture->targets("/xiangmu_ysc/").size(), 1);
        QCOMPARE(comboItems(), QStringList{QStringLiteral("[1001]购物甲 - {价格}：0.50")});
    }

    void receiveSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("spaces removed, send project 1101 left out")
            << QStringLiteral(" 10\u30001 ") << QStringLiteral("101")
            << QStringList{QStringLiteral("[1010]社区甲 - {价格}：0.55"),
                           QStringLiteral("[1011]外卖乙 - {价格}：0.40"),
                           QStringLiteral("[1012]出行甲 - {价格}：0.50")};
        QTest::newRow("no result") << QStringLiteral("不存在的项目") << QStringLiteral("不存在的项目")
                                   << QStringList{QStringLiteral("未搜索到相关项目")};
    }
    void receiveSearch() {
        QFETCH(QString, typed);
        QFETCH(QString, keyword);
        QFETCH(QStringList, items);
        window->channel1->projectSearch->setText(typed);
        QTest::mouseClick(window->channel1->searchButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(comboItems(), items);
        QCOMPARE(combo()->currentIndex(), 0);
        QVERIFY(fixture->targets("/liebiao_xm/").first().endsWith("&lx=1&ss=" + keyword));
        verifyEnabled(receive::Channel1Panel::actionControls());
    }

    void receiveSearchWithEmptyBoxOnlyAsks() {
        combo()->addItem(QStringLiteral("[1001]购物甲 - {价格}：0.50"));
        // Spaces of both kinds are removed before the test for emptiness, so this box counts as
        // empty. The item already in the combo must survive.
        window->channel1->projectSearch->setText(QStringLiteral(" \u3000"));
        QTest::mouseClick(window->channel1->searchButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(messages(), QStringList{QStringLiteral("请输入项目ID或关键字")});
        QCOMPARE(ui::shownMessages().first().icon, ui::MsgIcon::Question);
        QCOMPARE(combo()->count(), 1);
        QVERIFY(fixture->targets("/liebiao_xm/").isEmpty());
    }
};

// Creates the application object that widgets, timers and the waits for background work depend on.
QTEST_MAIN(CatalogueGuiTest)
#include "catalogue_gui_test.moc"
