#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "app/session.h"
#include "kernel/client_settings.h"
#include "kernel/clock.h"
#include "platform_fixture.h"
#include "receive/channel_search_controller.h"
#include "receive/channel23_controller.h"
#include "receive/code_alerts.h"
#include "receive/list_actions.h"
#include "receive/loop_mode.h"
#include "receive/rental_list.h"
#include "receive/rental_table_model.h"
#include "renting/renting_notices.h"
#include "screenshots.h"
#include "sim/platform.h"
#include "test_clock.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "app/main_window.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "wait_for_work.h"

namespace col = receive::rentalColumn;
using receive::Channel23;
Q_DECLARE_METATYPE(receive::Channel23)

// Channels 2 and 3 through their panels against a simulated platform of their own, with waits
// shortened fifty times. SMS arrive only when a test delivers them.
class Channel23RoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::PlatformFixture> fixture;
    kernel::TestClock* clock = nullptr;
    app::MainWindow* window = nullptr;
    receive::ChannelSearchController* search = nullptr;
    receive::CodeAlerts* alerts = nullptr;
    receive::Channel23Controller* two = nullptr;
    receive::Channel23Controller* three = nullptr;

    receive::Channel23Controller* controller(Channel23 which) const {
        return which == Channel23::Two ? two : three;
    }
    receive::Channel23Panel* panel(Channel23 which) const {
        return which == Channel23::Two ? static_cast<receive::Channel23Panel*>(window->channel2)
                                       : window->channel3;
    }
    QString cell(Channel23 which, int row, int column) const {
        const receive::RentalList* list = controller(which)->rentals();
        return row < list->count() ? receive::rentalCellText(list->at(row), column) : QString();
    }
    int rows(Channel23 which) const { return controller(which)->rentals()->count(); }
    QStringList targets(const char* path, int port = 0) const {
        return fixture->targets(QString::fromLatin1(path), port);
    }
    QStringList messages() const {
        QStringList out;
        for (const ui::ShownMessage& m : ui::shownMessages()) out << m.text;
        return out;
    }
    bool controlsEnabled(Channel23 which) const {
        const QStringList& names = which == Channel23::Two ? receive::Channel2Panel::actionControls()
                                                           : receive::Channel3Panel::actionControls();
        for (const QString& name : names) {
            auto* w = window->findChild<QWidget*>(name);
            if (!w || !w->isEnabled()) return false;
        }
        return true;
    }

    // Searches channel 2 for "游戏" and takes the first project found.
    void chooseChannel2Project() {
        window->channel2->searchBox->setText(QStringLiteral("游戏"));
        search->channel2Search();
        QVERIFY(testsupport::waitForWork());
        QTRY_COMPARE(window->channel2->projects->currentText(),
                     QStringLiteral("[3001]游戏甲 - {价格}：0.60"));
    }
    // Searches channel 3, loads the offers of the project found and takes the offer with segments
    // 165/170/171.
    void chooseChannel3Offer() {
        window->channel3->searchBox->setText(QStringLiteral("游戏"));
        search->channel3Search();
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(window->channel3->projects->currentText().contains(QStringLiteral("50012")));
        search->loadExclusiveOffers();
        QVERIFY(testsupport::waitForWork());
        QComboBox* offers = window->channel3->offers;
        QTRY_VERIFY(offers->findText(QStringLiteral("50012-A7K2P9"), Qt::MatchStartsWith) >= 0);
        offers->setCurrentIndex(offers->findText(QStringLiteral("50012-A7K2P9"), Qt::MatchStartsWith));
    }
    void choose(Channel23 which) {
        if (which == Channel23::Two)
            chooseChannel2Project();
        else
            chooseChannel3Offer();
    }
    void rent(Channel23 which, int count = 1) {
        panel(which)->count->setText(QString::number(count));
        QTest::mouseClick(panel(which)->acquireButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(controlsEnabled(which));
    }
    void deliver(const QString& phone, const QString& text) {
        QVERIFY(fixture->platform().deliverSmsNow(phone.toStdString(), text.toStdString()));
    }

private Q_SLOTS:
    void init() {
        ui::installMessageRecorder();
        ui::clearShownMessages();
        clock = kernel::installTestClock();
        fixture = std::make_unique<testsupport::PlatformFixture>(true, -1);
        QVERIFY(fixture->started());
        fixture->fillSession();
        receive::setReceiveLoopMode(QStringLiteral("1"));
        window = new app::MainWindow(QStringLiteral("岚鹊"));
        search = new receive::ChannelSearchController(window->channel2, window->channel3,
                                                       &app::platformAccess, window);
        alerts = new receive::CodeAlerts(new kernel::ClientSettings(fixture->storeDir(), window), window);
        two = new receive::Channel23Controller(Channel23::Two, window->channel2, app::platformAccess(),
                                               fixture->storeDir(), alerts, window);
        three = new receive::Channel23Controller(Channel23::Three, window->channel3, app::platformAccess(),
                                                 fixture->storeDir(), alerts, window);
        for (receive::Channel23Panel* p : {panel(Channel23::Two), panel(Channel23::Three)})
            p->regionCombo->addItem(QStringLiteral("不限制"));
    }
    void cleanup() {
        testsupport::waitForWork();
        two->stopBackground();
        three->stopBackground();
        delete window;
        fixture.reset();
    }

    void searchRentSmsAndCode_data() {
        QTest::addColumn<Channel23>("which");
        QTest::addColumn<QString>("rentPath");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("fetchedId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("utf8");
        for (const bool utf8 : {false, true}) {
            const char* replies = utf8 ? ", UTF-8 replies" : ", GBK replies";
            QTest::newRow(qPrintable(QStringLiteral("channel 2") + QLatin1String(replies)))
                << Channel23::Two << "/yh_qh/"
                << "3001"
                << "3001"
                << "游戏甲"
                << "" << utf8;
            QTest::newRow(qPrintable(QStringLiteral("channel 3") + QLatin1String(replies)))
                << Channel23::Three << "/yh_zsqh/"
                << "50012-A7K2P9"
                << "50012"
                << "[50012]游戏专属甲"
                << "3.000" << utf8;
        }
    }
    // The whole road: the chosen project rents a number, its SMS arrives, the code lands in its row, the
    // log gains a line, and the opted-in automatic copy puts the code on the clipboard. The platform's
    // channel-2/3 replies (search, offers, rent) come in GBK or in UTF-8; both read the same.
    void searchRentSmsAndCode() {
        QFETCH(Channel23, which);
        QFETCH(QString, rentPath);
        QFETCH(QString, project);
        QFETCH(QString, fetchedId);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(bool, utf8);
        fixture->platform().setChannelRepliesUtf8(utf8);
        alerts->setAutoCopyEnabled(true);
        choose(which);
        rent(which);
        QCOMPARE(rows(which), 1);
        const QString phone = cell(which, 0, col::kNumber);
        QCOMPARE(phone.size(), 11);
        QCOMPARE(cell(which, 0, col::kProject), project);
        QCOMPARE(cell(which, 0, col::kNameOrLine), name);
        QCOMPARE(cell(which, 0, col::kPrice), price);
        QCOMPARE(cell(which, 0, col::kStatus), QStringLiteral("读取中"));
        const int port = which == Channel23::Two ? 1500 : 1600;
        QCOMPARE(fixture->targets(rentPath, port).size(), 1);
        QVERIFY(
            fixture->targets(rentPath, port)[0].contains(QStringLiteral("&id=") + project + "&operator="));

        controller(which)->startPoller();
        deliver(phone, QStringLiteral("您的验证码为482913，请勿泄露"));
        QTRY_COMPARE_WITH_TIMEOUT(cell(which, 0, col::kCode), QStringLiteral("482913"), 10000);
        QCOMPARE(cell(which, 0, col::kStatus), QStringLiteral("短信已达到"));
        QVERIFY(targets("/yh_qm/")[0].endsWith(QStringLiteral("&id=") + fetchedId + "&phone=" + phone));
        QTRY_COMPARE(
            panel(which)->smsLog->toPlainText(),
            QStringLiteral("已取回短信[") + phone + QStringLiteral("]您的验证码为482913，请勿泄露\n"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("482913"));

        for (int i = 0; i < window->channels->count(); ++i)
            if (window->channels->widget(i)->isAncestorOf(panel(which))) window->channels->setCurrentIndex(i);
        if (!utf8)
            QVERIFY(testsupport::saveScreenshot(
                window, which == Channel23::Two ? "screenshot-channel2.png" : "screenshot-channel3.png"));
    }

    // The count box governs how many numbers one click rents, and renting stops at the first refusal,
    // whose text is shown.
    void countRentsThatManyUntilARefusal() {
        chooseChannel2Project();
        rent(Channel23::Two, 3);
        QCOMPARE(rows(Channel23::Two), 3);
        QCOMPARE(targets("/yh_qh/", 1500).size(), 3);
        QStringList numbers;
        for (int r = 0; r < 3; ++r) numbers << cell(Channel23::Two, r, col::kNumber);
        numbers.removeDuplicates();
        QCOMPARE(numbers.size(), 3);

        // The next click gives the three back first, then meets a refusal on its first rent.
        fixture->platform().clearRequests();
        fixture->platform().scriptNextReply("/yh_qh/", {sim::utf8ToGbk("0|暂无可用号码")}, 1500);
        rent(Channel23::Two, 5);
        QCOMPARE(targets("/yh_sf/", 1500).size(), 3);
        QCOMPARE(targets("/yh_qh/", 1500).size(), 1);
        QCOMPARE(rows(Channel23::Two), 0);
        QCOMPARE(messages(), QStringList{QStringLiteral("暂无可用号码")});
        QCOMPARE(ui::shownMessages().last().icon, ui::MsgIcon::Warning);
    }

    // Stopping a run lets the rent in flight end by its answer: its number is listed before the caller
    // hears that the run has ended, and no further rent goes out.
    void stopRentingLetsTheRentInFlightListItsNumber() {
        chooseChannel2Project();
        fixture->platform().setFault("/yh_qh/", sim::Delay{400});
        window->channel2->count->setText(QStringLiteral("5"));
        QTest::mouseClick(window->channel2->acquireButton, Qt::LeftButton);
        QTRY_COMPARE(targets("/yh_qh/", 1500).size(), 1);  // the platform has rented the number
        int rowsWhenStopped = -1;
        two->stopRenting([&] { rowsWhenStopped = rows(Channel23::Two); });
        QCOMPARE(rowsWhenStopped, -1);
        QTRY_COMPARE_WITH_TIMEOUT(rowsWhenStopped, 1, 10000);
        QVERIFY(testsupport::waitForWork());
        // Every workflow has ended: no rent of the stopped run can follow.
        QCOMPARE(targets("/yh_qh/", 1500).size(), 1);
        QCOMPARE(fixture->platform().rentals().size(), size_t(1));
        QVERIFY(controlsEnabled(Channel23::Two));
    }

    void countsThatRentNothing_data() {
        QTest::addColumn<QString>("count");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-2";
        QTest::newRow("not a number") << "abc";
    }
    void countsThatRentNothing() {
        QFETCH(QString, count);
        chooseChannel2Project();
        window->channel2->count->setText(count);
        QTest::mouseClick(window->channel2->acquireButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(controlsEnabled(Channel23::Two));
        QVERIFY(targets("/yh_qh/", 1500).isEmpty());
        QCOMPARE(rows(Channel23::Two), 0);
        QCOMPARE(messages(), QStringList{renting::kRentCountMissing});
    }

    // "成功" without a number adds no row and says nothing; the controls come back.
    void successWithoutNumberAddsNothing() {
        chooseChannel3Offer();
        fixture->platform().scriptNextReply(
            "/yh_zsqh/", {sim::utf8ToGbk("{\"code\":200,\"msg\":\"取号成功\",\"data\":{}}")}, 1600);
        rent(Channel23::Three);
        QCOMPARE(targets("/yh_zsqh/", 1600).size(), 1);
        QCOMPARE(rows(Channel23::Three), 0);
        QVERIFY(messages().isEmpty());
    }

    void givenNumberChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "获取指定号码，手机号码不能为空！";
        QTest::newRow("10 digits") << "1380000000"
                                   << "获取指定号码，手机号码格式不正确，检查一下是否有空格！";
        QTest::newRow("trailing space") << "13800000000 "
                                        << "获取指定号码，手机号码格式不正确，检查一下是否有空格！";
        QTest::newRow("11 bytes that add a pair") << "1380&yhj=01"
                                                  << "获取指定号码，手机号码格式不正确，检查一下是否有空格！";
        QTest::newRow("11 bytes that break the request line")
            << "1380000\t001"
            << "获取指定号码，手机号码格式不正确，检查一下是否有空格！";
    }
    // A typed number that is not 11 bytes, or that would bend the request, is refused before anything is
    // given back or rented.
    void givenNumberChecks() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        chooseChannel2Project();
        rent(Channel23::Two);
        fixture->platform().clearRequests();
        window->channel2->specifiedNumber->setText(typed);
        QTest::mouseClick(window->channel2->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(controlsEnabled(Channel23::Two));
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(rows(Channel23::Two), 1);
        QVERIFY(fixture->platform().requests().empty());
    }

    // A typed number is rented through the given-number request after the listed ones went back; the
    // box keeps its text.
    void givenNumberIsRented() {
        chooseChannel3Offer();
        rent(Channel23::Three);
        const QString first = cell(Channel23::Three, 0, col::kNumber);
        // Give it back, then ask for exactly that number again.
        window->channel3->specifiedNumber->setText(first);
        QTest::mouseClick(window->channel3->specifiedButton, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QTRY_VERIFY(controlsEnabled(Channel23::Three));
        QCOMPARE(targets("/yh_zssf/", 1600).size(), 1);
        QVERIFY(targets("/yh_zssf/", 1600)[0].endsWith("&id=50012&phone=" + first));
        QCOMPARE(targets("/yh_zszdqh/", 1600).size(), 1);
        QVERIFY(targets("/yh_zszdqh/", 1600)[0].contains("&id=50012-A7K2P9&phone=" + first));
        QCOMPARE(rows(Channel23::Three), 1);
        QCOMPARE(cell(Channel23::Three, 0, col::kNumber), first);
        QCOMPARE(window->channel3->specifiedNumber->text(), first);
    }

    // In multiple-receive mode the number is given back with the bare id and rented again with the
    // whole uid; the row keeps that uid and goes on being polled.
    void channel3ReuseKeepsTheWholeUid() {
        chooseChannel3Offer();
        window->channel3->multipleReceive->setChecked(true);
        rent(Channel23::Three);
        const QString phone = cell(Channel23::Three, 0, col::kNumber);
        three->startPoller();
        deliver(phone, QStringLiteral("验证码246810"));
        QTRY_VERIFY_WITH_TIMEOUT(targets("/yh_zszdqh/", 1600).size() == 1, 10000);
        QVERIFY(targets("/yh_zssf/", 1600)[0].endsWith("&id=50012&phone=" + phone));
        QVERIFY(targets("/yh_zszdqh/", 1600)[0].contains("&xmmc=[50012]游戏专属甲&id=50012-A7K2P9&phone=" +
                                                         phone));
        QTRY_COMPARE_WITH_TIMEOUT(cell(Channel23::Three, 0, col::kStatus).endsWith(QStringLiteral("读取中")),
                                  true, 10000);
        QCOMPARE(cell(Channel23::Three, 0, col::kProject), QStringLiteral("50012-A7K2P9"));
        QCOMPARE(cell(Channel23::Three, 0, col::kPrice), QStringLiteral("3.000"));
        QVERIFY(cell(Channel23::Three, 0, col::kSms).isEmpty());
        const int fetched = targets("/yh_qm/").size();
        QTRY_VERIFY_WITH_TIMEOUT(targets("/yh_qm/").size() > fetched + 1, 10000);
        QVERIFY(targets("/yh_qm/").last().endsWith("&id=50012&phone=" + phone));
    }

    // A channel-2 re-use refused ten times marks the row and stops watching it; the log still has one
    // plain line for the SMS.
    void channel2ReuseFailsAfterTenRefusals() {
        chooseChannel2Project();
        window->channel2->multipleReceive->setChecked(true);
        rent(Channel23::Two);
        const QString phone = cell(Channel23::Two, 0, col::kNumber);
        fixture->platform().setFault("/yh_zdqh/", sim::ErrorStatus{200, sim::utf8ToGbk("0|号码不存在")});
        two->startPoller();
        deliver(phone, QStringLiteral("验证码135790"));
        QTRY_COMPARE_WITH_TIMEOUT(cell(Channel23::Two, 0, col::kStatus), QStringLiteral("号码再次使用失败"),
                                  20000);
        QVERIFY(cell(Channel23::Two, 0, col::kRentedAt).isEmpty());
        QCOMPARE(cell(Channel23::Two, 0, col::kProject), QStringLiteral("3001"));
        QCOMPARE(targets("/yh_zdqh/", 1500).size(), 10);
        QCOMPARE(targets("/yh_sf/", 1500).size(), 1);
        QVERIFY(targets("/yh_zdqh/", 1500)[0].contains("&xmmc=游戏甲&id=3001&phone=" + phone));
        QCOMPARE(window->channel2->smsLog->toPlainText(),
                 QStringLiteral("已取回短信[") + phone + QStringLiteral("]验证码135790\n"));
    }

    // Ten minutes without SMS: the channel-3 number goes back once, with the bare project id.
    void channel3TimeoutReleasesWithTheBareId() {
        chooseChannel3Offer();
        rent(Channel23::Three);
        const QString phone = cell(Channel23::Three, 0, col::kNumber);
        three->startPoller();
        QTRY_VERIFY_WITH_TIMEOUT(targets("/yh_qm/").size() >= 2, 10000);
        QVERIFY(targets("/yh_zssf/").isEmpty());
        clock->advance(601);
        QTRY_COMPARE_WITH_TIMEOUT(cell(Channel23::Three, 0, col::kStatus),
                                  QStringLiteral("已停止获取10分钟内未取到短信"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(cell(Channel23::Three, 0, col::kRentedAt).isEmpty(), 10000);
        // Past the poller's next passes (its pauses go through the test clock, a fiftieth of theirs):
        // a second give-back would have come by then (reason for this fixed wait).
        QTest::qWait(300);
        QCOMPARE(targets("/yh_zssf/", 1600).size(), 1);
        QVERIFY(targets("/yh_zssf/", 1600)[0].endsWith(
            "/yh_zssf/username=demo01&password=demo123&id=50012&phone=" + phone));
    }

    // A channel-3 row whose uid has no "-" is neither polled nor given back, but release all empties the
    // list; the other row goes back with its bare id.
    void channel3ReleaseAllSkipsAnUnsplittableUid() {
        receive::RentTarget offer{true, QStringLiteral("3.000"), QStringLiteral("[50012]游戏专属甲"),
                                  QStringLiteral("50012")};
        three->rentals()->add(receive::newChannel23Rental(
            Channel23::Three, offer, QStringLiteral("16500000009"), kernel::clock().now()));
        offer.id = QStringLiteral("50012-A7K2P9");
        three->rentals()->add(receive::newChannel23Rental(
            Channel23::Three, offer, QStringLiteral("16500000008"), kernel::clock().now()));
        three->startPoller();
        // The rows are polled in order: once the second is asked, the poller has passed the first.
        QTRY_VERIFY_WITH_TIMEOUT(!targets("/yh_qm/").isEmpty(), 10000);
        for (const QString& t : targets("/yh_qm/")) QVERIFY2(t.endsWith("16500000008"), qPrintable(t));
        three->stopBackground();
        QTest::mouseClick(window->channel3->releaseAll, Qt::LeftButton);
        QVERIFY(testsupport::waitForWork());
        QTRY_COMPARE(rows(Channel23::Three), 0);
        QCOMPARE(targets("/yh_zssf/", 1600).size(), 1);
        QVERIFY(targets("/yh_zssf/", 1600)[0].endsWith("&id=50012&phone=16500000008"));
    }

    // The pop-up menus of channels 2 and 3 always open and their copy items take the selected row.
    void menusOpenAndCopy() {
        chooseChannel2Project();
        rent(Channel23::Two);
        ui::ReportView* list = window->channel2->numbers;
        list->setCurrentIndex(list->model()->index(0, 1));
        QVERIFY(two->listActions()->popupAt(QPoint(10, 10)));
        QCOMPARE(two->listActions()->menu()->title(), QStringLiteral("取号功能qudao"));
        two->listActions()->menu()->hide();
        two->listActions()->copySelected(col::kNumber);
        QCOMPARE(QGuiApplication::clipboard()->text(), cell(Channel23::Two, 0, col::kNumber));
        QCOMPARE(three->listActions()->menu()->title(), QStringLiteral("取号功能qudao专属"));
    }
};

QTEST_MAIN(Channel23RoadTest)
#include "channel23_road_test.moc"
