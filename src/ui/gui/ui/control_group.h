#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "kernel/tasks.h"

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

// Holds the named controls of `root` while `work` runs as a workflow of `tasks`. When it ends, however it
// ended, `done` runs on the GUI thread (only while `root` lives), then the controls are let go of.
void runWithControlsDisabled(kernel::Tasks& tasks, QWidget* root, const QStringList& objectNames,
                             kernel::Work<void> work, std::function<void()> done = {});

namespace detail {
template <typename T>
kernel::Work<void> keepResult(kernel::Work<T> work, std::shared_ptr<std::optional<T>> result) {
    *result = co_await std::move(work);
}
}  // namespace detail

// The same for a workflow with a result: `done(root, result)` runs only when the workflow delivered one
// and `root` still lives.
template <typename Root, typename Result, typename Done>
    requires(!std::is_void_v<Result>)
void runWithControlsDisabled(kernel::Tasks& tasks, Root* root, const QStringList& objectNames,
                             kernel::Work<Result> work, Done done) {
    auto result = std::make_shared<std::optional<Result>>();
    runWithControlsDisabled(tasks, root, objectNames, detail::keepResult(std::move(work), result),
                            [guard = QPointer<Root>(root), result, done = std::move(done)] {
                                if (guard && *result) done(guard.data(), **result);
                            });
}

}  // namespace ui
