#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "renting/give_back.h"

namespace renting {

// What every row list announces, on the GUI thread, to its model and its listeners.
class RowListSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void aboutToInsert(int row);
    void inserted(int row);
    void aboutToRemove(int row);
    void removed(int row);
    void aboutToReset();
    void wasReset();
    void changed(int row);
};

// The rented numbers of one panel (receive rentals, send rows), in list order, each found by its key. It
// lives on the GUI thread: every change happens there (workers post theirs with kernel::postTo, naming the
// row by key, so a row removed meanwhile is skipped) and is announced by a signal. Reading a copy
// (snapshot, find) is safe from any thread.
//
// A record has `quint64 key` (set here, stable for the row's life) and a `numberRow(Record&, int)` found
// beside it that numbers a row as it is added (its list position + 1).
template <typename Record>
class RowList : public RowListSignals {
public:
    using RowListSignals::RowListSignals;
    using RecordType = Record;

    // GUI thread. Numbers the record, gives it its key and returns the key.
    quint64 add(Record record) {
        const int at = count();
        record.key = nextKey_++;
        numberRow(record, at + 1);
        Q_EMIT aboutToInsert(at);
        {
            std::lock_guard lock(mutex_);
            rows_.push_back(std::move(record));
        }
        Q_EMIT inserted(at);
        return nextKey_ - 1;
    }
    // Changes the record with this key; false (and nothing happens) when it is gone. The key stays.
    bool update(quint64 key, const std::function<void(Record&)>& change) {
        const int row = rowOf(key);
        if (row < 0) return false;
        {
            std::lock_guard lock(mutex_);
            change(rows_[static_cast<size_t>(row)]);
            rows_[static_cast<size_t>(row)].key = key;
        }
        Q_EMIT changed(row);
        return true;
    }
    bool remove(quint64 key) {
        const int row = rowOf(key);
        if (row < 0) return false;
        Q_EMIT aboutToRemove(row);
        {
            std::lock_guard lock(mutex_);
            rows_.erase(rows_.begin() + row);
        }
        Q_EMIT removed(row);
        return true;
    }
    void reset() {
        if (rows_.empty()) return;
        Q_EMIT aboutToReset();
        {
            std::lock_guard lock(mutex_);
            rows_.clear();
        }
        Q_EMIT wasReset();
    }

    // By position, for the views (GUI thread).
    int count() const { return static_cast<int>(rows_.size()); }
    const Record& at(int row) const { return rows_[static_cast<size_t>(row)]; }
    const std::vector<Record>& records() const { return rows_; }
    int rowOf(quint64 key) const {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].key == key) return static_cast<int>(i);
        return -1;
    }

    // Any thread.
    QList<Record> snapshot() const {
        std::lock_guard lock(mutex_);
        return QList<Record>(rows_.begin(), rows_.end());
    }
    std::optional<Record> find(quint64 key) const {
        std::lock_guard lock(mutex_);
        for (const Record& r : rows_)
            if (r.key == key) return r;
        return std::nullopt;
    }

private:
    mutable std::mutex
        mutex_;  // guards rows_ against readers on other threads; writers are on the GUI thread
    std::vector<Record> rows_;
    quint64 nextKey_ = 1;
};

// What a give-back does to its row, on every panel (GUI thread): an answer of any kind, or nothing to
// send, removes it; a request that got no answer keeps it, marked "释放失败" with the reason
// (`markGiveBackFailed`), for the next release-all or closing to try again. Only a row that still holds
// the rental given back (`holdsSameRental`) is touched: a number may have been rented onto it meanwhile.
// True when the row went.
template <typename Record>
bool settleGiveBack(RowList<Record>& list, const Record& givenBack, const GiveBackResult& result) {
    const std::optional<Record> now = list.find(givenBack.key);
    if (!now || !holdsSameRental(*now, givenBack)) return false;
    if (result.outcome != GiveBackOutcome::NoAnswer) return list.remove(givenBack.key);
    list.update(givenBack.key, [&result](Record& r) { markGiveBackFailed(r, result.failure); });
    return false;
}

}  // namespace renting
