#include "ui/control_group.h"

#include <QApplication>

#include "kernel/gui_thread.h"

namespace ui {

namespace {
const char* const kHolds = "lanqueControlHolds";
// Where the keyboard went when its control was disabled under it (compared, never followed).
const char* const kFocusMovedTo = "lanqueFocusMovedTo";

// A control disabled while it has the keyboard loses it to the next one; it takes it back when it comes
// back, unless the user has moved on meanwhile.
void enableKeepingFocus(QWidget* w, bool enabled) {
    if (!enabled) {
        const bool hadFocus = w->hasFocus();
        w->setEnabled(false);
        if (hadFocus)
            w->setProperty(kFocusMovedTo,
                           QVariant::fromValue(reinterpret_cast<quintptr>(QApplication::focusWidget())));
        return;
    }
    w->setEnabled(true);
    const QVariant movedTo = w->property(kFocusMovedTo);
    if (!movedTo.isValid()) return;
    w->setProperty(kFocusMovedTo, QVariant());
    if (movedTo.value<quintptr>() == reinterpret_cast<quintptr>(QApplication::focusWidget()))
        w->setFocus(Qt::OtherFocusReason);
}

void addHolds(QWidget* root, const QStringList& objectNames, int change) {
    Q_ASSERT(kernel::onGuiThread());
    if (!root) return;
    for (const QString& name : objectNames) {
        QWidget* w = root->findChild<QWidget*>(name);
        if (!w) continue;
        const int holds = qMax(0, w->property(kHolds).toInt() + change);
        w->setProperty(kHolds, holds);
        if (w->testAttribute(Qt::WA_Disabled) == (holds == 0)) enableKeepingFocus(w, holds == 0);
    }
}
}  // namespace

void setControlsEnabled(QWidget* root, const QStringList& objectNames, bool enabled) {
    Q_ASSERT(kernel::onGuiThread());
    if (!root) return;
    for (const QString& name : objectNames) {
        auto* w = root->findChild<QWidget*>(name);
        if (w && w->testAttribute(Qt::WA_Disabled) == enabled) enableKeepingFocus(w, enabled);
    }
}

void holdControls(QWidget* root, const QStringList& objectNames) {
    addHolds(root, objectNames, 1);
}

void letGoOfControls(QWidget* root, const QStringList& objectNames) {
    addHolds(root, objectNames, -1);
}

void runWithControlsDisabled(kernel::Tasks& tasks, QWidget* root, const QStringList& objectNames,
                             kernel::Work<void> work, std::function<void()> done) {
    holdControls(root, objectNames);
    tasks.start(std::move(work), [guard = QPointer<QWidget>(root), objectNames, done = std::move(done)] {
        if (guard && done) done();
        letGoOfControls(guard, objectNames);
    });
}

}  // namespace ui
