#include "ui/window_accessibility.h"

#include <QAccessibleWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace ui {

namespace {

QAccessibleInterface* plainWindowInterface(const QString& className, QObject* object) {
    // Asked first with the most derived class: answer for a window class of the client's own built directly
    // on QWidget (every one lives in a namespace of its folder). Qt's own classes of that kind (a menu, a
    // tool tip, a combo's pop-up) sit in no namespace and keep the interfaces Qt gives them, or a menu would
    // be read as an empty window.
    if (!className.contains(QLatin1String("::"))) return nullptr;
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

void exposePopupMenu(QMenu* menu, QWidget* inside) {
    if (!menu || !inside) return;
    // The name a screen reader gives the open pop-up.
    if (menu->windowTitle().isEmpty()) menu->setWindowTitle(QString(menu->title()).remove(QLatin1Char('&')));
    auto* window = qobject_cast<QMainWindow*>(inside->window());
    QMenuBar* bar = window ? window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!bar || bar->actions().contains(menu->menuAction())) return;
    bar->addAction(menu->menuAction());
    menu->menuAction()->setVisible(false);
}

}  // namespace ui
