#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <mutex>

#include "kernel/tasks.h"
#include "renting/closing.h"
#include "renting/panel_set.h"
#include "ui/message_box.h"

// Closing over two panels that stand in for the real ones: every run is stopped before any number goes
// back, the lists go back in the order the panels were handed over, one tally spans them and gives up
// after two unanswered give-backs in a row, and nobody is asked anything.
namespace {
using renting::GiveBackOutcome;

// What happened, in order, from the GUI thread and the I/O thread.
struct Log {
    std::mutex mutex;
    QStringList entries;
    void add(const QString& entry) {
        std::lock_guard lock(mutex);
        entries << entry;
    }
    QStringList all() {
        std::lock_guard lock(mutex);
        return entries;
    }
};

// How many scripted give-backs are under way at once, and the most there were (I/O thread only).
struct UnderWay {
    int now = 0;
    int most = 0;
};

kernel::Work<GiveBackOutcome> scriptedGiveBack(std::shared_ptr<Log> log, QString entry,
                                               GiveBackOutcome outcome, int takesMs,
                                               std::shared_ptr<UnderWay> underWay) {
    underWay->most = std::max(underWay->most, ++underWay->now);
    co_await kernel::pause(takesMs);
    --underWay->now;
    log->add(entry);
    co_return outcome;
}

class FakePanel : public QObject, public renting::Panel {
public:
    // `takesMs`, when given, is how long each give-back takes, in the panel's order (else `giveBackMs`).
    FakePanel(QString name, QList<GiveBackOutcome> outcomes, std::shared_ptr<Log> log, int giveBackMs = 5,
              int stopMs = 50, QList<int> takesMs = {})
        : name_(std::move(name)),
          outcomes_(std::move(outcomes)),
          log_(std::move(log)),
          giveBackMs_(giveBackMs),
          stopMs_(stopMs),
          takesMs_(std::move(takesMs)) {}
    std::shared_ptr<UnderWay> underWay = std::make_shared<UnderWay>();

    // A run that ends a moment after it was asked to, as one with a request in flight does (or, with a
    // negative time, one whose request never ends).
    void stopRenting(std::function<void()> whenStopped) override {
        log_->add(name_ + QStringLiteral(" stop asked"));
        if (stopMs_ < 0) return;
        QTimer::singleShot(stopMs_, this, [this, whenStopped = std::move(whenStopped)] {
            log_->add(name_ + QStringLiteral(" stopped"));
            whenStopped();
        });
    }
    void stopBackground() override { log_->add(name_ + QStringLiteral(" loops stopped")); }
    renting::ClosingGiveBack closingGiveBack() const override {
        renting::ClosingGiveBack out;
        out.pauseMs = 1;
        for (int i = 0; i < outcomes_.size(); ++i)
            out.giveBacks.append(
                [log = log_, entry = name_ + QString::number(i), outcome = outcomes_[i],
                 takes = takesMs_.value(i, giveBackMs_), underWay = underWay] { return scriptedGiveBack(log, entry, outcome, takes, underWay); });
        return out;
    }
    void keepIn(const renting::Ledger&) override {}
    int panelNumber() const override { return 1; }
    void logLine(const QString&) override {}

private:
    QString name_;
    QList<GiveBackOutcome> outcomes_;
    std::shared_ptr<Log> log_;
    int giveBackMs_;
    int stopMs_;
    QList<int> takesMs_;
};
}  // namespace

class ClosingTest : public QObject {
    Q_OBJECT

    struct Closed {
        bool done = false;
        renting::ClosingTally tally;
    };

    // Closes `panels` and waits until closing has reported (done stays false when it did not in time).
    static Closed closeAndWait(renting::PanelSet& panels) {
        // Shared with the report, which may come after the wait gave up.
        auto closed = std::make_shared<Closed>();
        panels.close([closed](const renting::ClosingTally& tally) {
            closed->done = true;
            closed->tally = tally;
        });
        const bool reported = QTest::qWaitFor([&] { return closed->done; }, 20000);
        Closed out = *closed;
        out.done = reported;
        return out;
    }

    // Closes a set of the panels A and B (in that order) and waits until closing has ended.
    Closed close(QList<GiveBackOutcome> a, QList<GiveBackOutcome> b, const std::shared_ptr<Log>& log) {
        FakePanel first(QStringLiteral("A"), std::move(a), log);
        FakePanel second(QStringLiteral("B"), std::move(b), log);
        renting::PanelSet panels;
        panels.add(&first);
        panels.add(&second);
        return closeAndWait(panels);
    }

private Q_SLOTS:
    void init() { ui::installMessageRecorder(); }
    void cleanup() { ui::removeMessageRecorder(); }

