// ovHandleLocker: keeps a resource or a movable global-memory block locked for a scope.
#include "toolkit/ovHandleLocker.h"

#include "platform/sys/GlobalMemory.h"
#include "platform/win/WinResources.h"

// Pairs each lock with one unlock: a non-null pointer_ marks the lock as held, so repeated lock()
// or unlock() calls change nothing.
ovHandleLocker::ovHandleLocker(HGLOBAL handle, bool isResource) : handle_(handle), isResource_(isResource) {
    lock();
}

ovHandleLocker::~ovHandleLocker() {
    unlock();
}

void ovHandleLocker::reset() {
    handle_ = nullptr;
    pointer_ = nullptr;
    isResource_ = false;
}

void* ovHandleLocker::lock() {
    if (handle_ != nullptr && pointer_ == nullptr) pointer_ = isResource_ ? LockResource(handle_) : GlobalLock(handle_);
    return pointer_;
}

void ovHandleLocker::unlock() {
    // GlobalLock counts its locks, so the null test keeps a second call from releasing another
    // holder's lock.
    if (pointer_ != nullptr && !isResource_) GlobalUnlock(handle_);
    pointer_ = nullptr;
}
