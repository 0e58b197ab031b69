#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "scripting/bus_names.h"
#include "scripting/rental_status.h"
#include "scripting/script_order.h"

namespace scripting {

// A listed number as the renting side knows it: its channel and the key of its row there.
struct RentalRef {
    int channel = 1;
    quint64 key = 0;
    friend bool operator==(const RentalRef&, const RentalRef&) = default;
};
inline size_t qHash(const RentalRef& r, size_t seed = 0) {
    return ::qHash(r.key, seed) ^ static_cast<size_t>(r.channel);
}

// What a script may see of a listed number. The code and the SMS go only to a caller of WaitForCode.
struct RentalView {
    RentalRef ref;
    QString number;
    QString project;
    RentalStatus status = RentalStatus::Waiting;
    QString code;
    QString sms;
};

// How a Rent ended: the numbers it listed, or why it rented none.
struct RentOutcome {
    QList<RentalRef> rented;
    std::optional<ScriptError> error;
    QString message;  // what the client's window would have shown
};

// The renting the interface drives: the panels of the signed-in account, whose renting runs, lists,
// journal and guards a script's order goes through as a click's does. GUI thread.
class RentingBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Rents through the renting run of the order's channel; `done` runs once on the GUI thread when the
    // run has ended (at once when it cannot start).
    virtual void rent(const ScriptOrder& order, std::function<void(RentOutcome)> done) = 0;
    // Every number listed in the receive channels now, in channel and list order.
    virtual QList<RentalView> rentals() const = 0;
    virtual std::optional<RentalView> rental(const RentalRef& ref) const = 0;
    virtual QString balance() const = 0;
    // Gives the number back as the list's menu does (without its question); the outcome shows in its
    // status. False when it is no longer listed.
    virtual bool giveBack(const RentalRef& ref, bool blacklist) = 0;

Q_SIGNALS:
    void rentalAdded(const scripting::RentalRef& ref);
    // Its status, code or number changed.
    void rentalChanged(const scripting::RentalRef& ref);
    // It left its list, with this last status.
    void rentalEnded(const scripting::RentalRef& ref, scripting::RentalStatus status);
};

}  // namespace scripting
