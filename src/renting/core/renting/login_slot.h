#pragma once

#include <memory>
#include <mutex>

namespace renting {

// What the composition root hands the renting engine at login (the intent log, the spending guard):
// one value for the whole process, read by the workflows on any thread.
template <typename T>
class LoginSlot {
public:
    void set(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    // Clears the slot when it still holds `value`, as the window that set it goes: the window of the
    // next login may have set its own already.
    void drop(const T* value) {
        std::lock_guard lock(mutex_);
        if (value_.get() == value) value_.reset();
    }
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace renting
