#include <QPushButton>
#include <QtTest>
#include <functional>

#include "app/main_window_controller.h"
#include "client_session.h"
#include "demo_rows.h"
#include "kernel/clock.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_controller.h"
#include "receive/rental_list.h"
#include "send/send_controller.h"
#include "send/send_list.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "send/send_panel.h"

// Every panel's release-all and blacklist-all say what they will do before they do it: blacklist-all
// names how many numbers it blacklists, release-all asks only while numbers still wait for their SMS (or,
// in the send list, for their text to be sent).
// Answering No gives nothing back.
namespace {
struct PanelCase {
    const char* name;
    std::function<int()> rows;
    QPushButton* releaseAll;
    QPushButton* blacklistAll;
    QString releaseQuestion;  // "" when release-all asks nothing on this panel
    QString listName;         // what the question's description names
};

}  // namespace

class GiveBackAllQuestionsTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;

private Q_SLOTS:
    void init() { QVERIFY(client.start(true, -1)); }
    void cleanup() { client.stop(); }

    void everyPanelAsksWhatItWillDo() {
        app::MainWindowController* c = client.open();
        c->stopBackground();
        app::MainWindow* w = client.window;
        QVERIFY(testsupport::waitForWork());
        for (int i = 0; i < 2; ++i) {
            c->channel1->rentals()->add(testsupport::watchedRental(1, "1001", i ? "13800000002" : "13800000001"));
            c->channel2->rentals()->add(testsupport::watchedRental(2, "50001", i ? "16500000002" : "16500000001"));
            c->channel3->rentals()->add(testsupport::watchedRental(3, "12345-AbC9", i ? "16500000012" : "16500000011"));
            c->send->list()->add(sending::rentedRecord(i ? QStringLiteral("13900000002") : QStringLiteral("13900000001"),
                                                       QStringLiteral("1001"), kernel::clock().now()));
        }
        const QString twoWaiting = QStringLiteral("列表中还有2个号码尚未收到短信，确定全部释放？");
        auto count = [](auto* list) { return [list] { return int(list->count()); }; };
        const QList<PanelCase> panels{
            {"channel 1", count(c->channel1->rentals()), w->channel1->releaseAll, w->channel1->blacklistAll,
             twoWaiting, QStringLiteral("通道1号码列表")},
            {"channel 2", count(c->channel2->rentals()), w->channel2->releaseAll, w->channel2->blacklistAll,
             twoWaiting, QStringLiteral("通道2号码列表")},
            {"channel 3", count(c->channel3->rentals()), w->channel3->releaseAll, w->channel3->blacklistAll,
             twoWaiting, QStringLiteral("通道3号码列表")},
            // The send panel's numbers wait for their text to be sent: its release-all asks the same.
            {"send panel", count(c->send->list()), w->sendPanel->releaseAll, w->sendPanel->blacklistAll,
             QStringLiteral("列表中还有2个号码尚未发送短信，确定全部释放？"), QStringLiteral("发短信号码列表")},
        };
        for (const PanelCase& p : panels) QTRY_VERIFY_WITH_TIMEOUT(p.blacklistAll->isEnabled(), 10000);
        const sim::Platform& platform = client.fixture->platform();
        for (const PanelCase& p : panels) {
            ui::clearShownMessages();
            ui::queueAnswer(ui::MsgAnswer::No);
            p.blacklistAll->click();
            QVERIFY(testsupport::waitForWork());
            QCOMPARE(ui::shownMessages().size(), 1);
            QCOMPARE(ui::shownMessages()[0].text, QStringLiteral("拉黑列表中全部2个号码？"));
            QCOMPARE(ui::shownMessages()[0].about, p.listName);
            QVERIFY2(p.rows() == 2, p.name);

            if (p.releaseQuestion.isEmpty()) continue;
            ui::clearShownMessages();
            ui::queueAnswer(ui::MsgAnswer::No);
            p.releaseAll->click();
            QVERIFY(testsupport::waitForWork());
            QCOMPARE(ui::shownMessages().size(), 1);
            QCOMPARE(ui::shownMessages()[0].text, p.releaseQuestion);
            QVERIFY2(p.rows() == 2, p.name);
        }
        QCOMPARE(platform.requestsTo("/yh_lh/").size(), size_t(0));
        QCOMPARE(platform.requestsTo("/yh_zslh/").size(), size_t(0));
        QCOMPARE(platform.requestsTo("/yh_sf/").size(), size_t(0));
        QCOMPARE(platform.requestsTo("/yh_zssf/").size(), size_t(0));
    }
};

QTEST_MAIN(GiveBackAllQuestionsTest)
#include "give_back_all_questions_test.moc"
