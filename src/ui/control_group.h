#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace ui {

// Enables or disables the named children of `root`, in the order given. GUI thread only: a workflow
// disables its controls before it starts and enables them in its `done`.
void setControlsEnabled(QWidget* root, const QStringList& objectNames, bool enabled);

// Disables a control group for the lifetime of the guard and enables it again, in the same order, on
// every way out of the scope. GUI thread only; a scope that starts a workflow does not hold it.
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
