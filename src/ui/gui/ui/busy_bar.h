#pragma once

class QProgressBar;

namespace ui {

// The short busy flash of a progress bar: shown at 60, at 120 after 100 ms, hidden after 200 ms (waits
// through the clock). It returns at once; the bar changes on the event loop.
void flashBusyBar(QProgressBar* bar);

}  // namespace ui
