#pragma once

#include <QString>
#include <functional>

#include "net/http_request.h"

// A request the platform may carry out (a recharge, a withdrawal, an SMS submit) whose answer did not
// arrive may have gone through all the same. The user is told so and offered the place to check, and is
// asked before it is sent again. The windows keep their own record of which requests are in doubt.
namespace ui {

struct UnansweredRequest {
    QString request;  // what was asked for, as the sentence names it: "提现", "号码 138… 的发送短信"
    QString records;  // where the outcome can be checked: "提现记录", "发送列表"
};

// True when a request got no answer although it may have reached the platform: it was sent, or the
// connection broke or timed out after it was made. A host that could not be found, a refused connection
// or an address the client cannot use never carried the request.
bool mayHaveReachedPlatform(const net::TextAnswer& answer);

// The question before such a request is sent again.
QString sendAgainQuestion(const UnansweredRequest& request);
// What the user is told when the request got no answer (`why`, net::answerForUser): it may have been
// carried out, look at the records first. Asks whether to open them now.
QString unansweredReport(const UnansweredRequest& request, const QString& why);

// Asks `sendAgainQuestion` (GUI thread). "是": true, send it. "否": false, and `showRecords` runs.
bool confirmSendingAgain(const UnansweredRequest& request, const std::function<void()>& showRecords);
// Shows `unansweredReport` (GUI thread); "是" runs `showRecords`. True when the user chose the records.
bool reportUnanswered(const UnansweredRequest& request, const QString& why,
                      const std::function<void()>& showRecords);

}  // namespace ui
