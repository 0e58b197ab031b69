#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs `then` once on the GUI thread right after `window` has been painted for the first time, so work
// that the window's first paint does not need (a bus registration, a listener) does not delay it; after
// kFirstPaintWaitMs it runs anyway, for a window that is not painted by then (mapped minimised). Nothing
// runs once the window is gone.
void afterFirstPaint(QWidget* window, std::function<void()> then);
inline constexpr int kFirstPaintWaitMs = 500;

}  // namespace ui
