#pragma once

#include <QProgressBar>

#include "docking/docking_wire.h"
#include "finance/record_wire.h"
#include "ui/docking_pages.h"
#include "ui/main_window.h"
#include "ui/record_pages.h"

namespace testsupport {

// The main window at rest: no busy bar in its flash, no record list still filling in batches. What a
// test waits for after the workflows have ended, before it reads the lists.
inline bool windowAtRest(const ui::MainWindow& w) {
    for (const QProgressBar* bar : w.findChildren<QProgressBar*>())
        if (!bar->isHidden()) return false;
    return !w.publicDockings->records->filling() && !w.myDockings->records->filling() &&
           !w.smsRecords->records->filling() && !w.referralRecords->records->filling() &&
           !w.withdrawals->records->filling() && !w.recharges->records->filling();
}

}  // namespace testsupport
