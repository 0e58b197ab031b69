#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "kernel/platform_access.h"
#include "kernel/tasks.h"
#include "renting/ledger.h"
#include "send/send_wire.h"

namespace sending {
class SendPanel;
}  // namespace sending

namespace sending {

class SendList;

// Renting: `count` attempts 1000 ms apart; rented rows are handed to the list as they come.
// `sendNumbers`: the project's send numbers, kept on each rented row. Every take is written down and
// guarded in `ledger`.
kernel::Work<void> takeNumbersRun(kernel::PlatformAccess access, renting::Ledger ledger, TakeRequest request, int count,
                                  QPointer<SendList> list, QStringList sendNumbers);

// Gives every row back first, then rents the typed number.
kernel::Work<void> takeGivenNumberRun(kernel::PlatformAccess access, renting::Ledger ledger, QPointer<SendList> list,
                                      QPointer<sending::SendPanel> panel, QString typed, TakeRequest request,
                                      QStringList sendNumbers);

}  // namespace sending
