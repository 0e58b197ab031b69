#include "receive/rental.h"

#include <QStringList>

#include "receive/rent_wire.h"

namespace receive {

QString Rental::statusText() const {
    switch (state) {
        case RentalState::Reading:
            return fetchCount > 0 ? QString::number(fetchCount) + QStringLiteral(":次读取中")
                                  : kStatusReading;
        case RentalState::Arrived:
            return kStatusArrived;
        case RentalState::Stopped:
            return kStatusStopped;
        case RentalState::ReuseFailed:
            return reuseFailure.isEmpty() ? kStatusReuseFailed : kStatusReuseFailed + QStringLiteral("，") + reuseFailure;
        case RentalState::ReleaseFailed:
            return renting::giveBackFailedText(giveBackFailure);
    }
    return {};
}

QString Rental::projectId() const {
    if (channel != 3) return projectRef;
    const QStringList parts = projectRef.split(QLatin1Char('-'));
    return parts.size() == 2 ? parts[0] : QString();
}

void numberRow(Rental& rental, int ordinal) {
    rental.ordinal = ordinal;
}

bool holdsSameRental(const Rental& now, const Rental& givenBack) {
    return now.number == givenBack.number && now.renewals == givenBack.renewals;
}

void markGiveBackFailed(Rental& rental, const QString& why) {
    rental.failedWhileWaiting = waitsForSms(rental);
    rental.state = RentalState::ReleaseFailed;
    rental.giveBackFailure = why;
    rental.rentedAt = QDateTime();  // no longer watched
}

bool waitsForSms(const Rental& r) {
    // A row kept after a give-back without an answer is still the paid number it was: one given back while
    // it waited is asked about again, as the first give-back asked.
    return (r.watched() && r.state == RentalState::Reading) ||
           (r.state == RentalState::ReleaseFailed && r.failedWhileWaiting);
}

renting::ListedForGiveBack listedForGiveBack(const QList<Rental>& rows) {
    renting::ListedForGiveBack out;
    out.listed = static_cast<int>(rows.size());
    for (const Rental& r : rows)
        if (waitsForSms(r)) ++out.waiting;
    return out;
}

}  // namespace receive
