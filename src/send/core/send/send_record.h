#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "renting/give_back_texts.h"

#include "renting/spending_guard.h"

namespace sending {

// The states of a send row; the column "状态" shows stateText.
enum class SendState {
    Waiting,    // "取结果中": rented, waiting for its submit
    Submitted,  // "已提交"
    TimedOut,   // "超时": the ten-minute limit stopped it and its number was given back
    // "释放失败": a give-back that got no answer; the number may still be rented, and the next
    // release-all or closing tries again.
    ReleaseFailed,
    Succeeded,  // "成功": the platform's final result
    Failed,     // "失败"
};
QString stateText(SendState state);
// The state of a final result as the result reply names it ("成功" or "失败").
SendState finalState(const QString& resultState);

inline constexpr SendState kStateWaiting = SendState::Waiting;
inline constexpr SendState kStateSubmitted = SendState::Submitted;
inline constexpr SendState kStateTimedOut = SendState::TimedOut;
inline constexpr SendState kStateReleaseFailed = SendState::ReleaseFailed;
inline const QString kStopText = QStringLiteral("已停止获取原因：10分钟内未取到发送结果");

// One rented number of the send list. The key is stable for the row's life, so work that comes back
// after a wait finds its row again, or learns that it is gone.
struct SendRecord {
    quint64 key = 0;
    QString serial;      // "序号": the row's index + 1 when it was added
    QString phone;       // "手机号码"
    QString projectId;   // the project it was rented for; every later request about it uses this id
    SendState state = SendState::Waiting;  // "状态"
    QString result;      // "短信内容": the platform's result text
    QDateTime rentedAt;  // when it was rented (hidden column)
    QString sendStatus;  // "发送状态": the submit answer, later the result time or the stop text
    bool ticked = false;
    // Its last submit got no answer although it may have reached the platform: the SMS may be on its way,
    // so the next "确定发送" asks before submitting it again.
    bool submitUnanswered = false;
    QString journalKey;  // the rental's entry in the rental journal; "" until it is recorded
    QString giveBackFailure;  // "释放失败": why its give-back got no answer ("连接超时，服务器未应答", …)
    bool failedWhileWaiting = false;  // "释放失败": it still waited for its submit when it was given back
    QStringList sendNumbers;  // its project's send numbers when it was rented; empty when not known

    // A row whose outcome is known: a result arrived or the time limit stopped it.
    bool finished() const;
    // Only a row waiting for its submit may be ticked.
    bool tickable() const { return state == kStateWaiting; }
};

// What the one row list and the one give-back settling need of a send row: its "序号", whether it still holds
// the number given back, and how a give-back without an answer marks it.
void numberRow(SendRecord& record, int ordinal);
bool holdsSameRental(const SendRecord& now, const SendRecord& givenBack);
void markGiveBackFailed(SendRecord& record, const QString& why);

// A paid number whose text was not sent yet: waiting for its submit, or kept after a give-back without an
// answer that was made while it waited.
bool waitsToSend(const SendRecord& record);
// What release-all or blacklist-all would give back of these rows (all but the submitted ones), and how
// many of them wait to send their text.
renting::ListedForGiveBack listedForGiveBack(const std::vector<SendRecord>& rows);
// The "状态" cell: the state's text; a row kept after a give-back without an answer says why.
QString stateCell(const SendRecord& record);

// A freshly rented number: "取结果中", not ticked, rented now for this project.
SendRecord rentedRecord(const QString& phone, const QString& projectId, const QDateTime& now);

// A send row is never a miss of the receive guards: it waits for no SMS.
inline renting::GuardedRental guardedRental(const SendRecord&) {
    return {QString(), false, false};
}

}  // namespace sending
