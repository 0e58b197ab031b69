#pragma once

#include <QList>
#include <QString>
#include <mutex>

namespace renting {

// How a renting run that a program ordered (a script through the session bus, not a person at the panel)
// went: the rows it listed and, when it stopped short, why, in the words a message box would have used.
// Such a run asks nobody and shows no box; its caller hears it all from here. Any thread.
class OrderReport {
public:
    enum class End {
        Done,      // the run rented what it was asked, or was stopped
        Refused,   // the platform answered without a number
        HeldBack,  // a spending guard kept the request from going out
        NoAnswer,  // a rent request got no whole answer (its number may still be charged)
    };

    // A row the run listed, by its key (GUI thread, as the row is added).
    void listed(quint64 key) {
        std::lock_guard lock(mutex_);
        rows_.append(key);
    }
    // Why the run ended; the first reason counts.
    void ended(End end, const QString& text) {
        std::lock_guard lock(mutex_);
        if (end_ != End::Done) return;
        end_ = end;
        text_ = text;
    }
    QList<quint64> rows() const {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    End end() const {
        std::lock_guard lock(mutex_);
        return end_;
    }
    QString text() const {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    QList<quint64> rows_;
    End end_ = End::Done;
    QString text_;
};

}  // namespace renting
