#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>

#include "app/main_window_controller.h"
#include "kernel/client_settings.h"
#include "renting/session.h"
#include "app/session.h"
#include "renting/spending_guards.h"
#include "client_session.h"
#include "finance/balance_refresher.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "receive/channel1_controller.h"
#include "receive/channel23_acquisition.h"
#include "receive/channel23_controller.h"
#include "receive/rental_list.h"
#include "renting/spending_guard.h"
#include "renting/spending_limits.h"
#include "renting_panels.h"
#include "scripting/receive_backend.h"
#include "send/send_list.h"
#include "test_clock.h"
#include "window_exchange.h"

// The spending guards on every path that rents: the runs of channels 1 to 3 and the send panel, and the
// poller's rent-again after an SMS. A request that would pass a limit is never sent, the run ends, and
// the user reads why, in a message and in the panel's log box.
using testsupport::Panel;
using testsupport::PanelUnderTest;

namespace {
enum class Guard { Daily, Misses, Balance };
// How an order comes: a click on the rent button or on the typed number's button, or a script's call.
enum class Order { RentButton, TypedNumber, Script };
}  // namespace
Q_DECLARE_METATYPE(Guard)
Q_DECLARE_METATYPE(Order)

class SpendingGuardPanelsTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;
    app::MainWindowController* c = nullptr;

    sim::Platform& platform() { return client.fixture->platform(); }
    int rents(const char* path) { return static_cast<int>(platform().requestsTo(path).size()); }
    std::shared_ptr<renting::SpendingGuard> guard() { return c->rentingSession->guards()->guard(); }

    // A balance below the floor, from one source: the platform's. The refresher starts anew, so an
    // answer of the old balance already on its way arrives before the first of the new one, and the
    // guard ends up with what the platform says.
    void lowerBalance() {
        QVERIFY(platform().setBalance("demo01", 500));
        c->balance->stop();
        c->balance->start();
        QTRY_COMPARE_WITH_TIMEOUT(guard()->figures(kernel::clock().now().date()).balanceFen,
                                  std::optional<qint64>(500), 10000);
    }
    void missTwice() {
        guard()->rentalMissed(kernel::clock().now());
        guard()->rentalMissed(kernel::clock().now());
    }
    QPlainTextEdit* logOf(Panel which) {
        switch (which) {
            case Panel::One: return client.window->channel1->smsLog;
            case Panel::Two: return client.window->channel2->smsLog;
            case Panel::Three: return client.window->channel3->smsLog;
            case Panel::Send: break;
        }
        return nullptr;  // the send panel has no log box
    }
    // The user read `text` once, and the panel's log box holds it.
    void told(Panel which, const QString& text) {
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::shownTexts().contains(text), 10000);
        QCOMPARE(testsupport::shownTexts().count(text), 1);
        if (QPlainTextEdit* log = logOf(which)) QTRY_VERIFY(log->toPlainText().contains(text));
    }
    // The same for a text matched by `pattern`: a rent still in flight when the balance was lowered is
    // charged on the platform and asks the balance at once, so the refusal may name a little less.
    void toldLike(Panel which, const QRegularExpression& pattern) {
        const auto matching = [&pattern] { return testsupport::shownTexts().filter(pattern); };
        QTRY_VERIFY_WITH_TIMEOUT(!matching().isEmpty(), 10000);
        QCOMPARE(matching().size(), 1);
        if (QPlainTextEdit* log = logOf(which)) QTRY_VERIFY(log->toPlainText().contains(matching().first()));
    }

    scripting::RentingBackend* scriptedBackend() { return c->findChild<scripting::ReceiveBackend*>(); }
    // A script's order of one number on the channel, for the project the panel rents.
    scripting::ScriptOrder scriptOrderOn(Panel which) {
        scripting::ScriptOrder order;
        order.channel = testsupport::panelNumber(which);
        order.project = which == Panel::One ? c->channel1->rentals()->at(0).projectId()
                                            : (which == Panel::Two ? c->channel2 : c->channel3)->rentOrder().target.id;
        return order;
    }

