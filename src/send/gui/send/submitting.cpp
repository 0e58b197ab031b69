#include "send/submitting.h"

#include "net/http_request.h"
#include "send/send_controller.h"
#include "send/send_list.h"
#include "send/send_wire.h"
#include "ui/ask.h"
#include "ui/message_box.h"

namespace sending {
namespace {
constexpr int kSubmitPauseMs = 300;
constexpr int kSubmitTimeoutMs = 5000;

// The submits without an answer of one "确定发送": the rows' numbers and the last reason.
struct UnansweredSubmits {
    QStringList phones;
    QString why;
};

}  // namespace

kernel::Work<void> submitRun(kernel::PlatformAccess access, QPointer<SendController> self,
                             QPointer<SendList> list, QHash<quint64, QString> sendNumbers, QString content) {
    const auto position = std::make_shared<int>(0);                 // GUI thread only
    const auto unanswered = std::make_shared<UnansweredSubmits>();  // GUI thread only
    const auto next = [position](SendList& l) -> std::optional<SendRecord> {
        if (*position >= l.count()) return std::nullopt;
        return l.at((*position)++);
    };
    for (;;) {
        const std::optional<SendRecord> row = co_await kernel::onGui(list, next);
        if (!row) break;
        if (row->ticked && row->state == kStateWaiting && sendNumbers.contains(row->key)) {
            const net::TextAnswer answer = co_await net::getAnswer(
                submitUrl(access, row->projectId, sendNumbers.value(row->key), row->phone, content),
                kSubmitTimeoutMs);
            const bool doubt = ui::mayHaveReachedPlatform(answer);
            kernel::postTo(list, [key = row->key, answer, doubt, position, unanswered](SendList& l) {
                // A row the poller stopped meanwhile keeps its stop: its number is already given back.
                l.update(key, [&](SendRecord& r) {
                    if (r.state != kStateWaiting) return;
                    // The platform's text without its status field.
                    r.sendStatus = answer.answered ? ui::readReply(answer.text).text : net::answerForUser(answer);
                    r.submitUnanswered = doubt;
                    if (doubt) {
                        unanswered->phones.append(r.phone);
                        unanswered->why = r.sendStatus;
                    }
                    if (answer.answered && submitSucceeded(answer.text)) r.state = kStateSubmitted;
                });
                if (const int now = l.rowOf(key); now >= 0) *position = now + 1;
            });
        }
        co_await kernel::pause(kSubmitPauseMs);
    }
    const auto collect = [unanswered](SendList&) { return *unanswered; };
    const UnansweredSubmits doubts = co_await kernel::onGui(list, collect);
    if (doubts.phones.isEmpty()) co_return;
    const QString report = ui::unansweredReport(unansweredSubmit(doubts.phones), doubts.why);
    if (co_await ui::ask(report, ui::MsgIcon::Question, ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        co_return;
    const auto show = [phones = doubts.phones](SendController& c) { c.showRows(phones); };
    co_await kernel::onGui(self, show);
}

ui::UnansweredRequest unansweredSubmit(const QStringList& phones) {
    return {QStringLiteral("号码 %1 的发送短信").arg(phones.join(QStringLiteral("、"))),
            QStringLiteral("发送列表")};
}


QList<SendRecord> doubtfulRows(const SendList& list) {
    QList<SendRecord> out;
    for (const SendRecord& r : list.records())
        if (r.ticked && r.state == kStateWaiting && r.submitUnanswered) out.append(r);
    return out;
}

SubmitPlan planSubmit(const SendList& list, SendNumberChoice choice, const QStringList& projectItems,
                      const QString& directory) {
    SubmitPlan plan;
    for (const SendRecord& r : list.records()) {
        if (!r.ticked || r.state != kStateWaiting) continue;
        choice.ownNumbers =
            r.sendNumbers.isEmpty() ? sendNumbersOfProject(projectItems, directory, r.projectId) : r.sendNumbers;
        if (const std::optional<QString> number = sendNumberForRow(r.projectId, choice))
            plan.numbers.insert(r.key, *number);
        else
            plan.untold << noSendNumberText(r.phone, r.projectId);
    }
    return plan;
}

}  // namespace sending
