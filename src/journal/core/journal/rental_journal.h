#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "journal/journal_file.h"
#include "journal/rental_entry.h"
#include "journal/spending_figures.h"
#include "journal/statistics.h"
#include "renting/rent_intent.h"

namespace journal {

// The client's own durable record of its rentals: one SQLite file in the store directory, written and
// read on a thread of its own (a Qt SQL connection belongs to one thread). Callers never wait for a
// write; reads come back as futures. It holds no password and never leaves the machine.
//
// When the file cannot be used (held by another running client, unwritable store) the journal says so
// once through opened() and then does nothing: writes are dropped and reads come back empty. A file it
// may read but not write is read all the same, so its open rentals can be given back. A write
// that fails later is tried once more, then reported (onWriteFailure, flush).
// At most this many characters of an SMS or code are kept.
inline constexpr qsizetype kJournalTextChars = 64 * 1024;

class RentalJournal {
public:
    // Starts opening the journal file in `storeDir`; an empty directory gives a journal that does nothing.
    explicit RentalJournal(const QString& storeDir);
    // Finishes the writes already queued, then closes the file.
    ~RentalJournal();
    RentalJournal(const RentalJournal&) = delete;
    RentalJournal& operator=(const RentalJournal&) = delete;

    // How opening went.
    QFuture<OpenReport> opened() const;

    // A new rental, written before its row is shown. The same key again replaces the entry (a number
    // renewed in place).
    void recordRented(const JournalEntry& entry);
    // A state change; an empty code or SMS keeps the one recorded before. Each is kept up to
    // kJournalTextChars.
    void recordState(const QString& key, RentalState state, const QString& code = {},
                     const QString& sms = {});

    // A rent request of `user` about to be sent; `written` runs on the journal's thread once it is
    // stored, or could not be (also when the journal is closing or unusable).
    void recordIntent(const QString& key, const QString& user, const renting::RentIntent& intent,
                      std::function<void()> written);
    // Its answer. An unanswered one is marked as told: the user heard of it when it happened.
    void resolveIntent(const QString& key, renting::RentIntentOutcome outcome, const QString& number);
    // The user's rent requests whose answer never came and of which the user has not heard (a crash
    // between the request and its answer), oldest first; they count as told from now on.
    QFuture<QList<UnansweredRent>> takeUntoldUnanswered(const QString& user);

    // Waits until every write queued before the call is done; false when `timeoutMs` passed first or
    // when any write failed (even when tried again).
    bool flush(int timeoutMs = 10000);
    // `handler` hears, on the journal's thread, the text for the user when a write first fails. Set it
    // right after construction, before any write.
    void onWriteFailure(std::function<void(const QString&)> handler);

    // The rentals of `user` that may still be held, oldest first.
    QFuture<QList<JournalEntry>> openRentals(const QString& user);
    // The texts of the latest SMS `user` received (at most `limit`), newest first.
    QFuture<QStringList> recentSms(const QString& user, int limit);
    QFuture<QList<StatisticsRow>> statistics(const QString& user, const StatisticsQuery& query);
    // What the spending guards start from at login (see SpendingSeed).
    QFuture<SpendingSeed> spendingSeed(const QString& user, const QDate& today, const QDateTime& missesSince);

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace journal
