#pragma once

#include <QStringList>
#include <QWidget>

namespace ui {

// Enables or disables the named children of `root`, in the order given. GUI thread only: a workflow
// disables its controls before it starts and enables them in its `done`.
void setControlsEnabled(QWidget* root, const QStringList& objectNames, bool enabled);

// A control group that several workflows may hold at once (a renting run, a list action and a favourites
// reload of the same panel): a named control is disabled while any holder holds it and comes back only
// when the last holder lets go, so no action that ends re-enables a control another one still needs
// disabled. Every hold is matched by one letGoOfControls with the same names. GUI thread only.
void holdControls(QWidget* root, const QStringList& objectNames);
void letGoOfControls(QWidget* root, const QStringList& objectNames);

}  // namespace ui
