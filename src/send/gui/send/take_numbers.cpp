#include "send/take_numbers.h"

#include <QLineEdit>

#include "kernel/clock.h"
#include "net/gbk.h"
#include "net/http_request.h"
#include "net/text_routines.h"
#include "renting/renting_notices.h"
#include "send/send_give_back.h"
#include "send/send_list.h"
#include "ui/ask.h"
#include "send/send_panel.h"

namespace sending {
namespace {
constexpr int kTakePauseMs = 1000;
constexpr int kGivenNumberMinBytes = 7;

// Reads one take answer: a number becomes a row, and the intent is resolved by it, or as refused.
TakeReply takeAnswer(const QPointer<SendList>& list, const renting::RentAnswer& answer,
                     const TakeRequest& request, const QStringList& sendNumbers) {
    const TakeReply reply = readTakeReply(answer.text);
    if (!reply.ok) {
        renting::rentResolved(answer.intentKey);
        return reply;
    }
    SendRecord record = rentedRecord(reply.phone, request.projectId, kernel::clock().now());
    record.sendNumbers = sendNumbers;
    kernel::postTo(list, [record, key = answer.intentKey](SendList& l) {
        l.add(record);
        renting::rentResolved(key, record.phone);
    });
    return reply;
}

renting::RentIntent takeIntent(const TakeRequest& request) {
    return {renting::kSendPanel, request.projectId, {}, {}};
}
}  // namespace

kernel::Work<void> takeNumbersRun(kernel::PlatformAccess access, renting::Ledger ledger, TakeRequest request, int count,
                                  QPointer<SendList> list, QStringList sendNumbers) {
    const QString url = takeUrl(access, request);
    if (!isProjectId(request.projectId) || url.isEmpty()) co_return;
    // Named, never a temporary inside the co_await expression (see kernel::onGui).
    const renting::RentIntent intent = takeIntent(request);
    for (int i = 0; i < count; ++i) {
        const std::optional<renting::RentAnswer> answer =
            co_await renting::sendRent(ledger, net::getAnswer(url), intent);
        if (!answer) co_return;
        const QString& body = answer->text;
        const TakeReply reply = takeAnswer(list, *answer, request, sendNumbers);
        if (!reply.ok && reply.refused) {
            co_await ui::askReply(body);
            if (stopsTaking(body)) co_return;
        }
        co_await kernel::pause(kTakePauseMs);
    }
}

kernel::Work<void> takeGivenNumberRun(kernel::PlatformAccess access, renting::Ledger ledger, QPointer<SendList> list,
                                      QPointer<sending::SendPanel> panel, QString typed, TakeRequest request,
                                      QStringList sendNumbers) {
    co_await giveBackAllRun(access, list, renting::GiveBack::Release);
    co_await kernel::onGui(panel, [](sending::SendPanel& p) { p.content->clear(); });
    // A number set into the box that would add a pair to the request is as wrong as a short one.
    const QString url = takeUrl(access, request, typed);
    if (net::gbkLength(net::removeSpaces(typed)) < kGivenNumberMinBytes || url.isEmpty()) {
        co_await ui::ask(QStringLiteral("指定手机号码错误"), ui::MsgIcon::Question);
        co_return;
    }
    if (!isProjectId(request.projectId)) co_return;
    const renting::RentIntent intent = takeIntent(request);
    const std::optional<renting::RentAnswer> answer = co_await renting::sendRent(ledger, net::getAnswer(url), intent);
    if (!answer) co_return;
    const TakeReply reply = takeAnswer(list, *answer, request, sendNumbers);
    if (reply.ok || !reply.refused) co_return;
    co_await renting::showTypedNumberRefusal(
        answer->text, net::getAnswer(releaseUrl(access, request.projectId, typed)));
}


}  // namespace sending
