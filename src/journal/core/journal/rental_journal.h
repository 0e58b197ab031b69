#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "journal/journal_file.h"
#include "journal/rental_entry.h"
#include "journal/spending_figures.h"
#include "journal/statistics.h"
#include "kernel/tasks.h"
#include "renting/rent_intent.h"

namespace journal {

// The client's own durable record of its rentals: one SQLite file in the store directory, written and
// read on a thread of its own (a Qt SQL connection belongs to one thread). Callers never wait for a
// write. Every answer (a read, "written") is a workflow step: the job is queued when the call is made,
// and a workflow on the I/O thread co_awaits its `kernel::Work`, which resumes once the journal's thread
// has answered. It holds no password and never leaves the machine.
//
// When the file cannot be used (held by another running client, unwritable store) the journal says so
// once through opened() and then does nothing: writes are dropped and reads come back empty. A file it
// may read but not write is read all the same, so its open rentals can be given back. A write
// that fails later is tried once more, then reported (onWriteFailure, written).
// At most this many characters of an SMS or code are kept.
inline constexpr qsizetype kJournalTextChars = 64 * 1024;

class RentalJournal {
public:
    // Starts opening the journal file in `storeDir`; an empty directory gives a journal that does nothing.
    explicit RentalJournal(const QString& storeDir);
    // Returns at once: the journal's thread finishes the writes already queued, then closes the file. A
    // journal made later on the same file opens it once this one has closed it; the process's normal end
    // waits for those last writes (closing awaits written() before it ends the process another way).
    ~RentalJournal();
    RentalJournal(const RentalJournal&) = delete;
    RentalJournal& operator=(const RentalJournal&) = delete;

    // Resumes once every journal on the file of `storeDir` that was destroyed has done its last writes
    // and closed the file (at once when there is none): the file is then whole on disk and free.
    static kernel::Work<void> closed(const QString& storeDir);

    // How opening went.
    kernel::Work<OpenReport> opened() const;

    // A new rental, written before its row is shown. The same key again replaces the entry (a number
    // renewed in place).
    void recordRented(const JournalEntry& entry);
    // A state change; an empty code or SMS keeps the one recorded before. Each is kept up to
    // kJournalTextChars.
    void recordState(const QString& key, RentalState state, const QString& code = {},
                     const QString& sms = {});

    // A rent request of `user` about to be sent, queued at once; the work resumes once it is stored, or
    // could not be (also when the journal is closing or unusable).
    kernel::Work<void> recordIntent(const QString& key, const QString& user, const renting::RentIntent& intent);
    // Its answer. An unanswered one is marked as told: the user heard of it when it happened.
    void resolveIntent(const QString& key, renting::RentIntentOutcome outcome, const QString& number);
    // The user's rent requests whose answer never came and of which the user has not heard (a crash
    // between the request and its answer), oldest first; they count as told from now on.
    kernel::Work<QList<UnansweredRent>> takeUntoldUnanswered(const QString& user);

    // Resumes once every write queued before the call is on disk: true, or false when any write failed
    // (even when tried again) or `timeoutMs` passed first (a disk that hangs does not hold closing).
    kernel::Work<bool> written(int timeoutMs = 10000) const;
    // `handler` hears, on the journal's thread, the text for the user when a write first fails. Set it
    // right after construction, before any write.
    void onWriteFailure(std::function<void(const QString&)> handler);

    // The rentals of `user` that may still be held, oldest first.
    kernel::Work<QList<JournalEntry>> openRentals(const QString& user);
    // The texts of the latest SMS `user` received on the receive channels (at most `limit`), newest first;
    // the send panel's results are none of them.
    kernel::Work<QStringList> recentSms(const QString& user, int limit);
    kernel::Work<QList<StatisticsRow>> statistics(const QString& user, const StatisticsQuery& query);
    // What the spending guards start from at login (see SpendingSeed).
    kernel::Work<SpendingSeed> spendingSeed(const QString& user, const QDate& today, const QDateTime& missesSince);

    // The journal's thread and what it holds (in the source file).
    struct Worker;

private:
    // Shared with the journal's thread, which outlives this object until the last write is done.
    std::shared_ptr<Worker> worker_;
};

}  // namespace journal
