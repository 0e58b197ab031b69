#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "kernel/clock.h"
#include "kernel/tasks.h"
#include "renting/order_report.h"

// A rent request is written down before it is sent, and resolved by its answer: the platform may charge
// for a number whose answer never reaches the client, and the next login must be able to say so.
namespace renting {

// Which panel rents: the receive channels 1 to 3, and this for the send panel.
inline constexpr int kSendPanel = 0;

struct RentIntent {
    int panel = 1;
    QString project;
    QString projectName;
    QDateTime sentAt;
    // Whether a person started the order this request belongs to (a run, a typed number), not the
    // poller's rent-again; and when the order was made, which is when its intent value was made.
    bool byUser = true;
    QDateTime orderedAt = kernel::clock().now();
    // Set when a program made the order (a script through the session bus): nobody is asked or shown a
    // box, and how the request went is told here instead.
    std::shared_ptr<OrderReport> report = {};
};

enum class RentIntentOutcome {
    Rented,      // the answer carried a number, now listed
    Refused,     // the platform answered without a number
    Unanswered,  // no whole answer came; the user has been told
    NotSent,     // the request cannot have reached the platform; the user has been told
};

// Where intents go: the signed-in user's rental journal. Any thread.
class RentIntentLog {
public:
    virtual ~RentIntentLog() = default;
    // Writes `intent` under `key`, queued at once; the work resumes once it is stored (or could not be).
    virtual kernel::Work<void> record(const QString& key, const RentIntent& intent) = 0;
    virtual void resolve(const QString& key, RentIntentOutcome outcome, const QString& number) = 0;
};

}  // namespace renting
