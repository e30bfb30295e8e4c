// HostHandles: the host's handle callbacks as the effect's movable memory.
#include "plugin/effect/HostHandles.h"

using hostsdk::HostCallData;
using hostsdk::HostHandle;

namespace {

// Routes movable-memory operations and scoped handle locks to the callbacks the host supplies with
// a call. Each path reaches the table through callbacksOf, which gives null for null call data,
// and tests the callback it needs, so a missing one ends in null, zero, false or no action. The
// block functions recover the call data from the opaque owner pointer, so that data must outlive
// the MovableMemory or HostHandleLock made from it.
const hostsdk::HostUtilityCallbacks* callbacksOf(const HostCallData* inData) {
    return inData != nullptr ? inData->utils : nullptr;
}

const HostCallData* callDataOf(void* owner) {
    return static_cast<const HostCallData*>(owner);
}

void* createBlock(void* owner, size_t bytes) {
    return newHostHandle(callDataOf(owner), bytes);
}
void* lockBlock(void* owner, void* handle) {
    const HostCallData* inData = callDataOf(owner);
    const auto* utils = callbacksOf(inData);
    // The utils test also covers null call data, so effectRef below is read only from a valid
    // inData.
    if (utils == nullptr || utils->lockHandle == nullptr || handle == nullptr) return nullptr;
    return utils->lockHandle(inData->effectRef, static_cast<HostHandle>(handle));
}
void unlockBlock(void* owner, void* handle) {
    const HostCallData* inData = callDataOf(owner);
    const auto* utils = callbacksOf(inData);
    if (utils != nullptr && utils->unlockHandle != nullptr && handle != nullptr)
        utils->unlockHandle(inData->effectRef, static_cast<HostHandle>(handle));
}
void disposeBlock(void* owner, void* handle) {
    disposeHostHandle(callDataOf(owner), static_cast<HostHandle>(handle));
}
size_t sizeOfBlock(void* owner, void* handle) {
    return hostHandleSize(callDataOf(owner), static_cast<HostHandle>(handle));
}
bool resizeBlock(void* owner, void* handle, size_t bytes) {
    const HostCallData* inData = callDataOf(owner);
    const auto* utils = callbacksOf(inData);
    if (utils == nullptr || utils->resizeHandle == nullptr || handle == nullptr) return false;
    // The callback reports 0 for success, which becomes true here; any other result becomes false.
    return utils->resizeHandle(inData->effectRef, bytes, static_cast<HostHandle>(handle)) == 0;
}

} // namespace

MovableMemory hostMovableMemory(const HostCallData* inData) {
    // The const_cast only fits the pointer into the untyped owner field; callDataOf puts the const
    // back before the data is used.
    return MovableMemory{
        createBlock, lockBlock, unlockBlock, disposeBlock, sizeOfBlock, resizeBlock, const_cast<HostCallData*>(inData)};
}

HostHandle newHostHandle(const HostCallData* inData, size_t bytes) {
    const auto* utils = callbacksOf(inData);
    if (utils == nullptr || utils->newHandle == nullptr) return nullptr;
    return utils->newHandle(inData->effectRef, bytes);
}

void disposeHostHandle(const HostCallData* inData, HostHandle handle) {
    const auto* utils = callbacksOf(inData);
    if (utils != nullptr && utils->disposeHandle != nullptr && handle != nullptr)
        utils->disposeHandle(inData->effectRef, handle);
}

size_t hostHandleSize(const HostCallData* inData, HostHandle handle) {
    const auto* utils = callbacksOf(inData);
    if (utils == nullptr || utils->handleSize == nullptr || handle == nullptr) return 0;
    return static_cast<size_t>(utils->handleSize(inData->effectRef, handle));
}

HostHandleLock::HostHandleLock(const HostCallData* inData, HostHandle handle) : inData_(inData), handle_(handle) {
    const MovableMemory memory = hostMovableMemory(inData);
    bytes_ = static_cast<unsigned char*>(memory.lock(memory.owner, handle));
    // The size is asked for only after a successful lock, so null bytes come with size 0.
    size_ = bytes_ != nullptr ? hostHandleSize(inData, handle) : 0;
}

HostHandleLock::~HostHandleLock() {
    // A failed lock is not unlocked, which keeps the host's calls paired. The handle itself is not
    // disposed of here.
    if (bytes_ == nullptr) return;
    const MovableMemory memory = hostMovableMemory(inData_);
    memory.unlock(memory.owner, handle_);
}
