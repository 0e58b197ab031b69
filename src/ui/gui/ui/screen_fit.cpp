#include "ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace ui {
namespace {

void fitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // The frame's own width and height (title bar, borders) come on top of the window's size.
    const QSize frame = (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, kTitleBarRoom));
    const QSize most = (free.size() - frame).expandedTo(window->minimumSize());
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most));
    QRect placed = window->frameGeometry();
    // A main window nothing has placed yet (neither the code nor the user) opens in the middle of the
    // free area, not wherever the window system puts it first (on a small screen: against its lower
    // edge). A window with a parent opens over it, as the toolkit places it.
    const bool unplaced = !window->parentWidget() && !window->testAttribute(Qt::WA_Moved);
    if (unplaced) {
        placed.setSize(window->size() + frame);
        placed.moveCenter(free.center());
    }
    if (unplaced || !free.contains(placed)) {
        placed.moveRight(std::min(placed.right(), free.right()));
        placed.moveBottom(std::min(placed.bottom(), free.bottom()));
        placed.moveLeft(std::max(placed.left(), free.left()));
        placed.moveTop(std::max(placed.top(), free.top()));
        window->move(placed.topLeft());
    }
}

class OnScreen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) fitOnScreen(w);
        }
        return false;
    }
};

}  // namespace

void keepWindowsOnScreen() {
    static QObject* filter = nullptr;
    if (filter || !qApp) return;
    filter = new OnScreen(qApp);
    qApp->installEventFilter(filter);
}

void scrollWhenTaller(QWidget* window) {
    QLayout* layout = window->layout();
    if (!layout) return;
    auto* content = new QWidget;
    content->setObjectName(window->objectName() + QStringLiteral("_内容"));
    content->setLayout(layout);  // the layout moves, and the controls it arranges with it
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(window->objectName() + QStringLiteral("_滚动区"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

}  // namespace ui
