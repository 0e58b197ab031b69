#include <QtTest>
#include <functional>
#include <set>

#include "app/main_window_controller.h"
#include "app/session.h"
#include "client_session.h"
#include "client_workflows.h"
#include "demo_rows.h"
#include "journal/rental_journal.h"
#include "journal_test_support.h"
#include "kernel/clock.h"
#include "net/transfer.h"
#include "receive/channel23_controller.h"
#include "receive/rental_list.h"
#include "receive/rental_table_model.h"
#include "send/send_table_model.h"
#include "window_exchange.h"
#include "send/send_list.h"
#include "receive/channel1_panel.h"
#include "ui/report_list.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "send/send_panel.h"

// Every give-back of every panel reads the platform by one rule: its whole response, whatever the status
// and the body (an empty one included), removes the row; a refused connection, a time-out, a cut or a
// stalled body keeps it as "释放失败", with the reason, and its rental open in the journal.
namespace {
enum class Wire { Whole, EmptyWhole, CutBody, StalledBody, Refused, TimedOut };

// Net time-outs are divided by this while a give-back waits, so the time-out rows take a second.
constexpr int kTimeoutDivisor = 20;

// One panel as the table sees it: its rows' numbers, whether its row failed, and its release-all button.
struct PanelUnderTest {
    const char* name;
    std::function<QStringList()> numbers;
    std::function<bool()> failedWithReason;  // its one row is "释放失败" and says why
    QPushButton* releaseAll;
    ui::ReportView* view;  // its list, whose row tells the reason as its tooltip and in its status cell
    int statusColumn;
    QString question;  // what its release-all asks while its one row waits
};

// What the row's cells say when the pointer rests on them: "释放失败：" and the reason, on every cell.
bool tellsWhy(const ui::ReportView* view) {
    const QAbstractItemModel* m = view->model();
    for (int column = 0; column < m->columnCount(); ++column) {
        const QString tip = m->index(0, column).data(Qt::ToolTipRole).toString();
        if (!tip.startsWith(QStringLiteral("释放失败：")) || tip.size() <= 5) return false;
    }
    return true;
}

using testsupport::watchedRental;


const QString kReceiveQuestion = QStringLiteral("列表中还有1个号码尚未收到短信，确定全部释放？");

PanelUnderTest receivePanel(const char* name, receive::RentalList* list, QPushButton* releaseAll,
                            ui::ReportView* view) {
    return {name,
            [list] {
                QStringList out;
                for (const receive::Rental& r : list->snapshot()) out << r.number;
                return out;
            },
            [list] {
                return list->count() == 1 && list->at(0).state == receive::RentalState::ReleaseFailed &&
                       !list->at(0).giveBackFailure.isEmpty();
            },
            releaseAll, view, receive::rentalColumn::kStatus, kReceiveQuestion};
}

std::set<QString> openInJournal(app::MainWindowController* c) {
    std::set<QString> open;
    if (!journaltest::written(*c->rentalJournal)) return open;
    for (const journal::JournalEntry& e : journaltest::await(c->rentalJournal->openRentals(app::session().userName)))
        open.insert(e.number);
    return open;
}
}  // namespace

Q_DECLARE_METATYPE(Wire)

class GiveBackTableTest : public QObject {
    Q_OBJECT

    testsupport::ClientSession client;

private Q_SLOTS:
    void init() { QVERIFY(client.start(true, -1)); }
    void cleanup() {
        net::setTimeoutDivisor(1);
        client.stop();
    }

