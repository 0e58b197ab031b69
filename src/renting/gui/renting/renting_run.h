#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "kernel/tasks.h"

class QPushButton;

namespace renting {

// The one renting run of a panel and its button. While the run goes on the button reads "停止取号" and
// a click on it stops the run between attempts (a rent request in flight runs to its answer); the
// panel's other controls are held (see holdControls) meanwhile, so no reload or list action that ends
// re-enables them. A click during a run never starts a second one.
class RentingRun : public QObject {
    Q_OBJECT
public:
    // `held` names the controls of `root` held during a run; the button itself stays usable.
    RentingRun(QPushButton* button, QWidget* root, QStringList held, QObject* parent);

    // For the button's click: stops the run that goes on, or starts the one `makeRun` gives (nothing
    // when it gives none: the order was refused).
    void clicked(const std::function<std::optional<kernel::Work<void>>()>& makeRun);
    // Starts `run` unless one goes on (false then); `ended` runs on the GUI thread once it has ended.
    bool start(kernel::Work<void> run, std::function<void()> ended = {});
    bool running() const { return running_; }
    // Stops the run after the request in flight; `whenStopped` runs on the GUI thread once it has ended
    // (at once when none runs).
    void stop(std::function<void()> whenStopped = {});

private:
    QPointer<QPushButton> button_;
    QPointer<QWidget> root_;
    QStringList held_;
    QString caption_;
    bool running_ = false;
    kernel::Tasks tasks_{this};
};

inline const QString kStopRentingCaption = QStringLiteral("停止取号");

}  // namespace renting
