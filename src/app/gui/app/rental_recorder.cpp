#include "app/rental_recorder.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "app/journal_mapping.h"
#include "journal/recovery.h"
#include "journal/rental_journal.h"
#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "net/http_request.h"
#include "send/send_give_back.h"
#include "send/send_list.h"
#include "ui/ask.h"

namespace app {
using journal::RentalState;

namespace {
constexpr int kGiveBackPauseMs = 200;
}

RentalRecorder::RentalRecorder(journal::RentalJournal* journal, QString user, QObject* parent)
    : QObject(parent), journal_(journal), user_(std::move(user)) {}

template <typename List>
void RentalRecorder::follow(List* list, int channel, Followed how) {
    using Record = typename List::RecordType;
    lists_.insert(channel, std::move(how));
    connect(list, &List::inserted, this, [this, list](int row) { listed(list, row); });
    connect(list, &List::changed, this, [this, list](int row) { changed(list, row); });
    connect(list, &List::givenBack, this, [this](const Record& r, bool blacklisted, bool answered) {
        givenBack(r.journalKey, blacklisted, answered, stoppedByLimit(r));
    });
    connect(list, &List::aboutToRemove, this, [this, list](int row) { recorded_.remove(list->at(row).journalKey); });
}

void RentalRecorder::attach(const receive::ReceiveChannel& channel) {
    receive::RentalList* list = channel.rentals;
    if (!list) return;
    // A left-over number is not listed: its give-back tells the recorder alone, as the send panel's does.
    receive::ReceiveChannel unlisted = channel;
    unlisted.rentals = nullptr;
    follow(list, channel.panel,
           {[rentals = QPointer<receive::RentalList>(list)](const journal::JournalEntry& e) {
                if (rentals) rentals->add(resumedRental(e));
            },
            [unlisted](journal::JournalEntry e) {
                return unlisted.giveBack(renting::GiveBack::Release, resumedRental(e));
            }});
}

void RentalRecorder::attach(sending::SendList* list, const kernel::PlatformAccess& access) {
    if (!list) return;
    follow(list, journal::kSendPanel,
           {[rows = QPointer<sending::SendList>(list)](const journal::JournalEntry& e) {
                if (rows) rows->add(resumedSendRecord(e));
            },
            [access](journal::JournalEntry e) {
                return sending::giveBackNumber(access, e.project, e.number, renting::GiveBack::Release);
            }});
}

void RentalRecorder::record(const QString& key, RentalState state, const QString& code, const QString& sms) {
    recorded_[key].state = state;
    journal_->recordState(key, state, code, sms);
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
    const RowChange change = rowChange(it->state, item);
    if (change.next) record(item.journalKey, *change.next, change.code, change.sms);
}

void RentalRecorder::givenBack(const QString& key, bool blacklisted, bool answered, bool stoppedByLimit) {
    if (key.isEmpty()) return;
    const auto it = recorded_.constFind(key);
    const RentalState before = it == recorded_.cend() ? RentalState::Watching : it->state;
    record(key, stateAfterGiveBack(before, blacklisted, answered, stoppedByLimit));
}

void RentalRecorder::setReportBox(QPlainTextEdit* box) {
    reportBox_ = box;
}

void RentalRecorder::recover() {
    if (recoveryStarted_) return;  // once per login: a second pass would list the same numbers twice
    recoveryStarted_ = true;
    tasks_.start(kernel::answerTo(journal_->openRentals(user_), QPointer<RentalRecorder>(this), &RentalRecorder::carryOut));
}

void RentalRecorder::tellUnansweredRents(const QString& recoveryLine) {
    const auto tell = [recoveryLine](RentalRecorder& r, const QList<journal::UnansweredRent>& unanswered) {
        const QString text = unansweredRentsText(unanswered);
        if (!text.isEmpty()) {
            if (r.reportBox_) r.reportBox_->appendPlainText(text);
            Q_EMIT r.unansweredRentsTold(text);
            r.tasks_.start(tellUser(text));
        }
        Q_EMIT r.recovered(recoveryLine);
    };
    tasks_.start(kernel::answerTo(journal_->takeUntoldUnanswered(user_), QPointer<RentalRecorder>(this), tell));
}

kernel::Work<void> RentalRecorder::tellUser(QString text) {
    co_await ui::ask(text, ui::MsgIcon::Warning);
}

void RentalRecorder::carryOut(const QList<journal::JournalEntry>& open) {
    journal::RecoveryPlan plan = journal::planRecovery(open, user_, kernel::clock().now());
    // Entries of a channel this build does not list stay in the journal for a build that does.
    auto unknown = [this](const journal::JournalEntry& e) { return !lists_.contains(e.channel); };
    plan.resume.removeIf(unknown);
    plan.release.removeIf(unknown);

    for (const journal::JournalEntry& e : plan.resume) lists_.value(e.channel).resume(e);
    if (!plan.release.isEmpty()) {
        QMap<int, GiveBackEntry> giveBacks;
        for (auto it = lists_.cbegin(); it != lists_.cend(); ++it) giveBacks.insert(it.key(), it->giveBack);
        tasks_.start(giveBackLeftOver(giveBacks, QPointer<RentalRecorder>(this), plan.release));
    }
    const QString line = recoveryLine(plan);
    if (!line.isEmpty() && reportBox_) reportBox_->appendPlainText(line);
    tellUnansweredRents(line);
}

kernel::Work<void> RentalRecorder::giveBackLeftOver(QMap<int, GiveBackEntry> giveBacks, QPointer<RentalRecorder> self,
                                                    QList<journal::JournalEntry> release) {
    for (const journal::JournalEntry& e : release) {
        const renting::GiveBackResult result = co_await giveBacks.value(e.channel)(e);
        // An entry without a number or project sends nothing and stays as it is.
        if (result.outcome != renting::GiveBackOutcome::NotSent) {
            const bool answered = result.outcome == renting::GiveBackOutcome::Answered;
            kernel::postTo(self, [key = e.key, answered](RentalRecorder& r) { r.givenBack(key, false, answered); });
        }
        co_await kernel::pause(kGiveBackPauseMs);
    }
}

}  // namespace app
