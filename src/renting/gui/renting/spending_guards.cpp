#include "renting/spending_guards.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "journal/rental_journal.h"
#include "kernel/client_settings.h"
#include "kernel/clock.h"
#include "kernel/tasks.h"
#include "notices/desktop_notices.h"
#include "renting/spending_guard_settings.h"
#include "ui/ask.h"

namespace renting {
namespace {
constexpr int kDayCheckMs = 60 * 1000;

kernel::Work<void> tell(QString text) {
    co_await ui::ask(text, ui::MsgIcon::Warning);
}
}  // namespace

SpendingGuards::SpendingGuards(QLabel* status, QPlainTextEdit* noticeLog, journal::RentalJournal* journal,
                               kernel::ClientSettings* settings, QString user, QObject* parent)
    : QObject(parent), status_(status), noticeLog_(noticeLog), settings_(settings), user_(std::move(user)),
      dayTimer_(new QTimer(this)) {
    guard_->setLimits(readSpendingLimits(*settings_, user_));
    // Changes come from any thread (a rent request is counted on the I/O thread); the status bar
    // follows on the GUI thread.
    const QPointer<SpendingGuards> self(this);
    guard_->onChange([self] { kernel::postTo(self, [](SpendingGuards& g) { g.show(); }); });
    guard_->onHeldBack([self](int panel, const QString& text) {
        kernel::postTo(self, [panel, text](SpendingGuards& g) { g.tellHeldBack(panel, text); });
    });
    if (journal) {
        // Asked before any rent request of this run is written, so the journal's count and the guard's
        // own never overlap.
        const QDate today = kernel::clock().now().date();
        const auto seed = [today](SpendingGuards& g, const journal::SpendingSeed& seed) {
            g.guard_->seed(today, seed.rentedToday, seed.misses);
        };
        tasks_.start(kernel::answerTo(journal->spendingSeed(user_, today, readMissesForgivenAt(*settings_, user_)),
                                      QPointer<SpendingGuards>(this), seed));
    }
    // Today's figure starts anew at midnight, with or without a rent.
    connect(dayTimer_, &QTimer::timeout, this, &SpendingGuards::show);
    dayTimer_->start(kDayCheckMs);
    show();
}

void SpendingGuards::rentalChanged(const GuardedRental& r) {
    if (!r.counts || !r.smsCame || settled_.contains(r.id)) return;
    settled_.insert(r.id);
    guard_->smsArrived();
}

void SpendingGuards::rentalGivenBack(const GuardedRental& r) {
    // A number given back with its SMS, or once more after a give-back without an answer, is no new miss.
    if (!r.counts || r.smsCame || settled_.contains(r.id)) return;
    settled_.insert(r.id);
    guard_->rentalMissed(kernel::clock().now());
}

void SpendingGuards::onHeldBackLine(std::function<void(int panel, const QString& text)> logLine) {
    logLine_ = std::move(logLine);
}

void SpendingGuards::balanceSeen(const QString& balance) {
    if (!guard_->setBalance(balanceFen(balance))) return;
    const SpendingFigures f = guard_->figures(kernel::clock().now().date());
    const QString text = lowBalanceNotice(*f.balanceFen, guard_->limits().balanceFloorFen);
    notices::notifyDesktop({QStringLiteral("消费保护"), text, {}, {}, noticeLog_});
    Q_EMIT lowBalanceTold(text);
}

void SpendingGuards::openSettings(QWidget* parent) {
    openSpendingGuardSettings(parent, settings_, user_,
                              [this](const SpendingLimits& limits) { guard_->setLimits(limits); });
}

void SpendingGuards::tellHeldBack(int panel, const QString& text) {
    if (logLine_) logLine_(panel, text);
    if (showing_.contains(text)) return;
    showing_.insert(text);
    tasks_.start(tell(text), [this, text] { showing_.remove(text); });
}

void SpendingGuards::show() {
    // The misses before the user's choice to rent on no longer count at the next login either.
    const QDateTime wentOn = guard_->wentOnAt();
    if (wentOn.isValid() && wentOn != wentOnKept_) {
        wentOnKept_ = wentOn;
        writeMissesForgivenAt(*settings_, user_, wentOn);
    }
    const QString text =
        spendingStatusText(guard_->limits(), guard_->figures(kernel::clock().now().date()));
    if (!status_ || status_->text() == text) return;
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
    Q_EMIT shown(text);
}

}  // namespace renting
