#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "journal/rental_entry.h"
#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "receive/receive_channel.h"
#include "renting/give_back.h"

class QPlainTextEdit;

namespace journal {
class RentalJournal;
}
namespace sending {
class SendList;
}

namespace app {

// Keeps the rental journal in step with the rented-number lists, and at login brings back what a
// previous run left rented. Lives on the GUI thread; every list it follows is one attach() call.
//
// A row is written the moment its list announces it, in the same turn of the GUI thread as the add, so
// no row is ever painted before its rental was handed to the journal; the journal's thread writes it
// without making the GUI thread wait.
class RentalRecorder : public QObject {
    Q_OBJECT
public:
    RentalRecorder(journal::RentalJournal* journal, QString user, QObject* parent);

    // Follows a receive channel's list, under the channel's number (`ReceiveChannel::panel`). Its
    // description also says how a number left over from a crash is given back.
    void attach(const receive::ReceiveChannel& channel);
    // Follows the send list; its numbers are given back through the send panel's release request.
    void attach(sending::SendList* list, const kernel::PlatformAccess& access);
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
    // Gives the number of a journal entry back and says how it went; a workflow owning what it needs.
    using GiveBackEntry = std::function<kernel::Work<renting::GiveBackResult>(journal::JournalEntry)>;
    // How a followed list takes a row back after a crash (GUI thread), and how its numbers go back.
    struct Followed {
        std::function<void(const journal::JournalEntry&)> resume;
        GiveBackEntry giveBack;
    };
    // The one way every list is followed, under its channel (journal::kSendPanel for the send list).
    template <typename List>
    void follow(List* list, int channel, Followed how);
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
    QMap<int, Followed> lists_;
    QPointer<QPlainTextEdit> reportBox_;
    QHash<QString, Recorded> recorded_;
    bool recoveryStarted_ = false;  // by journal key, for the rows still listed
    kernel::Tasks tasks_{this};
};

}  // namespace app
