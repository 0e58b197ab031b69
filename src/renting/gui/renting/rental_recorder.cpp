#include "renting/rental_recorder.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "journal/recovery.h"
#include "journal/rental_journal.h"
#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "net/http_request.h"
#include "ui/ask.h"

namespace renting {
using journal::RentalState;

namespace {
constexpr int kGiveBackPauseMs = 200;
}

RentalRecorder::RentalRecorder(journal::RentalJournal* journal, QString user, QObject* parent)
    : QObject(parent), journal_(journal), user_(std::move(user)) {}

void RentalRecorder::record(const QString& key, RentalState state, const QString& code, const QString& sms) {
    recorded_[key].state = state;
    journal_->recordState(key, state, code, sms);
}

void RentalRecorder::givenBack(const QString& key, bool blacklisted, bool answered, bool stoppedByLimit) {
    if (key.isEmpty()) return;
    const auto it = recorded_.constFind(key);
    const RentalState before = it == recorded_.cend() ? RentalState::Watching : it->state;
    record(key, journal::stateAfterGiveBack(before, blacklisted, answered, stoppedByLimit));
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
        const QString text = journal::unansweredRentsText(unanswered);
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
    const QString line = journal::recoveryLine(plan);
    if (!line.isEmpty() && reportBox_) reportBox_->appendPlainText(line);
    tellUnansweredRents(line);
}

kernel::Work<void> RentalRecorder::giveBackLeftOver(QMap<int, GiveBackEntry> giveBacks, QPointer<RentalRecorder> self,
                                                    QList<journal::JournalEntry> release) {
    for (const journal::JournalEntry& e : release) {
        const GiveBackResult result = co_await giveBacks.value(e.channel)(e);
        // An entry without a number or project sends nothing and stays as it is.
        if (result.outcome != GiveBackOutcome::NotSent) {
            const bool answered = result.outcome == GiveBackOutcome::Answered;
            kernel::postTo(self, [key = e.key, answered](RentalRecorder& r) { r.givenBack(key, false, answered); });
        }
        co_await kernel::pause(kGiveBackPauseMs);
    }
}

}  // namespace renting
