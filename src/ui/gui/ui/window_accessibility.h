#pragma once

class QMenu;
class QWidget;

namespace ui {

// Exposes top-level windows built on a plain QWidget to assistive technology as windows named by their
// title (Qt reports them as a client area otherwise). Idempotent; call before such a window is shown.
void exposePlainWindowsAsWindows();

// A pop-up menu is a window of its own, which assistive technology reaches only through the menu bar: one
// that is not in it (a list's row menu) gets a hidden entry there, so that while it is open a screen
// reader finds it, named by its title, with its items. `inside` is any widget of the window whose menu
// bar takes it; nothing happens when that window has none.
void exposePopupMenu(QMenu* menu, QWidget* inside);

}  // namespace ui
