#include "ui/busy_bar.h"

#include <QProgressBar>
#include <QTimer>

#include "kernel/clock.h"

namespace ui {

void flashBusyBar(QProgressBar* bar) {
    if (!bar) return;
    bar->setVisible(true);
    bar->setValue(60);
    QTimer::singleShot(kernel::clock().realMs(100), bar, [bar] { bar->setValue(120); });
    QTimer::singleShot(kernel::clock().realMs(200), bar, [bar] { bar->setVisible(false); });
}

}  // namespace ui
