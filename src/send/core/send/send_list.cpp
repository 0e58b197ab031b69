#include "send/send_list.h"

#include "renting/give_back_texts.h"

namespace sending {

SendRecord rentedRecord(const QString& phone, const QString& projectId, const QDateTime& now) {
    SendRecord r;
    r.phone = phone;
    r.projectId = projectId;
    r.state = kStateWaiting;
    r.rentedAt = now;
    return r;
}

QString stateText(SendState state) {
    switch (state) {
        case SendState::Waiting:
            return QStringLiteral("取结果中");
        case SendState::Submitted:
            return QStringLiteral("已提交");
        case SendState::TimedOut:
            return QStringLiteral("超时");
        case SendState::ReleaseFailed:
            return QStringLiteral("释放失败");
        case SendState::Succeeded:
            return QStringLiteral("成功");
        case SendState::Failed:
            return QStringLiteral("失败");
    }
    return {};
}

SendState finalState(const QString& resultState) {
    return resultState.contains(QStringLiteral("失败")) ? SendState::Failed : SendState::Succeeded;
}

bool SendRecord::finished() const {
    // A row whose give-back failed counts as finished too: its number is not asked about any more.
    return state == SendState::Succeeded || state == SendState::Failed || state == SendState::ReleaseFailed ||
           sendStatus.contains(QStringLiteral("已停止获取原因"));
}

void numberRow(SendRecord& record, int ordinal) {
    record.serial = QString::number(ordinal);
}

bool holdsSameRental(const SendRecord& now, const SendRecord& givenBack) {
    return now.phone == givenBack.phone;
}

void markGiveBackFailed(SendRecord& record, const QString& why) {
    record.failedWhileWaiting = waitsToSend(record);
    record.state = kStateReleaseFailed;
    record.giveBackFailure = why;
    record.ticked = false;
}

bool waitsToSend(const SendRecord& record) {
    return record.state == kStateWaiting || (record.state == kStateReleaseFailed && record.failedWhileWaiting);
}

renting::ListedForGiveBack listedForGiveBack(const std::vector<SendRecord>& rows) {
    renting::ListedForGiveBack out;
    out.waits = renting::ListedForGiveBack::Waits::ToSend;
    for (const SendRecord& r : rows) {
        if (r.state == kStateSubmitted) continue;
        ++out.listed;
        if (waitsToSend(r)) ++out.waiting;
    }
    return out;
}

QString stateCell(const SendRecord& record) {
    return record.state == kStateReleaseFailed ? renting::giveBackFailedText(record.giveBackFailure)
                                               : stateText(record.state);
}

}  // namespace sending
