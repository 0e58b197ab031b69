#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "kernel/tasks.h"
#include "net/http_request.h"

namespace receive {

// Said instead of renting nothing when the count box is empty or holds 0.
inline const QString kRentCountMissing = QStringLiteral("请输入取号数量");

// A rent request that got no answer (a time-out, a cut reply) may still have rented a number the platform
// charged for: the run ends there, and the user is told when it was sent and for which project, so the
// number can be found in the records and given back.
// A rent answer that did not come whole: none at all, or one cut short (its number may be cut too).
inline bool rentAnswerLost(const net::TextAnswer& answer) {
    return !answer.answered || answer.failure != net::TransferFailure::None;
}
QString rentUnansweredText(const QString& project, const QDateTime& sentAt);
kernel::Work<void> tellRentUnanswered(QString project, QDateTime sentAt);
// Sends one rent request of `project`, never cut by a stop: the answer's text, or nothing when the answer
// was lost (the user has been told then, and the run ends).
kernel::Work<std::optional<QString>> sendRent(kernel::Work<net::TextAnswer> request, QString project);

}  // namespace receive
