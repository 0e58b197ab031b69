#pragma once

#include <QProgressBar>

#include "app/main_window.h"
#include "docking/docking_pages.h"
#include "docking/docking_wire.h"
#include "finance/record_pages.h"
#include "finance/record_wire.h"

namespace testsupport {

// The main window at rest: no busy bar in its flash, no record list still filling in batches. What a
// test waits for after the workflows have ended, before it reads the lists.
inline bool windowAtRest(const app::MainWindow& w) {
    for (const QProgressBar* bar : w.findChildren<QProgressBar*>())
        if (!bar->isHidden()) return false;
    return !w.publicDockings->records->filling() && !w.myDockings->records->filling() &&
           !w.smsRecords->records->filling() && !w.referralRecords->records->filling() &&
           !w.withdrawals->records->filling() && !w.recharges->records->filling();
}

}  // namespace testsupport
