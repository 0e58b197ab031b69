#include "scripting/rental_status.h"

namespace scripting {

RentalStatus statusOf(const receive::Rental& rental) {
    switch (rental.state) {
        case receive::RentalState::Reading: return RentalStatus::Waiting;
        case receive::RentalState::Arrived:
        case receive::RentalState::ReuseFailed: return RentalStatus::CodeArrived;
        case receive::RentalState::Stopped: return RentalStatus::GivenBack;
        case receive::RentalState::ReleaseFailed: return RentalStatus::GiveBackFailed;
    }
    return RentalStatus::Waiting;
}

RentalStatus endedStatus(bool blacklisted) {
    return blacklisted ? RentalStatus::Blacklisted : RentalStatus::GivenBack;
}

bool isFinal(RentalStatus status) {
    return status == RentalStatus::GivenBack || status == RentalStatus::Blacklisted ||
           status == RentalStatus::GiveBackFailed;
}

}  // namespace scripting
