#include "net/blocking.h"
#include "receive/acquisition.h"

#include "net/endpoints.h"

#include "kernel/clock.h"
#include "kernel/gui_thread.h"
#include "kernel/tasks.h"
#include "kernel/waiting.h"
#include "net/http_request.h"
#include "receive/loop_mode.h"
#include "receive/number_row.h"
#include "receive/rent_run.h"
#include "ui/message_box.h"

namespace receive {
namespace {
const QString kRentPath = net::endpoint(net::Api::Rent).path;
const QString kInUse = QStringLiteral("号码已在使用中");

void addRented(const ReceiveChannel& channel, const RentReply& reply, const QString& projectId) {
    kernel::postTo(channel.rentals, [rental = newRental(reply, projectId, kernel::clock().now())](
                                        RentalList& list) { list.add(rental); });
}

void offerReleaseOfNumberInUse(const ReceiveChannel& channel, const RentOrder& order) {
    const QString text = kInUse + QStringLiteral(" >> \r\n") + kInUse + QStringLiteral(" >> \r\n") +
                         QStringLiteral("确定=释放当前号码 | 取消=忽略");
    if (ui::showMessage(text, ui::MsgIcon::None, ui::MsgButtons::OkCancel, kInUse) != ui::MsgAnswer::Ok)
        return;
    const net::TextAnswer answer =
        channel.transport(channel.giveBackUrl(GiveBack::Release, order.projectId, order.specifiedNumber));
    ui::showMessage(net::answerForUser(answer), ui::MsgIcon::Question);
}
}  // namespace

void acquireNumbers(const ReceiveChannel& channel, const RentOrder& order, const std::atomic<bool>& stop) {
    if (order.projectId.isEmpty()) return;
    releaseAllListed(channel, order.listed);
    const RentFilters filters = rentFilters(order.filters);
    const int count = qMin(order.count, kMaxRentCount);
    for (int attempt = 0; attempt < count && !stop; ++attempt) {
        const QString reply = net::blocking::getText(channel.access.url(
            order.rentAddress, kRentPath, rentParams(order.projectId, filters, receiveLoopMode())));
        const RentReply rent = parseRentReply(reply);
        if (rent.ok) {
            addRented(channel, rent, order.projectId);
        } else if (rent.refused) {
            // The user reads the refusal; the run does not go on behind the message by itself.
            ui::showMessage(reply);
            return;
        }
        if (!pauseUnlessStopped(1000, stop)) return;
    }
}

void acquireSpecifiedNumber(const ReceiveChannel& channel, const RentOrder& order) {
    if (order.projectId.isEmpty() || order.specifiedNumber.isEmpty()) return;
    releaseAllListed(channel, order.listed);
    const QString reply = net::blocking::getText(numberRequestUrl(channel.access, order.rentAddress, kRentPath,
                                                        order.projectId, order.specifiedNumber));
    const RentReply rent = parseRentReply(reply);
    if (rent.ok) {
        addRented(channel, rent, order.projectId);
        return;
    }
    if (!rent.refused) return;
    const QString message = QString(reply).remove(QStringLiteral("0|"));
    if (message != kInUse) {
        ui::showMessage(message, ui::MsgIcon::Question);
        return;
    }
    offerReleaseOfNumberInUse(channel, order);
}

}  // namespace receive
