#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace ui {

// Enables or disables the named children of `root`, in the order given. Callable from any thread.
void setControlsEnabled(QWidget* root, const QStringList& objectNames, bool enabled);

// Disables a control group for the lifetime of the guard and enables it again, in the same order, on
// every way out of the scope.
class ControlGroupGuard {
public:
    ControlGroupGuard(QWidget* root, QStringList objectNames);
    ~ControlGroupGuard();
    ControlGroupGuard(const ControlGroupGuard&) = delete;
    ControlGroupGuard& operator=(const ControlGroupGuard&) = delete;

private:
    QPointer<QWidget> root_;
    QStringList names_;
};

}  // namespace ui
