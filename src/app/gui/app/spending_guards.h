#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "kernel/tasks.h"
#include "renting/spending_guard.h"

class QTimer;

namespace journal {
class RentalJournal;
}
namespace kernel {
class ClientSettings;
}  // namespace kernel
namespace receive {
class RentalList;
struct Rental;
}  // namespace receive
namespace app {
class MainWindow;
}  // namespace app

namespace app {

// The spending guards of the signed-in user, fed by the composition root: their limits from the
// account's settings (and the "消费保护" window), today's count and the misses in a row from the journal
// at login, each receive rental's end and SMS, and the balance last seen. They show in the status bar
// while one is set, and a fall of the balance below the floor is told once by a desktop notice. GUI
// thread; the guard itself is asked from the renting workflows on any thread.
class SpendingGuards : public QObject {
    Q_OBJECT
public:
    SpendingGuards(app::MainWindow* window, journal::RentalJournal* journal, kernel::ClientSettings* settings,
                   QString user, QObject* parent);

    std::shared_ptr<renting::SpendingGuard> guard() const { return guard_; }
    // Follows a receive channel's list: numbers given back without an SMS are misses, an SMS ends them.
    void follow(receive::RentalList* list);
    // The balance as the platform gave it (login, the balance refresher).
    void balanceSeen(const QString& balance);
    // The "消费保护" window.
    void openSettings();

Q_SIGNALS:
    // The status bar's piece changed (tests).
    void shown(const QString& text);
    // The low-balance notice was given (tests).
    void lowBalanceTold(const QString& text);

private:
    void rentalChanged(receive::RentalList* list, int row);
    void rentalGivenBack(const receive::Rental& rental);
    void show();
    // A rent request of `panel` was held back: a line in the panel's log box and one message (not a
    // second one of the same text while the first is still open).
    void tellHeldBack(int panel, const QString& text);

    QPointer<app::MainWindow> window_;
    kernel::ClientSettings* settings_;
    const QString user_;
    const std::shared_ptr<renting::SpendingGuard> guard_ = std::make_shared<renting::SpendingGuard>();
    QDateTime wentOnKept_;   // the user's last choice to rent on despite the misses, as kept
    QSet<QString> settled_;  // rentals (key and renewal) already counted as a miss or an SMS
    QTimer* dayTimer_;
    QSet<QString> showing_;  // held-back messages still open
    kernel::Tasks tasks_{this};
};

}  // namespace app
