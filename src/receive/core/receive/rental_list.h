#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "receive/rental.h"

namespace receive {

// The rented numbers of one channel, in list order, each found by its key. It lives on the GUI thread:
// every change happens there (workers post theirs with kernel::postTo) and is announced by a signal.
// Reading a copy (snapshot, find) is safe from any thread.
class RentalList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // GUI thread. `add` numbers the record (size + 1) and gives it a key, which it returns.
    quint64 add(Rental rental);
    // Changes the record with this key; false (and nothing happens) when it is gone.
    bool update(quint64 key, const std::function<void(Rental&)>& change);
    bool remove(quint64 key);
    void clear();
    // By position, for the views (GUI thread).
    int count() const;
    const Rental& at(int row) const { return rows_[static_cast<size_t>(row)]; }
    int rowOf(quint64 key) const;  // -1 when gone

    // Any thread.
    QList<Rental> snapshot() const;
    std::optional<Rental> find(quint64 key) const;

Q_SIGNALS:
    void aboutToInsert(int row);
    void inserted();
    void aboutToRemove(int row);
    void removed();
    void aboutToReset();
    void wasReset();
    void changed(int row);
    // A number of this list was given back (or blacklisted); `answered` is false when its request got
    // no answer, so the number may still be held. Emitted on the GUI thread, before the record is removed.
    void givenBack(const receive::Rental& rental, bool blacklisted, bool answered);

private:
    mutable QMutex mutex_;  // guards rows_ against readers on other threads; writers are on the GUI thread
    std::vector<Rental> rows_;
    quint64 nextKey_ = 1;
};

}  // namespace receive
