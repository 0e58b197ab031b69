#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

namespace ui {

// The one open window of kind `Window`, if any.
template <typename Window>
QPointer<Window>& openWindowOf() {
    static QPointer<Window> open;
    return open;
}

// Opens `Window` modally with its behaviour `Behaviour` (a child of the window, made from the window and
// `args`) and returns when the window is closed. One window of a kind at a time: while one is open, a
// second call raises it and returns at once.
template <typename Window, typename Behaviour, typename... Args>
void openModal(QWidget* parent, Args&&... args) {
    QPointer<Window>& open = openWindowOf<Window>();
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    Window window(parent);
    open = &window;
    new Behaviour(&window, std::forward<Args>(args)...);
    window.exec();
}

}  // namespace ui
