#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "kernel/tasks.h"
#include "net/http_request.h"
#include "renting/rent_intents.h"
#include "renting/rent_request.h"

namespace renting {

// Said instead of renting nothing when the count box is empty or holds 0.
inline const QString kRentCountMissing = QStringLiteral("请输入取号数量");

// A rent request that got no answer (a time-out, a cut reply) may still have rented a number the platform
// charged for: the run ends there, and the user is told when it was sent and for which project, so the
// number can be found in the records and given back.
QString rentUnansweredText(const QString& project, const QDateTime& sentAt);
kernel::Work<void> tellRentUnanswered(QString project, QDateTime sentAt);
// A rent request that never left the machine (no name, no connection, a proxy's refusal) rented nothing:
// the run ends there, and the user is told why, not that an answer was lost.
QString rentNotSentText(const QString& project, const QString& reason);
// A rent answer that came whole, and the key of its intent.
struct RentAnswer {
    QString text;
    IntentKey intentKey;
};
// Sends one rent request, never cut by a stop, once its intent (panel and project; the time is taken
// here) is written down in the ledger: the answer, or nothing when it was lost (the user has been told then, the
// intent is resolved as unanswered, and the run ends; a run stopped meanwhile tells nobody and leaves the
// intent open for the next login), or when it never left the machine (resolved as not sent, told unless
// the run was stopped, and the run ends). Nothing either when a spending guard held it back (the user has been
// told, or asked whether to rent on despite the misses in a row and said no). For an order a program
// made (`intent.report`), nobody is asked or told: the report hears why nothing came. The caller resolves
// an answer with `rentResolved`.
kernel::Work<std::optional<RentAnswer>> sendRent(Ledger ledger, kernel::Work<net::TextAnswer> request,
                                                 RentIntent intent);
// The answer of an intent: the number it brought, or none. A number is resolved on the GUI thread right
// after its row was listed, so the journal holds the rental before the intent says it was rented.
void rentResolved(const IntentKey& intentKey, const QString& number = {});

}  // namespace renting
