#pragma once

#include "platform/win/WinTypes.h"

// Keeps a resource or a movable global-memory block locked for a scope: locks at construction, unlocks (global
// memory only; resources need no unlocking) when it goes or is told to.
class ovHandleLocker {
public:
    ovHandleLocker(HGLOBAL handle, bool isResource);
    virtual ~ovHandleLocker();
    ovHandleLocker(const ovHandleLocker&) = delete;
    ovHandleLocker& operator=(const ovHandleLocker&) = delete;

    // Forgets the handle and the pointer without unlocking.
    virtual void reset();
    virtual void* lock();
    virtual void unlock();

    void* pointer() const { return pointer_; }

private:
    HGLOBAL handle_ = nullptr;
    void* pointer_ = nullptr;
    bool isResource_ = false;
};
