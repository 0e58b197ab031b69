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
// charged for: the run ends there, and the user is told when it was sent, for which project, and how to
// check and give back such a number (typed into "指定号码", the platform answers "号码已在使用中" for a
// number it holds for the user, and the client offers to give it back). The user answers "已核对" (the
// intent is resolved as told) or "稍后核对" (it stays open, and the next login tells of it again).
QString rentUnansweredText(const QString& project, const QDateTime& sentAt);
inline const QString kCheckedLostRent = QStringLiteral("已核对");
inline const QString kCheckLostRentLater = QStringLiteral("稍后核对");
// True when the user has checked (or will right away), false for later.
kernel::Work<bool> tellRentUnanswered(QString project, QDateTime sentAt);

// The platform's answer to a typed number it already holds for the user.
inline const QString kNumberInUse = QStringLiteral("号码已在使用中");
// A refusal of a typed number that reads "号码已在使用中" (once every "0|" is taken out) offers to give that
// number back by `giveBack` and shows its answer; any other refusal is shown as the platform sent it. Every
// panel's typed number reads its refusal here.
kernel::Work<void> showTypedNumberRefusal(QString reply, kernel::Work<net::TextAnswer> giveBack);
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
