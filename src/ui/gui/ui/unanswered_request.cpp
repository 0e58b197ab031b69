#include "ui/unanswered_request.h"

#include "ui/message_box.h"

namespace ui {

bool mayHaveReachedPlatform(const net::TextAnswer& answer) {
    if (answer.answered) return false;
    switch (answer.failure) {
        case net::TransferFailure::HostUnknown:
        case net::TransferFailure::Refused:
        case net::TransferFailure::Unsupported:
            return false;
        default:
            return true;
    }
}

QString sendAgainQuestion(const UnansweredRequest& request) {
    return QStringLiteral(
               "上一次%1请求没有收到平台的回答，平台可能已经办理了它。\n"
               "再次提交可能会重复%1。请先在“%2”中查看。\n\n仍要再次提交吗？"
               "（选“否”不提交，并打开%2）")
        .arg(request.request, request.records);
}

QString unansweredReport(const UnansweredRequest& request, const QString& why) {
    return QStringLiteral(
               "%1\n\n这次%2没有收到平台的回答，平台可能已经办理了它。"
               "请先在“%3”中查看，确认没有办理再重新提交。\n\n现在打开%3吗？")
        .arg(why, request.request, request.records);
}

bool confirmSendingAgain(const UnansweredRequest& request, const std::function<void()>& showRecords) {
    if (showMessage(sendAgainQuestion(request), MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
        return true;
    if (showRecords) showRecords();
    return false;
}

bool reportUnanswered(const UnansweredRequest& request, const QString& why,
                      const std::function<void()>& showRecords) {
    if (showMessage(unansweredReport(request, why), MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    if (showRecords) showRecords();
    return true;
}

}  // namespace ui
