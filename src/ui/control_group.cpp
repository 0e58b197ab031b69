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

ControlGroupGuard::ControlGroupGuard(QWidget* root, QStringList objectNames)
    : root_(root), names_(std::move(objectNames)) {
    setControlsEnabled(root_, names_, false);
}

ControlGroupGuard::~ControlGroupGuard() {
    setControlsEnabled(root_, names_, true);
}

}  // namespace ui
