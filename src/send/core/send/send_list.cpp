#include "send/send_list.h"

namespace sending {

SendRecord rentedRecord(const QString& phone, const QString& projectId, const QDateTime& now) {
    SendRecord r;
    r.phone = phone;
    r.projectId = projectId;
    r.state = kStateWaiting;
    r.rentedAt = now;
    return r;
}

bool SendRecord::finished() const {
    return state.contains(QStringLiteral("成功")) || state.contains(QStringLiteral("失败")) ||
           sendStatus.contains(QStringLiteral("已停止获取原因"));
}

void numberRow(SendRecord& record, int ordinal) {
    record.serial = QString::number(ordinal);
}

bool holdsSameRental(const SendRecord& now, const SendRecord& givenBack) {
    return now.phone == givenBack.phone;
}

void markGiveBackFailed(SendRecord& record, const QString& why) {
    record.state = kStateReleaseFailed;
    record.giveBackFailure = why;
    record.ticked = false;
}

}  // namespace sending