private Q_SLOTS:
    void init() { QVERIFY(client.start()); }
    void cleanup() { client.stop(); }

    void aRunStopsAtTheLimit_data() {
        QTest::addColumn<Guard>("guard");
        QTest::addColumn<Panel>("which");
        const QList<std::pair<const char*, Panel>> panels{
            {"channel 1", Panel::One}, {"channel 2", Panel::Two}, {"channel 3", Panel::Three}, {"send panel", Panel::Send}};
        for (const auto& [name, panel] : panels) {
            QTest::addRow("daily, %s", name) << Guard::Daily << panel;
            QTest::addRow("misses, %s", name) << Guard::Misses << panel;
            QTest::addRow("balance, %s", name) << Guard::Balance << panel;
        }
    }
    void aRunStopsAtTheLimit() {
        QFETCH(Guard, guard);
        QFETCH(Panel, which);
        PanelUnderTest p;
        c = testsupport::preparePanel(client, which, p);
        if (QTest::currentTestFailed()) return;
        ui::clearShownMessages();
        // Each rent is answered after 150 ms, so the stop can come while the run goes on.
        platform().setFault(p.rentPath, sim::Delay{150});
        // More than any run gets to before its stop, however long the stop takes to be seen.
        p.count->setText(QStringLiteral("20"));
        switch (guard) {
        case Guard::Daily: {
            this->guard()->setLimits({2, 0, 0});
            QTest::mouseClick(p.rent, Qt::LeftButton);
            told(which, QStringLiteral("已达到消费保护：今日已取号2个（上限2）。"));
            QTRY_COMPARE(p.rent->text(), p.caption);
            QCOMPARE(rents(p.rentPath), 2);
            break;
        }
        case Guard::Misses:
        case Guard::Balance: {
            if (guard == Guard::Misses) {
                // No SMS comes meanwhile (nor, on the send panel, a send result): one would restart the count
                // of misses between the two misses below and the stop.
                platform().setSmsDelayMs(-1);
                if (which == Panel::Send) platform().setSendResultDelayMs(-1);
            }
            // Each rent answers a second late here: the run goes on without this test's thread, so on a
            // loaded machine, where that thread seldom gets the processor, 150 ms a rent could let all 20
            // go out before the limit below is reached.
            platform().setFault(p.rentPath, sim::Delay{1000});
            this->guard()->setLimits(guard == Guard::Misses ? renting::SpendingLimits{0, 2, 0}
                                                            : renting::SpendingLimits{0, 0, 2000});
            QTest::mouseClick(p.rent, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(rents(p.rentPath) >= 1, 10000);
            if (guard == Guard::Misses)
                missTwice();
            else
                lowerBalance();
            // The guard knows now: at most the request then in flight still reaches the platform.
            const int sent = rents(p.rentPath);
            if (guard == Guard::Misses)
                told(which, QStringLiteral("已达到消费保护：已连续2个号码未收到短信（上限2）。"));
            else
                toldLike(which, QRegularExpression(QStringLiteral("^已达到消费保护：余额\\d+\\.\\d\\d元，低于20元。$")));
            QTRY_COMPARE(p.rent->text(), p.caption);
            QVERIFY2(rents(p.rentPath) <= sent + 1, qPrintable(QString::number(rents(p.rentPath))));
            break;
        }
        }
        // The run has ended (its caption is back), so no request of it is on its way any more.
        QVERIFY(rents(p.rentPath) < 20);
        // Every request held back was resolved as renting nothing: the count is what the platform rented.
        QTRY_COMPARE(this->guard()->figures(kernel::clock().now().date()).rentedToday,
                     static_cast<int>(platform().rentals().size()));
    }

    // A balance already below the floor sends nothing at all.
    void aLowBalanceSendsNothing_data() { addPanels(); }
    void aLowBalanceSendsNothing() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        c = testsupport::preparePanel(client, which, p);
        if (QTest::currentTestFailed()) return;
        guard()->setLimits({0, 0, 2000});
        lowerBalance();
        ui::clearShownMessages();
        p.count->setText(QStringLiteral("3"));
        QTest::mouseClick(p.rent, Qt::LeftButton);
        told(which, QStringLiteral("已达到消费保护：余额5.00元，低于20元。"));
        QTRY_COMPARE(p.rent->text(), p.caption);
        QCOMPARE(rents(p.rentPath), 0);
    }

    // The typed number of every panel is held back as well.
    void aTypedNumberIsHeldBack_data() { addPanels(); }
    void aTypedNumberIsHeldBack() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        c = testsupport::preparePanel(client, which, p);
        if (QTest::currentTestFailed()) return;
        QLineEdit* box = testsupport::typedNumberBox(client.window, which);
        guard()->setLimits({0, 0, 2000});
        lowerBalance();
        ui::clearShownMessages();
        box->setText(QStringLiteral("13800000000"));
        QTest::mouseClick(p.held[0], Qt::LeftButton);
        told(which, QStringLiteral("已达到消费保护：余额5.00元，低于20元。"));
        QTRY_VERIFY(p.held[0]->isEnabled());
        for (const char* path : {"/yh_qh/", "/yh_zsqh/", "/yh_zdqh/", "/yh_zszdqh/"}) QCOMPARE(rents(path), 0);
    }

    // An order the guards refuse does nothing else: the number listed on the panel, still waiting for its
    // SMS, is not given back, and nothing is rented. Every panel's rent button and typed-number button,
    // and a script's order on every channel a script rents on: the script hears the guard's text, the
    // run never starts.
    void aRefusedClickGivesNothingBack_data() {
        QTest::addColumn<Panel>("which");
        QTest::addColumn<Order>("order");
        const QList<std::pair<const char*, Panel>> panels{
            {"channel 1", Panel::One}, {"channel 2", Panel::Two}, {"channel 3", Panel::Three}, {"send panel", Panel::Send}};
        for (const auto& [name, panel] : panels) {
            QTest::addRow("%s, rent button", name) << panel << Order::RentButton;
            QTest::addRow("%s, typed number", name) << panel << Order::TypedNumber;
            if (panel != Panel::Send) QTest::addRow("%s, script", name) << panel << Order::Script;
        }
    }
    void aRefusedClickGivesNothingBack() {
        QFETCH(Panel, which);
        QFETCH(Order, order);
        PanelUnderTest p;
        c = testsupport::preparePanel(client, which, p);
        if (QTest::currentTestFailed()) return;
        platform().setSmsDelayMs(-1);
        p.count->setText(QStringLiteral("1"));
        QTest::mouseClick(p.rent, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::listedRows(c, which), 1, 10000);
        QTRY_COMPARE(p.rent->text(), p.caption);
        QTRY_VERIFY(p.held[0]->isEnabled());
        QCOMPARE(platform().rentals().size(), std::size_t(1));

        guard()->setLimits({0, 0, 2000});
        lowerBalance();
        platform().clearRequests();
        ui::clearShownMessages();
        testsupport::typedNumberBox(client.window, which)->setText(QStringLiteral("13800000000"));
        const QString refusal = QStringLiteral("已达到消费保护：余额5.00元，低于20元。");
        if (order == Order::Script) {
            auto outcome = std::make_shared<std::optional<scripting::RentOutcome>>();
            scriptedBackend()->rent(scriptOrderOn(which), [outcome](scripting::RentOutcome o) { *outcome = o; });
            // Decided before the run starts: the answer is there at once, and the button never changed.
            QVERIFY(outcome->has_value());
            QCOMPARE((*outcome)->error, std::optional(scripting::ScriptError::Guard));
            QCOMPARE((*outcome)->message, refusal);
            QVERIFY((*outcome)->rented.isEmpty());
            QCOMPARE(p.rent->text(), p.caption);
        } else {
            QTest::mouseClick(order == Order::TypedNumber ? p.held[0] : p.rent, Qt::LeftButton);
            told(which, refusal);
        }
        QTRY_COMPARE(p.rent->text(), p.caption);
        // Every workflow the click started has ended: nothing more can reach the platform.
        QVERIFY(testsupport::waitForWork());
        for (const char* path : {"/yh_qh/", "/yh_zsqh/", "/yh_zdqh/", "/yh_zszdqh/", "/yh_sf/", "/yh_zssf/", "/yh_lh/"})
            QVERIFY2(rents(path) == 0, path);
        QCOMPARE(testsupport::listedRows(c, which), 1);
        QCOMPARE(platform().rentals().size(), std::size_t(1));
        // A person reads it in a message; a script's refusal is the script's to read.
        QCOMPARE(testsupport::shownTexts(), order == Order::Script ? QStringList{} : QStringList{refusal});
    }

    // After the misses in a row stopped renting, the next click asks first: "否" sends nothing, "是"
    // rents and starts the count of misses anew.
    void theNextClickAsksFirst_data() { addPanels(); }
    void theNextClickAsksFirst() {
        QFETCH(Panel, which);
        PanelUnderTest p;
        c = testsupport::preparePanel(client, which, p);
        if (QTest::currentTestFailed()) return;
        guard()->setLimits({0, 2, 0});
        missTwice();
        ui::clearShownMessages();
        p.count->setText(QStringLiteral("1"));
        ui::queueAnswer(ui::MsgAnswer::No);
        QTest::mouseClick(p.rent, Qt::LeftButton);
        QTRY_COMPARE(testsupport::shownTexts(), QStringList{"已连续2个号码未收到短信，仍要继续取号吗？"});
        QCOMPARE(ui::shownMessages()[0].buttons, ui::MsgButtons::YesNo);
        QTRY_COMPARE(p.rent->text(), p.caption);
        // A run started all the same would be a workflow, and its rent logged once it ended.
        QVERIFY(testsupport::waitForWork());
        QCOMPARE(rents(p.rentPath), 0);

        ui::queueAnswer(ui::MsgAnswer::Yes);
        QTest::mouseClick(p.rent, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rents(p.rentPath), 1, 10000);
        QTRY_COMPARE(p.rent->text(), p.caption);
        QCOMPARE(testsupport::shownTexts().size(), 2);
        QCOMPARE(guard()->figures(kernel::clock().now().date()).misses, 0);
        QVERIFY(renting::readMissesForgivenAt(kernel::ClientSettings(client.fixture->storeDir()), QStringLiteral("demo01")).isValid());
    }

    // The poller's rent-again after an SMS (multiple receive) is held back as well, before anything else:
    // the number that had its SMS is not given back, its row says which limit stopped the re-use, and no
    // rent goes out for it.
    void theRentAgainIsHeldBack_data() {
        QTest::addColumn<Guard>("guard");
        QTest::newRow("daily") << Guard::Daily;
        QTest::newRow("misses") << Guard::Misses;
        QTest::newRow("balance") << Guard::Balance;
    }
    void theRentAgainIsHeldBack() {
        QFETCH(Guard, guard);
        PanelUnderTest p;
        c = testsupport::preparePanel(client, Panel::One, p);
        if (QTest::currentTestFailed()) return;
        receive::RentalList* list = c->channel1->rentals();
        platform().setSmsDelayMs(-1);
        client.window->channel1->multipleReceive->setChecked(true);
        if (guard == Guard::Daily) this->guard()->setLimits({1, 0, 0});
        p.count->setText(QStringLiteral("1"));
        QTest::mouseClick(p.rent, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, 10000);
        QTRY_COMPARE(p.rent->text(), p.caption);
        if (guard == Guard::Balance) {
            this->guard()->setLimits({0, 0, 2000});
            lowerBalance();
        }
        ui::clearShownMessages();
        const QString number = list->at(0).number;
        if (guard == Guard::Misses) {
            // The SMS itself ends any misses in a row; two more come in the same turn, before the re-use.
            this->guard()->setLimits({0, 2, 0});
            QObject turn;
            bool missed = false;
            connect(list, &receive::RentalList::changed, &turn, [&](int row) {
                if (missed || list->at(row).state != receive::RentalState::Arrived) return;
                missed = true;
                missTwice();
            });
            QVERIFY(platform().deliverSmsNow(number.toStdString()));
            QTRY_VERIFY_WITH_TIMEOUT(missed, 10000);
        } else {
            QVERIFY(platform().deliverSmsNow(number.toStdString()));
        }
        const QString text = guard == Guard::Daily    ? QStringLiteral("已达到消费保护：今日已取号1个（上限1）。")
                             : guard == Guard::Misses ? QStringLiteral("已达到消费保护：已连续2个号码未收到短信（上限2）。")
                                                      : QStringLiteral("已达到消费保护：余额5.00元，低于20元。");
        told(Panel::One, text);
        QTRY_COMPARE_WITH_TIMEOUT(list->count() ? list->at(0).statusText() : QString(),
                                  QStringLiteral("号码再次使用失败，") + text, 10000);
        QCOMPARE(list->at(0).number, number);
        QCOMPARE(rents("/yh_qh/"), 1);
        QCOMPARE(rents("/yh_sf/"), 0);
        QCOMPARE(platform().rentals().size(), std::size_t(1));
    }

    // Two rentals that run into the ten-minute stop without an SMS stop renting; the journal keeps the
    // misses for the next login, and going on forgets them for it too.
    void theTenMinuteStopCountsAsAMiss() {
        auto* clock = static_cast<kernel::TestClock*>(&kernel::clock());
        PanelUnderTest p;
        c = testsupport::preparePanel(client, Panel::One, p);
        if (QTest::currentTestFailed()) return;
        QVERIFY(renting::writeSpendingLimits(*c->settings, QStringLiteral("demo01"), {0, 2, 0}));
        guard()->setLimits({0, 2, 0});
        platform().setSmsDelayMs(-1);
        receive::RentalList* list = c->channel1->rentals();
        p.count->setText(QStringLiteral("2"));
        QTest::mouseClick(p.rent, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, 10000);
        QTRY_COMPARE(p.rent->text(), p.caption);
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 2，连续未回码 0/2"));

        clock->advance(601);
        const auto stopped = [list] {
            int n = 0;
            for (const receive::Rental& r : list->snapshot()) n += r.state == receive::RentalState::Stopped;
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(stopped(), 2, 10000);
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 2，连续未回码 2/2"));

        // A restart reads the misses back from the journal, and the first click asks.
        QVERIFY(journaltest::written(*c->rentalJournal));
        c->stopBackground();
        QVERIFY(testsupport::waitForWork());
        delete client.window;
        c = testsupport::preparePanel(client, Panel::One, p);
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 2，连续未回码 2/2"));
        ui::clearShownMessages();
        ui::queueAnswer(ui::MsgAnswer::Yes);
        p.count->setText(QStringLiteral("1"));
        QTest::mouseClick(p.rent, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rents(p.rentPath), 1, 10000);
        QCOMPARE(testsupport::shownTexts(), QStringList{"已连续2个号码未收到短信，仍要继续取号吗？"});
        QTRY_COMPARE(client.window->spendingStatus->text(), QStringLiteral("消费保护：今日 3，连续未回码 0/2"));
    }

private:
    static void addPanels() {
        QTest::addColumn<Panel>("which");
        QTest::newRow("channel 1") << Panel::One;
        QTest::newRow("channel 2") << Panel::Two;
        QTest::newRow("channel 3") << Panel::Three;
        QTest::newRow("send panel") << Panel::Send;
    }
};

QTEST_MAIN(SpendingGuardPanelsTest)
#include "spending_guard_panels_test.moc"
