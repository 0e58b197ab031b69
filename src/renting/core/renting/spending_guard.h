#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "renting/spending_limits.h"

namespace renting {

// What the guards judge by: numbers rented today (rentals and rent requests without an answer, all
// panels), receive rentals ended in a row without an SMS, and the balance last seen.
struct SpendingFigures {
    int rentedToday = 0;
    int misses = 0;
    std::optional<qint64> balanceFen;
};

// Why no rent request may go out; empty when one may. The number of the request about to be sent is not
// in `rentedToday` yet.
QString spendingRefusal(const SpendingLimits& limits, const SpendingFigures& figures);
// The question before renting again after the misses in a row stopped it.
QString missesQuestion(int misses);
// The status bar's piece while a guard is set ("消费保护：今日 12/50"); empty when none is.
QString spendingStatusText(const SpendingLimits& limits, const SpendingFigures& figures);
// The notice when the balance fell below the floor.
QString lowBalanceNotice(qint64 balanceFen, qint64 floorFen);
bool belowFloor(const SpendingLimits& limits, const SpendingFigures& figures);

// What a listed rental tells the guards, as its list's record type gives it (`guardedRental(record)`,
// found beside the record type): which rental it is, whether its SMS came, and whether the misses in a
// row count it at all (the send list's rows never do).
struct GuardedRental {
    QString id;
    bool smsCame = false;
    bool counts = true;
};

// A rent request about to be sent.
struct RentOrder {
    QDateTime orderedAt;  // when the run or the typed number that sends it was started
    bool byUser = true;   // false for the poller's rent-again, which cannot stop to ask
    bool counted = true;  // already in today's count (written down); not yet when asked before that
};

// The guards' verdict on one rent request.
struct SpendingVerdict {
    enum class Kind { Go, Refuse, Ask } kind = Kind::Go;
    QString text;  // the refusal, or the question
};

// The guards of the signed-in user and their figures. Any thread: the renting workflows ask it on the
// I/O thread, the composition root feeds it on the GUI thread.
//
// Today's count holds what the journal held at login (seed) and, since then, every rent request written
// down, less those answered without a number. A stop by misses in a row ends the runs under way; a run
// or typed number started after it asks first, and going on starts the count of misses anew.
class SpendingGuard {
public:
    void setLimits(const SpendingLimits& limits);
    SpendingLimits limits() const;

    // What the journal held at login, before any rent request of this run: today's rentals and
    // unanswered requests of `day`, and the misses in a row since the user last chose to go on.
    void seed(const QDate& day, int rentedToday, int misses);
    // The balance last seen; true when it just fell below the floor (the notice is due once, and again
    // only after it rose above).
    bool setBalance(std::optional<qint64> fen);

    SpendingVerdict judge(const RentOrder& order, const QDateTime& now) const;
    // A request of `panel` was held back for `text`; the composition root shows it (any thread).
    void tellHeldBack(int panel, const QString& text);
    void onHeldBack(std::function<void(int panel, const QString& text)> listener);
    // A rent request was written down (`sentDay`: its local date), or answered without a number.
    void rentCounted(const QDate& sentDay);
    void rentUncounted(const QDate& sentDay);
    // A receive rental ended (the ten-minute stop, a give-back) without an SMS, or an SMS arrived.
    void rentalMissed(const QDateTime& at);
    void smsArrived();
    // The user chose, at `at`, to rent on despite the misses in a row.
    void goOnDespiteMisses(const QDateTime& at);
    // When the user last chose so in this run; invalid when not yet.
    QDateTime wentOnAt() const;

    SpendingFigures figures(const QDate& today) const;

    // Runs after every change, on the thread that made it, outside the guard's lock.
    void onChange(std::function<void()> listener);

private:
    void changed();
    void restartStreak();
    // With the lock held.
    SpendingFigures figuresOf(const QDate& today) const;
    int streak() const;
    // The misses in a row reached the limit at `at`, unless they had before.
    void noteStop(const QDateTime& at);

    mutable std::mutex mutex_;
    SpendingLimits limits_;
    QDate day_;
    int rentedToday_ = 0;
    int seededMisses_ = 0;
    int liveMisses_ = 0;
    bool streakRestarted_ = false;  // an SMS or the user's choice came after the seed's misses
    QDateTime stoppedAt_;           // when the misses in a row reached the limit
    QDateTime wentOnAt_;
    std::optional<qint64> balanceFen_;
    bool lowBalanceTold_ = false;
    std::function<void()> listener_;
    std::function<void(int, const QString&)> heldBackListener_;
};

class OrderReport;

// The verdict of `guard` on an order of `panel` made now, before it does anything else (gives a listed
// number back, writes its intent, rents): nothing of it is counted yet. A refusal is told here: in
// `report` for an order that reports its end (a script's), else to the user (tellHeldBack). A question
// (only for an order a person made) is the caller's to ask. Go without a guard. Any thread.
SpendingVerdict judgeNewOrder(const std::shared_ptr<SpendingGuard>& guard, int panel, bool byUser,
                              OrderReport* report = nullptr);

}  // namespace renting
