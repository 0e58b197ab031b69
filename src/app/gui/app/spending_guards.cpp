#include "app/spending_guards.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/spending_guard_settings.h"
#include "journal/rental_journal.h"
#include "kernel/client_settings.h"
#include "kernel/clock.h"
#include "kernel/tasks.h"
#include "receive/rental_list.h"
#include "ui/ask.h"
#include "receive/channel1_panel.h"
#include "receive/channel2_panel.h"
#include "receive/channel3_panel.h"
#include "notices/desktop_notices.h"
#include "app/main_window.h"

namespace app {
namespace {
constexpr int kDayCheckMs = 60 * 1000;

kernel::Work<void> tell(QString text) {
    co_await ui::ask(text, ui::MsgIcon::Warning);
}

// One rental: its journal entry; a row not yet recorded by its place and renewal. A number given back
// at login from an earlier run is in no list, but has its entry.
QString rentalId(const receive::Rental& r) {
    if (!r.journalKey.isEmpty()) return r.journalKey;
    return QStringLiteral("%1/%2/%3").arg(r.channel).arg(r.key).arg(r.renewals);
}
}  // namespace

SpendingGuards::SpendingGuards(app::MainWindow* window, journal::RentalJournal* journal,
                               kernel::ClientSettings* settings, QString user, QObject* parent)
    : QObject(parent), window_(window), settings_(settings), user_(std::move(user)),
      dayTimer_(new QTimer(this)) {
    guard_->setLimits(renting::readSpendingLimits(*settings_, user_));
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
        tasks_.start(kernel::answerTo(
            journal->spendingSeed(user_, today, renting::readMissesForgivenAt(*settings_, user_)),
            QPointer<SpendingGuards>(this), seed));
    }
    if (window_) connect(window_->menus.settings.spendingGuard, &QAction::triggered, this, &SpendingGuards::openSettings);
    // Today's figure starts anew at midnight, with or without a rent.
    connect(dayTimer_, &QTimer::timeout, this, &SpendingGuards::show);
    dayTimer_->start(kDayCheckMs);
    show();
}

void SpendingGuards::follow(receive::RentalList* list) {
    if (!list) return;
    connect(list, &receive::RentalList::changed, this, [this, list](int row) { rentalChanged(list, row); });
    connect(list, &receive::RentalList::givenBack, this,
            [this](const receive::Rental& r, bool, bool) { rentalGivenBack(r); });
}

void SpendingGuards::rentalChanged(receive::RentalList* list, int row) {
    const receive::Rental& r = list->at(row);
    if (r.state != receive::RentalState::Arrived || settled_.contains(rentalId(r))) return;
    settled_.insert(rentalId(r));
    guard_->smsArrived();
}

void SpendingGuards::rentalGivenBack(const receive::Rental& r) {
    // A number given back with its SMS, or once more after a give-back without an answer, is no new miss.
    if (!r.sms.isEmpty() || r.state == receive::RentalState::Arrived || settled_.contains(rentalId(r))) return;
    settled_.insert(rentalId(r));
    guard_->rentalMissed(kernel::clock().now());
}

void SpendingGuards::balanceSeen(const QString& balance) {
    if (!guard_->setBalance(renting::balanceFen(balance))) return;
    const renting::SpendingFigures f = guard_->figures(kernel::clock().now().date());
    const QString text = renting::lowBalanceNotice(*f.balanceFen, guard_->limits().balanceFloorFen);
    notices::notifyDesktop({QStringLiteral("消费保护"), text, {}, {}, window_ ? window_->channel1->smsLog : nullptr});
    Q_EMIT lowBalanceTold(text);
}

void SpendingGuards::openSettings() {
    openSpendingGuardSettings(window_, settings_, user_,
                              [this](const renting::SpendingLimits& limits) { guard_->setLimits(limits); });
}

void SpendingGuards::tellHeldBack(int panel, const QString& text) {
    if (window_) {
        QPlainTextEdit* log = nullptr;
        switch (panel) {
            case 1: log = window_->channel1->smsLog; break;
            case 2: log = window_->channel2->smsLog; break;
            case 3: log = window_->channel3->smsLog; break;
            default: break;  // the send panel has no log box
        }
        if (log) log->appendPlainText(text);
    }
    if (showing_.contains(text)) return;
    showing_.insert(text);
    tasks_.start(tell(text), [this, text] { showing_.remove(text); });
}

void SpendingGuards::show() {
    // The misses before the user's choice to rent on no longer count at the next login either.
    const QDateTime wentOn = guard_->wentOnAt();
    if (wentOn.isValid() && wentOn != wentOnKept_) {
        wentOnKept_ = wentOn;
        renting::writeMissesForgivenAt(*settings_, user_, wentOn);
    }
    const QString text =
        renting::spendingStatusText(guard_->limits(), guard_->figures(kernel::clock().now().date()));
    if (!window_ || window_->spendingStatus->text() == text) return;
    window_->spendingStatus->setText(text);
    window_->spendingStatus->setVisible(!text.isEmpty());
    Q_EMIT shown(text);
}

}  // namespace app
