#pragma once

namespace ui {

// Exposes top-level windows built on a plain QWidget to assistive technology as windows named by their
// title (Qt reports them as a client area otherwise). Idempotent; call before such a window is shown.
void exposePlainWindowsAsWindows();

}  // namespace ui
