#pragma once

class QWidget;

namespace ui {

// From the call on, a window that would open larger than its screen's free area opens at that area's
// size, inside it (a large font makes every window larger), with room for a title bar of
// kTitleBarRoom while the window manager has not told its frame yet. A window without a parent that
// nothing has placed yet opens centred on that area. Idempotent; needs the application.
void keepWindowsOnScreen();
inline constexpr int kTitleBarRoom = 32;

// Puts what `window` holds into a scroll area, so the window can be smaller than its contents (a large
// font on a small screen) and what does not fit scrolls. Call once its layout is complete.
void scrollWhenTaller(QWidget* window);

}  // namespace ui
