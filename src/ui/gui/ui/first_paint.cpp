#include "ui/first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "kernel/tasks.h"

namespace ui {
namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(kFirstPaintWaitMs, this, [this] { run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Posted: it runs once the paint has ended and the window is on screen.
        if (event->type() == QEvent::Paint && then_)
            kernel::postTo(QPointer<FirstPaintWatch>(this), [](FirstPaintWatch& w) { w.run(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void run() {
        if (!then_) return;
        const std::function<void()> then = std::exchange(then_, {});
        deleteLater();
        then();
    }

    std::function<void()> then_;
};

}  // namespace

void afterFirstPaint(QWidget* window, std::function<void()> then) {
    if (window) new FirstPaintWatch(window, std::move(then));
}

}  // namespace ui
