#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// One host call at a time per loaded library. The thread inside may call in again (nested calls from a modal
// loop); another thread waits until the call ends, unless the interface is held (the set-up window or an
// alert is up), when it is turned away at once: its call may not wait for a user.
class EntryGate {
public:
    static EntryGate& instance();

    // True when the calling thread may run its call; false when it is turned away.
    bool enter();
    void leave();
    void holdInterface();
    void releaseInterface();

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::thread::id owner_;
    int depth_ = 0;
    int holds_ = 0;
};

// Holds the interface for its scope.
class InterfaceHold {
public:
    InterfaceHold() { EntryGate::instance().holdInterface(); }
    ~InterfaceHold() { EntryGate::instance().releaseInterface(); }
    InterfaceHold(const InterfaceHold&) = delete;
    InterfaceHold& operator=(const InterfaceHold&) = delete;
};
