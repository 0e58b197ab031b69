#include <QMutex>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "kernel/tasks.h"
#include "renting/panel_set.h"
#include "ui/message_box.h"

// Closing over two panels that stand in for the real ones: every run is stopped before any number goes
// back, the lists go back in the order the panels were handed over, one tally spans them and gives up
// after two unanswered give-backs in a row, and nobody is asked anything.
namespace {
using renting::GiveBackOutcome;

// What happened, in order, from the GUI thread and the I/O thread.
struct Log {
    QMutex mutex;
    QStringList entries;
    void add(const QString& entry) {
        QMutexLocker lock(&mutex);
        entries << entry;
    }
    QStringList all() {
        QMutexLocker lock(&mutex);
        return entries;
    }
};

kernel::Work<GiveBackOutcome> scriptedGiveBack(std::shared_ptr<Log> log, QString entry, GiveBackOutcome outcome) {
    co_await kernel::pause(5);
    log->add(entry);
    co_return outcome;
}

class FakePanel : public QObject, public renting::Panel {
public:
    FakePanel(QString name, QList<GiveBackOutcome> outcomes, std::shared_ptr<Log> log)
        : name_(std::move(name)), outcomes_(std::move(outcomes)), log_(std::move(log)) {}

    // A run that ends a moment after it was asked to, as one with a request in flight does.
    void stopRenting(std::function<void()> whenStopped) override {
        log_->add(name_ + QStringLiteral(" stop asked"));
        QTimer::singleShot(50, this, [this, whenStopped = std::move(whenStopped)] {
            log_->add(name_ + QStringLiteral(" stopped"));
            whenStopped();
        });
    }
    void stopBackground() override { log_->add(name_ + QStringLiteral(" loops stopped")); }
    renting::ClosingGiveBack closingGiveBack() const override {
        renting::ClosingGiveBack out;
        out.pauseMs = 1;
        for (int i = 0; i < outcomes_.size(); ++i)
            out.giveBacks.append([log = log_, entry = name_ + QString::number(i), outcome = outcomes_[i]] {
                return scriptedGiveBack(log, entry, outcome);
            });
        return out;
    }
    void keepIn(const renting::Ledger&) override {}
    int panelNumber() const override { return 1; }
    void logLine(const QString&) override {}

private:
    QString name_;
    QList<GiveBackOutcome> outcomes_;
    std::shared_ptr<Log> log_;
};
}  // namespace

class ClosingTest : public QObject {
    Q_OBJECT

    struct Closed {
        bool done = false;
        renting::ClosingTally tally;
    };

    // Closes a set of the panels A and B (in that order) and waits until closing has ended.
    Closed close(QList<GiveBackOutcome> a, QList<GiveBackOutcome> b, const std::shared_ptr<Log>& log) {
        FakePanel first(QStringLiteral("A"), std::move(a), log);
        FakePanel second(QStringLiteral("B"), std::move(b), log);
        renting::PanelSet panels;
        panels.add(&first);
        panels.add(&second);
        Closed closed;
        panels.close([&closed](const renting::ClosingTally& tally) {
            closed.done = true;
            closed.tally = tally;
        });
        if (!QTest::qWaitFor([&] { return closed.done; }, 10000)) closed.done = false;  // the test fails on it
        return closed;
    }

private Q_SLOTS:
    void init() { ui::installMessageRecorder(); }
    void cleanup() { ui::removeMessageRecorder(); }

    void everyRunStopsBeforeTheListsGoBackInTheirOrder() {
        const auto log = std::make_shared<Log>();
        const Closed closed = close({GiveBackOutcome::Answered, GiveBackOutcome::Answered},
                                    {GiveBackOutcome::Answered}, log);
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
        const Closed closed =
            close({GiveBackOutcome::NoAnswer, GiveBackOutcome::Answered, GiveBackOutcome::NoAnswer},
                  {GiveBackOutcome::NoAnswer, GiveBackOutcome::Answered, GiveBackOutcome::Answered}, log);
        QVERIFY(closed.done);
        const QStringList entries = log->all();
        QCOMPARE(entries.mid(4), (QStringList{"A0", "A1", "A2", "B0"}));
        QCOMPARE(closed.tally.unanswered, 3);
        QCOMPARE(closed.tally.leftOpen, 2);
        QVERIFY(closed.tally.givingUp());
        // Nothing waits for a person once closing has begun.
        QVERIFY(ui::shownMessages().isEmpty());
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
