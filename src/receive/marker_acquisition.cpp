#include "receive/marker_acquisition.h"

#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "kernel/waiting.h"
#include "receive/marker_channel.h"
#include "ui/message_box.h"

namespace receive {
namespace {
// Reads one rent reply: a number becomes a record, a refusal is shown. False on a refusal.
bool takeRentReply(const ReceiveChannel& channel, const MarkerRentOrder& order, const QString& reply) {
    const MarkerRentReply rent = readMarkerRentReply(reply);
    if (!rent.success) {
        ui::showMessage(reply, ui::MsgIcon::Question);
        return false;
    }
    // "成功" without a number adds nothing and says nothing.
    if (rent.number.isEmpty()) return true;
    kernel::postTo(channel.rentals,
                   [rental = newMarkerRental(order.which, order.target, rent.number, kernel::clock().now())](
                       RentalList& list) { list.add(rental); });
    return true;
}
}  // namespace

void rentMarkerNumbers(const ReceiveChannel& channel, const MarkerRentOrder& order) {
    if (!order.target.ok || order.count < 1) return;
    releaseAllListed(channel, order.listed);
    const QString url =
        markerRentUrl(channel.access, order.which, order.target, order.filters, order.loopMode);
    for (int i = 0; i < order.count; ++i) {
        if (i > 0) kernel::delayPumping(kRentPauseMs);
        if (!takeRentReply(channel, order, markerGet(url, wireOf(order.which).rentTimeout))) return;
    }
}

void rentMarkerGivenNumber(const ReceiveChannel& channel, const MarkerRentOrder& order) {
    const QString problem = specifiedNumberProblem(order.givenNumber);
    if (!problem.isEmpty()) {
        ui::showMessage(problem);
        return;
    }
    if (!order.target.ok) return;
    releaseAllListed(channel, order.listed);
    const QString url = markerGivenNumberUrl(channel.access, order.which, order.target, order.givenNumber);
    takeRentReply(channel, order, markerGet(url, wireOf(order.which).givenNumberTimeout));
}

}  // namespace receive
