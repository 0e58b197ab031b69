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

int SendList::indexOf(quint64 key) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key) return static_cast<int>(i);
    return -1;
}

const SendRecord* SendList::find(quint64 key) const {
    const int row = indexOf(key);
    return row < 0 ? nullptr : &rows_[static_cast<size_t>(row)];
}

quint64 SendList::append(SendRecord record) {
    const int row = count();
    record.key = nextKey_++;
    record.serial = QString::number(row + 1);
    Q_EMIT aboutToInsert(row);
    rows_.push_back(std::move(record));
    Q_EMIT inserted(row);
    return rows_.back().key;
}

bool SendList::update(quint64 key, const std::function<void(SendRecord&)>& change) {
    const int row = indexOf(key);
    if (row < 0) return false;
    change(rows_[static_cast<size_t>(row)]);
    Q_EMIT changed(row);
    return true;
}

bool SendList::remove(quint64 key) {
    const int row = indexOf(key);
    if (row < 0) return false;
    Q_EMIT aboutToRemove(row);
    rows_.erase(rows_.begin() + row);
    Q_EMIT removed(row);
    return true;
}

}  // namespace sending