    void everyRunStopsBeforeTheListsGoBackInTheirOrder() {
        const auto log = std::make_shared<Log>();
        const Closed closed =
            close({GiveBackOutcome::Answered, GiveBackOutcome::Answered}, {GiveBackOutcome::Answered}, log);
        QVERIFY(closed.done);
        const QStringList entries = log->all();
        // Both asked at once, both stopped, then the give-backs: A's numbers first, then B's.
        QCOMPARE(entries.mid(0, 2), (QStringList{"A stop asked", "B stop asked"}));
        QCOMPARE(entries.mid(2, 2).size(), 2);
        QVERIFY(entries.mid(2, 2).contains("A stopped") && entries.mid(2, 2).contains("B stopped"));
        QCOMPARE(entries.mid(4), (QStringList{"A0", "A1", "B0"}));
        QCOMPARE(closed.tally.unanswered, 0);
        QCOMPARE(closed.tally.leftOpen, 0);
        QVERIFY(ui::shownMessages().isEmpty());
    }

    // The tally spans the panels: one unanswered give-back at the end of A and one at the start of B are two
    // in a row, and B's other numbers are left open for the next login; an answer in between resets it.
    void theTallyGivesUpAfterTwoUnansweredInARowAcrossThePanels() {
        const auto log = std::make_shared<Log>();
        // Four go side by side: A0-A2 and B0 start together and settle in the order of their times (100 ms
        // apart, so a loaded machine does not swap them), each freed place taking the next (B1-B3, which
        // take long and get no answer either). A1's answer resets
        // the count after A0; A2 and B0 are then two in a row, so B4 is never started, however slowly
        // this machine runs. The ones already started run to their end.
        FakePanel first(QStringLiteral("A"),
                        {GiveBackOutcome::NoAnswer, GiveBackOutcome::Answered, GiveBackOutcome::NoAnswer}, log, 5,
                        50, {100, 200, 300});
        FakePanel second(QStringLiteral("B"),
                         {GiveBackOutcome::NoAnswer, GiveBackOutcome::NoAnswer, GiveBackOutcome::NoAnswer,
                          GiveBackOutcome::NoAnswer, GiveBackOutcome::Answered},
                         log, 5, 50, {400, 2000, 2000, 2000, 5});
        renting::PanelSet panels;
        panels.add(&first);
        panels.add(&second);
        const Closed closed = closeAndWait(panels);
        QVERIFY(closed.done);
        QCOMPARE(log->all().mid(4), (QStringList{"A0", "A1", "A2", "B0", "B1", "B2", "B3"}));
        QCOMPARE(closed.tally.unanswered, 6);
        QCOMPARE(closed.tally.leftOpen, 1);
        QVERIFY(closed.tally.givingUp());
        // Nothing waits for a person once closing has begun.
        QVERIFY(ui::shownMessages().isEmpty());
    }

    // A few give-backs go side by side, across the panels, and each takes the next when it settled.
    void giveBacksGoSideBySide() {
        const auto log = std::make_shared<Log>();
        const QList<GiveBackOutcome> six(6, GiveBackOutcome::Answered);
        FakePanel first(QStringLiteral("A"), six, log, 100);
        renting::PanelSet panels;
        panels.add(&first);
        const Closed closed = closeAndWait(panels);
        QVERIFY(closed.done);
        QCOMPARE(first.underWay->most, renting::kClosingGiveBacksAtOnce);
        QCOMPARE(log->all().size(), 2 + 6);
        QCOMPARE(closed.tally.unanswered + closed.tally.leftOpen, 0);
    }

    // The deadline ends closing whatever the give-backs do: those under way and those not yet sent are
    // counted left open, and closing reports at the deadline, long before they would have settled.
    void theDeadlineEndsClosingWhateverTheGiveBacksDo() {
        const auto log = std::make_shared<Log>();
        FakePanel first(QStringLiteral("A"), QList<GiveBackOutcome>(6, GiveBackOutcome::Answered), log,
                        60000);
        renting::PanelSet panels;
        panels.setClosingDeadline(600);
        panels.add(&first);
        QElapsedTimer clock;
        clock.start();
        const Closed closed = closeAndWait(panels);
        QVERIFY(closed.done);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(closed.tally.leftOpen, 6);
        QCOMPARE(closed.tally.unanswered, 0);
        QVERIFY(ui::shownMessages().isEmpty());
    }

    // A run that does not stop (its rent's answer drips) holds no give-back: a third of the deadline
    // after the start the lists go back anyway, and closing ends when they have.
    void aRunThatDoesNotStopHoldsNoGiveBack() {
        const auto log = std::make_shared<Log>();
        FakePanel first(QStringLiteral("A"), {GiveBackOutcome::Answered, GiveBackOutcome::NoAnswer}, log, 5,
                        -1);
        renting::PanelSet panels;
        panels.setClosingDeadline(3000);
        panels.add(&first);
        const Closed closed = closeAndWait(panels);
        QVERIFY(closed.done);
        QCOMPARE(log->all(), (QStringList{"A stop asked", "A0", "A1"}));
        QCOMPARE(closed.tally.unanswered, 1);
        QCOMPARE(closed.tally.leftOpen, 0);
    }

    void closingWithNothingListedEndsAtOnceAfterTheStops() {
        const auto log = std::make_shared<Log>();
        const Closed closed = close({}, {}, log);
        QVERIFY(closed.done);
        QCOMPARE(log->all().size(), 4);
        QCOMPARE(closed.tally.unanswered + closed.tally.leftOpen, 0);
    }
};

QTEST_MAIN(ClosingTest)
#include "closing_test.moc"
