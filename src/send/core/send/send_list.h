#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "send/send_record.h"

namespace sending {

// The rows of the send list. Lives on the GUI thread; work that ran elsewhere names its row by key, and
// a row removed meanwhile is skipped.
class SendList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int count() const { return static_cast<int>(rows_.size()); }
    const SendRecord& at(int row) const { return rows_[static_cast<size_t>(row)]; }
    const std::vector<SendRecord>& records() const { return rows_; }
    int indexOf(quint64 key) const;  // -1 when the row is gone
    const SendRecord* find(quint64 key) const;

    // Adds a row at the end, numbered with its index + 1; returns its key.
    quint64 append(SendRecord record);
    // Changes the row with this key; false when it is gone.
    bool update(quint64 key, const std::function<void(SendRecord&)>& change);
    bool remove(quint64 key);

Q_SIGNALS:
    void aboutToInsert(int row);
    void inserted(int row);
    void aboutToRemove(int row);
    void removed(int row);
    void changed(int row);
    // A row's number was given back (or blacklisted); `answered` is false when its request got no
    // answer, so the number may still be held. Emitted before the row is removed.
    void givenBack(const sending::SendRecord& record, bool blacklisted, bool answered);

private:
    std::vector<SendRecord> rows_;
    quint64 nextKey_ = 1;
};

}  // namespace sending
