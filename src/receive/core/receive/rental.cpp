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
            return kStatusReuseFailed;
        case RentalState::ReleaseFailed:
            return kStatusReleaseFailed;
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
    rental.state = RentalState::ReleaseFailed;
    rental.giveBackFailure = why;
    rental.rentedAt = QDateTime();  // no longer watched
}

}  // namespace receive