    void everyPanelReadsTheAnswerAlike_data() {
        QTest::addColumn<Wire>("wire");
        QTest::addColumn<bool>("answered");
        QTest::newRow("whole answer") << Wire::Whole << true;
        QTest::newRow("empty whole answer") << Wire::EmptyWhole << true;
        QTest::newRow("cut body") << Wire::CutBody << false;
        QTest::newRow("stalled body") << Wire::StalledBody << false;
        QTest::newRow("refused connection") << Wire::Refused << false;
        QTest::newRow("time-out") << Wire::TimedOut << false;
    }
    void everyPanelReadsTheAnswerAlike() {
        QFETCH(Wire, wire);
        QFETCH(bool, answered);
        app::MainWindowController* c = client.open();
        c->stopBackground();  // no poller touches the rows meanwhile
        app::MainWindow* w = client.window;
        c->channel1->rentals()->add(watchedRental(1, "1001", "13800000001"));
        c->channel2->rentals()->add(watchedRental(2, "50001", "16500000001"));
        c->channel3->rentals()->add(watchedRental(3, "12345-AbC9", "16500000002"));
        c->send->list()->add(sending::rentedRecord(QStringLiteral("13900000001"), QStringLiteral("1001"),
                                                   kernel::clock().now()));
        sending::SendList* sends = c->send->list();
        const QList<PanelUnderTest> panels{
            receivePanel("channel 1", c->channel1->rentals(), w->channel1->releaseAll, w->channel1->numbers),
            {"send panel",
             [sends] {
                 QStringList out;
                 for (const sending::SendRecord& r : sends->records()) out << r.phone;
                 return out;
             },
             [sends] {
                 return sends->count() == 1 && sends->at(0).state == sending::kStateReleaseFailed &&
                        !sends->at(0).giveBackFailure.isEmpty();
             },
             w->sendPanel->releaseAll, w->sendPanel->rows, sending::sendColumn::kState,
             QStringLiteral("列表中还有1个号码尚未发送短信，确定全部释放？")},
            receivePanel("channel 2", c->channel2->rentals(), w->channel2->releaseAll, w->channel2->numbers),
            receivePanel("channel 3", c->channel3->rentals(), w->channel3->releaseAll, w->channel3->numbers),
        };
        QList<QStringList> numbers;
        for (const PanelUnderTest& p : panels) numbers << p.numbers();
        QTRY_COMPARE_WITH_TIMEOUT(openInJournal(c).size(), size_t(4), 5000);
        // The opening reloads hold the panels' buttons until they end.
        for (const PanelUnderTest& p : panels) QTRY_VERIFY_WITH_TIMEOUT(p.releaseAll->isEnabled(), 10000);

        sim::Platform& platform = client.fixture->platform();
        for (const std::string path : {"/yh_sf/", "/yh_zssf/"}) {
            switch (wire) {
                case Wire::Whole: break;
                case Wire::EmptyWhole: platform.setFault(path, sim::ErrorStatus{200, ""}); break;
                case Wire::CutBody: platform.setFault(path, sim::CutBody{}); break;
                case Wire::StalledBody: platform.setFault(path, sim::Trickle{4, 60000, 4096}); break;
                case Wire::Refused: break;
                case Wire::TimedOut: platform.setFault(path, sim::Delay{60000}); break;
            }
        }
        if (wire == Wire::Refused) platform.stop();
        net::setTimeoutDivisor(kTimeoutDivisor);
        for (const PanelUnderTest& p : panels) p.releaseAll->click();

        for (int i = 0; i < panels.size(); ++i) {
            const PanelUnderTest& p = panels[i];
            const bool settled = testsupport::waitUntil(
                [&] { return answered ? p.numbers().isEmpty() : p.failedWithReason(); }, 20000);
            QVERIFY2(settled, p.name);
            if (!answered) {
                QVERIFY2(tellsWhy(p.view), p.name);
                // The row itself says why, not only its tooltip.
                const QString status = p.view->model()->index(0, p.statusColumn).data().toString();
                QVERIFY2(status.startsWith(QStringLiteral("释放失败：")) && status.size() > 5, qPrintable(status));
            }
        }
        if (!answered) {
            // A second release-all asks about the kept rows as the first did; "否" gives nothing back.
            QVERIFY(testsupport::settleWithEvents());
            for (const PanelUnderTest& p : panels) {
                ui::clearShownMessages();
                QTRY_VERIFY_WITH_TIMEOUT(p.releaseAll->isEnabled(), 20000);
                ui::queueAnswer(ui::MsgAnswer::No);
                p.releaseAll->click();
                QCOMPARE(testsupport::shownTexts(), QStringList{p.question});
                QVERIFY2(p.failedWithReason(), p.name);
            }
        }
        QVERIFY(testsupport::settleWithEvents());
        const std::set<QString> open = openInJournal(c);
        for (int i = 0; i < panels.size(); ++i) {
            const QString& number = numbers[i].value(0);
            QVERIFY2(open.count(number) == (answered ? 0u : 1u), panels[i].name);
        }
    }
};

QTEST_MAIN(GiveBackTableTest)
#include "give_back_table_test.moc"
