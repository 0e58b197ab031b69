#pragma once

#include <QPointer>
#include <QString>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"

namespace sending {
class SendPanel;
}  // namespace sending

namespace sending {

class SendController;

// Beside these workflows, send_project_runs.cpp holds the controller's project side (favourites reload,
// search, the combo fill, the send numbers of the chosen project).

// The send favourites reload: the combo is emptied, then filled from the favourites request. `chosen` is
// the project item selected when the reload was asked for: it stays selected while it is still a
// favourite.
kernel::Work<void> reloadFavouritesRun(kernel::PlatformAccess access, QPointer<SendController> self,
                                       QPointer<sending::SendPanel> panel, QString chosen);
// A catalogue search by id or keyword; its send projects fill the combo.
kernel::Work<void> searchRun(kernel::PlatformAccess access, QString keyword, QPointer<SendController> self);

}  // namespace sending
