// EntryGate: one host call at a time; nested calls of the same thread pass.
#include "plugin/effect/EntryGate.h"

EntryGate& EntryGate::instance() {
    static EntryGate gate;
    return gate;
}

bool EntryGate::enter() {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::thread::id self = std::this_thread::get_id();
    if (depth_ > 0 && owner_ == self) {
        ++depth_;
        return true;
    }
    freed_.wait(lock, [this] { return depth_ == 0 || holds_ > 0; });
    if (depth_ > 0) return false;
    owner_ = self;
    depth_ = 1;
    return true;
}

void EntryGate::leave() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (--depth_ == 0) {
        owner_ = std::thread::id();
        freed_.notify_all();
    }
}

void EntryGate::holdInterface() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++holds_;
    // The callers waiting now are turned away rather than kept waiting on the user.
    freed_.notify_all();
}

void EntryGate::releaseInterface() {
    std::lock_guard<std::mutex> lock(mutex_);
    --holds_;
}
