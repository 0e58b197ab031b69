#include "ui/window_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

QAccessibleInterface* plainWindowInterface(const QString& className, QObject* object) {
    // Asked first with the most derived class: answer for a window class of the client's own built directly
    // on QWidget. Qt's own classes of that kind (a menu, a tool tip, a combo's pop-up) keep the interfaces
    // Qt gives them, or a menu would be read as an empty window.
    if (!className.startsWith(QLatin1String("ui::"))) return nullptr;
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
