#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "journal/journal_states.h"
#include "journal/rental_entry.h"
#include "journal/rental_journal.h"
#include "kernel/tasks.h"
#include "renting/give_back.h"

class QPlainTextEdit;

namespace renting {

// How a followed list takes a row back after a crash (GUI thread), and how a number of its left over from
// a crash goes back (a workflow owning what it needs; the number is in no list then).
struct JournalFollowing {
    std::function<void(const journal::JournalEntry&)> resume;
    std::function<kernel::Work<GiveBackResult>(journal::JournalEntry)> giveBack;
};

// Keeps the rental journal in step with the rented-number lists of a login's panels, and at login brings
// back what a previous run left rented. Lives on the GUI thread; the login's session follows every
// panel's list once.
//
// A row is written the moment its list announces it, in the same turn of the GUI thread as the add, so
// no row is ever painted before its rental was handed to the journal; the journal's thread writes it
// without making the GUI thread wait. What a row of a list means to the journal is said beside its record
// type (`journalEntry`, `rowChange`, `stoppedByLimit`), found by the record's namespace.
class RentalRecorder : public QObject {
    Q_OBJECT
public:
    RentalRecorder(journal::RentalJournal* journal, QString user, QObject* parent);

    // Follows a list under its panel's number (journal::kSendPanel for the send list).
    template <typename List>
    void follow(List* list, int channel, JournalFollowing how);
    // Where the recovery line is shown (a channel's log box).
    void setReportBox(QPlainTextEdit* box);

    // Reads the user's open rentals from the journal; young ones go back into their lists, older ones
    // are given back by a workflow. Rent requests a previous run sent without getting their answer are
    // told to the user. Returns at once; runs once.
    void recover();

Q_SIGNALS:
    // A number was rented in this run and listed (the platform charged for it).
    void rented();
    // Rent requests of a previous run never got their answer; `text` is what the user is told.
    void unansweredRentsTold(const QString& text);
    // Recovery put the numbers back, handed the give-backs to a worker and told of unanswered rent
    // requests; `line` is what was shown of the numbers.
    void recovered(const QString& line);

private:
    struct Recorded {
        journal::RentalState state = journal::RentalState::Watching;
        QDateTime rentedAt;
    };
    using GiveBackEntry = std::function<kernel::Work<GiveBackResult>(journal::JournalEntry)>;
    // A row just added to `list`: its entry, unless it has one already.
    template <typename List>
    void listed(List* list, int row);
    template <typename List>
    void changed(List* list, int row);
    void givenBack(const QString& key, bool blacklisted, bool answered, bool stoppedByLimit = false);
    void record(const QString& key, journal::RentalState state, const QString& code = {},
                const QString& sms = {});
    void carryOut(const QList<journal::JournalEntry>& open);
    // Then the rent requests of earlier runs without an answer; recovery has ended after that.
    void tellUnansweredRents(const QString& recoveryLine);
    static kernel::Work<void> tellUser(QString text);
    // Gives back the numbers recovery found too old, one after the other, each by its list's way.
    static kernel::Work<void> giveBackLeftOver(QMap<int, GiveBackEntry> giveBacks, QPointer<RentalRecorder> self,
                                               QList<journal::JournalEntry> release);

    journal::RentalJournal* journal_;
    const QString user_;
    QMap<int, JournalFollowing> lists_;
    QPointer<QPlainTextEdit> reportBox_;
    QHash<QString, Recorded> recorded_;  // by journal key, for the rows still listed
    bool recoveryStarted_ = false;
    kernel::Tasks tasks_{this};
};

template <typename List>
void RentalRecorder::follow(List* list, int channel, JournalFollowing how) {
    using Record = typename List::RecordType;
    if (!list) return;
    lists_.insert(channel, std::move(how));
    connect(list, &List::inserted, this, [this, list](int row) { listed(list, row); });
    connect(list, &List::changed, this, [this, list](int row) { changed(list, row); });
    connect(list, &List::givenBack, this, [this](const Record& r, bool blacklisted, bool answered) {
        givenBack(r.journalKey, blacklisted, answered, stoppedByLimit(r));
    });
    connect(list, &List::aboutToRemove, this, [this, list](int row) { recorded_.remove(list->at(row).journalKey); });
}

template <typename List>
void RentalRecorder::listed(List* list, int row) {
    const auto item = list->at(row);
    const QString known = item.journalKey;  // set when the row came back from the journal
    const journal::JournalEntry entry =
        journalEntry(item, user_, known.isEmpty() ? journal::newRentalKey() : known);
    recorded_.insert(entry.key, {entry.state, entry.rentedAt});
    if (!known.isEmpty()) return;
    journal_->recordRented(entry);
    list->update(item.key, [key = entry.key](auto& r) { r.journalKey = key; });
    Q_EMIT rented();
}

template <typename List>
void RentalRecorder::changed(List* list, int row) {
    const auto item = list->at(row);
    const auto it = recorded_.constFind(item.journalKey);
    if (it == recorded_.cend()) return;
    if (item.rentedAt.isValid() && item.rentedAt != it->rentedAt) {
        // Rented again in place (several SMS on one number): a new rental with an entry of its own. The
        // old entry keeps its code and the give-back recorded before renting again.
        recorded_.remove(item.journalKey);
        list->update(item.key, [](auto& r) { r.journalKey.clear(); });
        listed(list, row);
        return;
    }
    const journal::RowChange change = rowChange(it->state, item);
    if (change.next) record(item.journalKey, *change.next, change.code, change.sms);
}

}  // namespace renting
