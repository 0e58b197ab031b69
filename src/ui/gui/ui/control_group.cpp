#include "ui/control_group.h"

#include "kernel/gui_thread.h"

namespace ui {

void setControlsEnabled(QWidget* root, const QStringList& objectNames, bool enabled) {
    Q_ASSERT(kernel::onGuiThread());
    if (!root) return;
    for (const QString& name : objectNames) {
        if (auto* w = root->findChild<QWidget*>(name)) w->setEnabled(enabled);
    }
}

namespace {
const char* const kHolds = "lanqueControlHolds";

void addHolds(QWidget* root, const QStringList& objectNames, int change) {
    Q_ASSERT(kernel::onGuiThread());
    if (!root) return;
    for (const QString& name : objectNames) {
        QWidget* w = root->findChild<QWidget*>(name);
        if (!w) continue;
        const int holds = qMax(0, w->property(kHolds).toInt() + change);
        w->setProperty(kHolds, holds);
        w->setEnabled(holds == 0);
    }
}
}  // namespace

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
