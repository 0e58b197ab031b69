#include "receive/rental_list.h"

namespace receive {

quint64 RentalList::add(Rental rental) {
    const int at = count();
    rental.key = nextKey_++;
    rental.ordinal = at + 1;
    Q_EMIT aboutToInsert(at);
    {
        QMutexLocker lock(&mutex_);
        rows_.push_back(std::move(rental));
    }
    Q_EMIT inserted();
    return nextKey_ - 1;
}

bool RentalList::update(quint64 key, const std::function<void(Rental&)>& change) {
    const int row = rowOf(key);
    if (row < 0) return false;
    {
        QMutexLocker lock(&mutex_);
        change(rows_[static_cast<size_t>(row)]);
        rows_[static_cast<size_t>(row)].key = key;
    }
    Q_EMIT changed(row);
    return true;
}

bool RentalList::remove(quint64 key) {
    const int row = rowOf(key);
    if (row < 0) return false;
    Q_EMIT aboutToRemove(row);
    {
        QMutexLocker lock(&mutex_);
        rows_.erase(rows_.begin() + row);
    }
    Q_EMIT removed();
    return true;
}

void RentalList::clear() {
    if (rows_.empty()) return;
    Q_EMIT aboutToReset();
    {
        QMutexLocker lock(&mutex_);
        rows_.clear();
    }
    Q_EMIT wasReset();
}

int RentalList::count() const {
    return static_cast<int>(rows_.size());
}

int RentalList::rowOf(quint64 key) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key) return static_cast<int>(i);
    return -1;
}

QList<Rental> RentalList::snapshot() const {
    QMutexLocker lock(&mutex_);
    return QList<Rental>(rows_.begin(), rows_.end());
}

std::optional<Rental> RentalList::find(quint64 key) const {
    QMutexLocker lock(&mutex_);
    for (const Rental& r : rows_)
        if (r.key == key) return r;
    return std::nullopt;
}

}  // namespace receive
