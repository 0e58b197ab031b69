#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "kernel/tasks.h"
#include "renting/ledger.h"

class QPushButton;

namespace renting {

class OrderReport;

// The one renting run of a panel and its button, and every other rent a click on the panel makes (the
// typed number's button). While the run goes on the button reads "停止取号" and a click on it stops the
// run between attempts (a rent request in flight runs to its answer); the panel's other controls are
// held (see holdControls) meanwhile, so no reload or list action that ends re-enables them. A click
// during a run never starts a second one.
//
// Every rent click of every panel passes through here, and the spending guards decide first: before the
// order gives any listed number back, writes an intent or rents. A refusal is told and the click does
// nothing more; after the misses in a row stopped renting the click asks whether to rent on. An order no
// person made (a script's) starts here too (startOrder), judged the same way first.
class RentingRun : public QObject {
    Q_OBJECT
public:
    // `panel` is the panel's number as its rent intents name it; `held` names the controls of `root`
    // held during a run; the button itself stays usable.
    RentingRun(int panel, QPushButton* button, QWidget* root, QStringList held, QObject* parent);

    // For the button's click: stops the run that goes on, or starts the one `makeRun` gives (nothing
    // when it gives none: the order was refused).
    void clicked(const std::function<std::optional<kernel::Work<void>>()>& makeRun);
    // For the typed number's button: the one rent `makeRent` gives, run while the run's controls, its
    // button and `alsoHeld` are held.
    void clickedForOne(const std::function<std::optional<kernel::Work<void>>()>& makeRent,
                       const QStringList& alsoHeld = {});
    // For an order no person made (a script's), whose end `report` tells: the spending guards judge it
    // first, as they judge a click, before it gives anything back, writes an intent or rents. Held back,
    // `report` has the guard's text, nothing starts and `ended` runs at once. Else `run` starts; `ended`
    // runs on the GUI thread once it has ended. False when a run goes on (nothing starts).
    bool startOrder(kernel::Work<void> run, std::shared_ptr<OrderReport> report, std::function<void()> ended);
    // The session's ledger, whose guards judge every click from now on.
    void keepIn(const Ledger& ledger) { ledger_ = ledger; }
    bool running() const { return running_; }
    // The run or a one-off rent goes on.
    bool busy() const { return tasks_.running() > 0; }
    // Stops the run (and a one-off rent) after the request in flight; `whenStopped` runs on the GUI
    // thread once it has ended (at once when none runs).
    void stop(std::function<void()> whenStopped = {});

private:
    // The spending guards' verdict on an order made now: true when it may go on. A person's order (no
    // `report`) may be asked about; the refusal of one that reports its end goes into its report.
    bool guardsLetRent(OrderReport* report = nullptr) const;
    // Starts `run` unless one goes on (false then); `ended` runs on the GUI thread once it has ended.
    bool start(kernel::Work<void> run, std::function<void()> ended = {});

    int panel_;
    Ledger ledger_;
    QPointer<QPushButton> button_;
    QPointer<QWidget> root_;
    QStringList held_;
    QString caption_;
    bool running_ = false;
    kernel::Tasks tasks_{this};
};

inline const QString kStopRentingCaption = QStringLiteral("停止取号");

}  // namespace renting
