#include "ui/window_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

QAccessibleInterface* plainWindowInterface(const QString& className, QObject* object) {
    // Asked first with the most derived class: answer for a window class built directly on QWidget.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow()) return nullptr;
    const QMetaObject* type = widget->metaObject();
    if (className != QLatin1String(type->className()) || type->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void exposePlainWindowsAsWindows() {
    static const bool installed = [] {
        QAccessible::installFactory(plainWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace ui
