#pragma once

#include <cstddef>

#include "foundation/MovableMemory.h"
#include "platform/hostsdk/HostTypes.h"

// The host's handle callbacks of one call as movable memory, so the memory classes (GlobalBlock, MemCmdIO)
// take their blocks from the host. The owner is the call data.
MovableMemory hostMovableMemory(const hostsdk::HostCallData* inData);

// A new host handle of that size, or null when the host has no handle callbacks or refuses.
hostsdk::HostHandle newHostHandle(const hostsdk::HostCallData* inData, size_t bytes);
void disposeHostHandle(const hostsdk::HostCallData* inData, hostsdk::HostHandle handle);
size_t hostHandleSize(const hostsdk::HostCallData* inData, hostsdk::HostHandle handle);

// A host handle locked for the scope; bytes() is null when the handle is null or cannot be locked.
class HostHandleLock {
public:
    HostHandleLock(const hostsdk::HostCallData* inData, hostsdk::HostHandle handle);
    ~HostHandleLock();
    HostHandleLock(const HostHandleLock&) = delete;
    HostHandleLock& operator=(const HostHandleLock&) = delete;

    unsigned char* bytes() const { return bytes_; }
    size_t size() const { return size_; }

private:
    const hostsdk::HostCallData* inData_;
    hostsdk::HostHandle handle_;
    unsigned char* bytes_ = nullptr;
    size_t size_ = 0;
};
