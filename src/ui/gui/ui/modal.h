#pragma once

#include <utility>

class QWidget;

namespace ui {

// Opens `Window` modally with its behaviour `Behaviour` (a child of the window, made from the window and
// `args`) and returns when the window is closed.
template <typename Window, typename Behaviour, typename... Args>
void openModal(QWidget* parent, Args&&... args) {
    Window window(parent);
    new Behaviour(&window, std::forward<Args>(args)...);
    window.exec();
}

}  // namespace ui
