#include "renting/renting_notices.h"

#include <boost/asio/this_coro.hpp>

#include "kernel/clock.h"
#include "kernel/date_time_text.h"
#include "renting/give_back_texts.h"
#include "ui/ask.h"

namespace renting {

QString rentUnansweredText(const QString& project, const QDateTime& sentAt) {
    return QStringLiteral(
               "取号请求未收到平台应答（%1，项目：%2）。\r\n"
               "平台可能已经分配并扣费了一个客户端未能得知的号码，取号已停止。\r\n%3\r\n"
               "选“稍后核对”时，下次登录会再次提醒。")
        .arg(kernel::dateTimeText(sentAt), project, kLostRentHowToCheck);
}

QString rentNotSentText(const QString& project, const QString& reason) {
    return QStringLiteral("取号请求未能发出：%1（项目：%2）。\r\n平台没有收到这次取号，没有分配号码；取号已停止。")
        .arg(reason, project);
}

kernel::Work<bool> tellRentUnanswered(QString project, QDateTime sentAt) {
    ui::ShownMessage question;
    question.text = rentUnansweredText(project, sentAt);
    question.icon = ui::MsgIcon::Warning;
    question.buttons = ui::MsgButtons::YesNo;
    question.yesText = kCheckedLostRent;
    question.noText = kCheckLostRentLater;
    co_return co_await ui::ask(question) == ui::MsgAnswer::Yes;
}

kernel::Work<void> showTypedNumberRefusal(QString reply, kernel::Work<net::TextAnswer> giveBack) {
    if (QString(reply).remove(QStringLiteral("0|")) != kNumberInUse) {
        co_await ui::askReply(reply);
        co_return;
    }
    const QString text = kNumberInUse + QStringLiteral(" >> \r\n") + kNumberInUse + QStringLiteral(" >> \r\n") +
                         QStringLiteral("确定=释放当前号码 | 取消=忽略");
    if (co_await ui::ask(text, ui::MsgIcon::None, ui::MsgButtons::OkCancel, kNumberInUse) != ui::MsgAnswer::Ok)
        co_return;
    const net::TextAnswer answer = co_await std::move(giveBack);
    co_await ui::askReply(net::answerForUser(answer));
}

namespace {
// Renting that the misses in a row stopped goes on only when the user says so; false when they do not.
kernel::Work<bool> goOnDespiteMisses(std::shared_ptr<SpendingGuard> guard, RentIntent intent) {
    // A program's order asks nobody: the guard refuses it as it refuses the poller's rent-again.
    if (!guard || intent.report) co_return true;
    const SpendingVerdict verdict = guard->judge({intent.orderedAt, intent.byUser, false}, kernel::clock().now());
    if (verdict.kind != SpendingVerdict::Kind::Ask) co_return true;
    if (co_await ui::ask(verdict.text, ui::MsgIcon::Question, ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        co_return false;
    guard->goOnDespiteMisses(kernel::clock().now());
    co_return true;
}
}  // namespace

kernel::Work<std::optional<RentAnswer>> sendRent(Ledger ledger, kernel::Work<net::TextAnswer> request,
                                                 RentIntent intent) {
    const bool goOn = co_await goOnDespiteMisses(ledger.guard, intent);
    if (!goOn) co_return std::nullopt;
    intent.sentAt = kernel::clock().now();
    const IntentKey key = co_await writeRentIntent(ledger, intent);
    const RentRequestResult result = co_await requestRent(ledger, intent, std::move(request));
    if (!result.sent()) {
        // Held back by a spending guard, which has told the user: the run ends as after a refusal.
        resolveRentIntent(key, RentIntentOutcome::Refused);
        co_return std::nullopt;
    }
    const net::TextAnswer& answer = result.answer;
    const QString project = intent.projectName.isEmpty() ? intent.project : intent.projectName;
    if (rentNeverSent(answer)) {
        resolveRentIntent(key, RentIntentOutcome::NotSent);
        const boost::asio::cancellation_state stopped = co_await boost::asio::this_coro::cancellation_state;
        if (intent.report)
            intent.report->ended(OrderReport::End::NoAnswer, rentNotSentText(project, net::noAnswerReason(answer)));
        else if (stopped.cancelled() == boost::asio::cancellation_type::none)
            co_await ui::ask(rentNotSentText(project, net::noAnswerReason(answer)), ui::MsgIcon::Warning);
        co_return std::nullopt;
    }
    if (rentAnswerLost(answer)) {
        // A run stopped meanwhile (a stop click, closing) asks nobody: once closing has begun nobody may
        // be there to answer. The intent stays open, and the next login tells of it.
        const boost::asio::cancellation_state stopped = co_await boost::asio::this_coro::cancellation_state;
        if (stopped.cancelled() != boost::asio::cancellation_type::none) co_return std::nullopt;
        if (intent.report) {
            resolveRentIntent(key, RentIntentOutcome::Unanswered);
            intent.report->ended(OrderReport::End::NoAnswer, rentUnansweredText(project, intent.sentAt));
        } else if (co_await tellRentUnanswered(project, intent.sentAt)) {
            // Resolved as told only once the user has checked; else it stays open for the next login.
            resolveRentIntent(key, RentIntentOutcome::Unanswered);
        }
        co_return std::nullopt;
    }
    co_return RentAnswer{answer.text, key};
}

void rentResolved(const IntentKey& intentKey, const QString& number) {
    resolveRentIntent(intentKey, number.isEmpty() ? RentIntentOutcome::Refused : RentIntentOutcome::Rented,
                      number);
}

}  // namespace renting
