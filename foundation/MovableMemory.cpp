// MovableMemory: the process's global-memory blocks behind the movable-memory operations.
#include "foundation/MovableMemory.h"

namespace {

HGLOBAL asGlobal(void* handle) {
    return static_cast<HGLOBAL>(handle);
}

void* createGlobal(void*, size_t bytes) {
    return GlobalAlloc(GMEM_MOVEABLE, bytes);
}
void* lockGlobal(void*, void* handle) {
    return GlobalLock(asGlobal(handle));
}
void unlockGlobal(void*, void* handle) {
    GlobalUnlock(asGlobal(handle));
}
void disposeGlobal(void*, void* handle) {
    GlobalFree(asGlobal(handle));
}
size_t sizeOfGlobal(void*, void* handle) {
    return GlobalSize(asGlobal(handle));
}
bool resizeGlobal(void*, void* handle, size_t bytes) {
    return GlobalReAlloc(asGlobal(handle), bytes, GMEM_MOVEABLE) != nullptr;
}

const MovableMemory kGlobalMemory{createGlobal, lockGlobal,   unlockGlobal, disposeGlobal,
                                  sizeOfGlobal, resizeGlobal, nullptr};

} // namespace

const MovableMemory& globalMemory() {
    return kGlobalMemory;
}
