/*
 * Fills a MovableMemory table with functions over the host's memory suite. Each call that needs
 * the suite acquires it afresh and releases it before returning, so no suite is held between
 * calls. Failures the host reports come back as null or 0, and null handles are ignored.
 */
#include "plugin/importer/ImporterMemory.h"

#include "plugin/importer/ImporterHost.h"

namespace {

using Memory = HostSuite<hostsdk::MemorySuiteV1>;

// HostSuite cannot be copied; the returned temporary is built directly in the caller's object.
Memory memorySuite() {
    return Memory(hostsdk::kMemorySuite, hostsdk::kMemorySuiteVersion);
}

void* create(void*, size_t bytes) {
    Memory memory = memorySuite();
    void* handle = nullptr;
    if (memory->newHandle(importerHost().pluginId, kImporterHandleName, bytes, 0, &handle) != 0) return nullptr;
    return handle;
}

void* lock(void*, void* handle) {
    if (handle == nullptr) return nullptr;
    Memory memory = memorySuite();
    void* bytes = nullptr;
    return memory->lockHandle(handle, &bytes) == 0 ? bytes : nullptr;
}

void unlock(void*, void* handle) {
    // The temporary suite lives to the end of the full expression, so it is released after the
    // handle call.
    if (handle != nullptr) memorySuite()->unlockHandle(handle);
}

void dispose(void*, void* handle) {
    if (handle != nullptr) memorySuite()->freeHandle(handle);
}

size_t size(void*, void* handle) {
    if (handle == nullptr) return 0;
    uint64_t bytes = 0;
    return memorySuite()->handleSize(handle, &bytes) == 0 ? static_cast<size_t>(bytes) : 0;
}

// The host's handles do not change size in place.
bool resize(void*, void*, size_t) {
    return false;
}

} // namespace

const MovableMemory& importerHostMemory() {
    static const MovableMemory memory{create, lock, unlock, dispose, size, resize, nullptr};
    return memory;
}
