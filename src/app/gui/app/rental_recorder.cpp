#include "app/rental_recorder.h"

#include <QCoreApplication>
#include <QFutureWatcher>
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

void RentalRecorder::attach(const receive::ReceiveChannel& channel) {
    receive::RentalList* list = channel.rentals;
    if (!list) return;
    channels_.insert(channel.panel, channel);
    connect(list, &receive::RentalList::inserted, this, [this, list] { listed(list, list->count() - 1); });
    connect(list, &receive::RentalList::changed, this, [this, list](int row) { changed(list, row); });
    connect(list, &receive::RentalList::givenBack, this,
            [this](const receive::Rental& r, bool blacklisted, bool answered) {
                givenBack(r.journalKey, blacklisted, answered, r.state == receive::RentalState::Stopped);
            });
    connect(list, &receive::RentalList::aboutToRemove, this,
            [this, list](int row) { recorded_.remove(list->at(row).journalKey); });
}

void RentalRecorder::attach(sending::SendList* list, const kernel::PlatformAccess& access) {
    if (!list) return;
    sendList_ = list;
    sendAccess_ = access;
    connect(list, &sending::SendList::inserted, this, [this, list](int row) { listed(list, row); });
    connect(list, &sending::SendList::changed, this, [this, list](int row) { sendChanged(list, row); });
    connect(list, &sending::SendList::givenBack, this,
            [this](const sending::SendRecord& r, bool blacklisted, bool answered) {
                givenBack(r.journalKey, blacklisted, answered);
            });
    connect(list, &sending::SendList::aboutToRemove, this,
            [this, list](int row) { recorded_.remove(list->at(row).journalKey); });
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
}

void RentalRecorder::changed(receive::RentalList* list, int row) {
    const receive::Rental rental = list->at(row);
    const auto it = recorded_.constFind(rental.journalKey);
    if (it == recorded_.cend()) return;
    if (rental.rentedAt.isValid() && rental.rentedAt != it->rentedAt) {
        // Rented again in place (several SMS on one number): a new rental with an entry of its own. The
        // old entry keeps its code and the give-back recorded before renting again.
        recorded_.remove(rental.journalKey);
        list->update(rental.key, [](receive::Rental& r) { r.journalKey.clear(); });
        listed(list, row);
        return;
    }
    if (const auto next = stateAfterChange(it->state, rental.state))
        record(rental.journalKey, *next, rental.code, rental.sms);
}

void RentalRecorder::sendChanged(sending::SendList* list, int row) {
    const sending::SendRecord sent = list->at(row);
    const auto it = recorded_.constFind(sent.journalKey);
    if (it == recorded_.cend()) return;
    if (const auto next = stateAfterChange(it->state, sent.state))
        record(sent.journalKey, *next, {}, sent.result);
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
    auto* watcher = new QFutureWatcher<QList<journal::JournalEntry>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        carryOut(watcher->future().resultCount() ? watcher->result() : QList<journal::JournalEntry>{});
    });
    watcher->setFuture(journal_->openRentals(user_));
}

void RentalRecorder::tellUnansweredRents(const QString& recoveryLine) {
    auto* watcher = new QFutureWatcher<QList<journal::UnansweredRent>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, recoveryLine] {
        watcher->deleteLater();
        const QString text = unansweredRentsText(watcher->future().resultCount() ? watcher->result()
                                                                                 : QList<journal::UnansweredRent>{});
        if (!text.isEmpty()) {
            if (reportBox_) reportBox_->appendPlainText(text);
            Q_EMIT unansweredRentsTold(text);
            tasks_.start(tellUser(text));
        }
        Q_EMIT recovered(recoveryLine);
    });
    watcher->setFuture(journal_->takeUntoldUnanswered(user_));
}

kernel::Work<void> RentalRecorder::tellUser(QString text) {
    co_await ui::ask(text, ui::MsgIcon::Warning);
}

void RentalRecorder::carryOut(const QList<journal::JournalEntry>& open) {
    journal::RecoveryPlan plan = journal::planRecovery(open, user_, kernel::clock().now());
    // Entries of a channel this build does not list stay in the journal for a build that does.
    auto known = [this](const journal::JournalEntry& e) {
        return e.channel == journal::kSendPanel ? !sendList_.isNull() : channels_.contains(e.channel);
    };
    plan.resume.removeIf([&](const journal::JournalEntry& e) { return !known(e); });
    plan.release.removeIf([&](const journal::JournalEntry& e) { return !known(e); });

    for (const journal::JournalEntry& e : plan.resume) {
        if (e.channel == journal::kSendPanel)
            sendList_->add(resumedSendRecord(e));
        else if (receive::RentalList* list = channels_.value(e.channel).rentals)
            list->add(resumedRental(e));
    }
    if (!plan.release.isEmpty())
        tasks_.start(giveBackLeftOver(channels_, sendAccess_, QPointer<RentalRecorder>(this), plan.release));
    const QString line = recoveryLine(plan);
    if (!line.isEmpty() && reportBox_) reportBox_->appendPlainText(line);
    tellUnansweredRents(line);
}

kernel::Work<void> RentalRecorder::giveBackLeftOver(QMap<int, receive::ReceiveChannel> channels,
                                                    kernel::PlatformAccess sendAccess,
                                                    QPointer<RentalRecorder> self,
                                                    QList<journal::JournalEntry> release) {
    for (const journal::JournalEntry& e : release) {
        if (e.channel == journal::kSendPanel) {
            const renting::GiveBackResult result =
                co_await sending::giveBackNumber(sendAccess, e.project, e.number, renting::GiveBack::Release);
            const bool answered = result.outcome != renting::GiveBackOutcome::NoAnswer;
            kernel::postTo(self,
                           [key = e.key, answered](RentalRecorder& r) { r.givenBack(key, false, answered); });
        } else {
            // A named copy: the channel must outlive the give-back that runs on it.
            const receive::ReceiveChannel channel = channels.value(e.channel);
            co_await channel.giveBack(renting::GiveBack::Release, resumedRental(e));
        }
        co_await kernel::pause(kGiveBackPauseMs);
    }
}

}  // namespace app
