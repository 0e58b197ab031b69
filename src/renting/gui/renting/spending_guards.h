#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "kernel/tasks.h"
#include "renting/spending_guard.h"

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace journal {
class RentalJournal;
}
namespace kernel {
class ClientSettings;
}  // namespace kernel

namespace renting {

// The spending guards of the signed-in user, owned by the login's session: their limits from the
// account's settings (and the "消费保护" window), today's count and the misses in a row from the journal
// at login, each followed list's rental ends and SMS, and the balance last seen. They show in the status
// bar while one is set, and a fall of the balance below the floor is told once by a desktop notice. GUI
// thread; the guard itself is asked from the renting workflows on any thread.
class SpendingGuards : public QObject {
    Q_OBJECT
public:
    // `status` is the status bar's piece; `noticeLog` where the low-balance notice goes when no desktop
    // service answers; `heldBack` tells a held-back rent in the log box of the panel that asked.
    SpendingGuards(QLabel* status, QPlainTextEdit* noticeLog, journal::RentalJournal* journal,
                   kernel::ClientSettings* settings, QString user, QObject* parent);

    std::shared_ptr<SpendingGuard> guard() const { return guard_; }
    // Follows a list of rentals: numbers given back without an SMS are misses, an SMS ends them.
    template <typename List>
    void follow(List* list);
    // Where a held-back rent of `panel` is told besides the message (the panel's log box).
    void onHeldBackLine(std::function<void(int panel, const QString& text)> logLine);
    // The balance as the platform gave it (login, the balance refresher).
    void balanceSeen(const QString& balance);
    // The "消费保护" window.
    void openSettings(QWidget* parent);

Q_SIGNALS:
    // The status bar's piece changed (tests).
    void shown(const QString& text);
    // The low-balance notice was given (tests).
    void lowBalanceTold(const QString& text);

private:
    void rentalChanged(const GuardedRental& rental);
    void rentalGivenBack(const GuardedRental& rental);
    void show();
    // A rent request of `panel` was held back: a line in the panel's log box and one message (not a
    // second one of the same text while the first is still open).
    void tellHeldBack(int panel, const QString& text);

    QPointer<QLabel> status_;
    QPointer<QPlainTextEdit> noticeLog_;
    kernel::ClientSettings* settings_;
    const QString user_;
    const std::shared_ptr<SpendingGuard> guard_ = std::make_shared<SpendingGuard>();
    std::function<void(int, const QString&)> logLine_;
    QDateTime wentOnKept_;   // the user's last choice to rent on despite the misses, as kept
    QSet<QString> settled_;  // rentals (key and renewal) already counted as a miss or an SMS
    QTimer* dayTimer_;
    QSet<QString> showing_;  // held-back messages still open
    kernel::Tasks tasks_{this};
};

template <typename List>
void SpendingGuards::follow(List* list) {
    using Record = typename List::RecordType;
    if (!list) return;
    connect(list, &List::changed, this, [this, list](int row) { rentalChanged(guardedRental(list->at(row))); });
    connect(list, &List::givenBack, this,
            [this](const Record& r, bool, bool) { rentalGivenBack(guardedRental(r)); });
}

}  // namespace renting
