// OrvalisPlug: the project written into and read from the host's sequence data.
#include "plugin/effect/OrvalisPlug.h"

#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "foundation/MemCmdIO.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/HostHandles.h"
#include "plugin/effect/SequenceData.h"

#include <cstring>

namespace {

// The first handle's size; the stream doubles its growth from there.
constexpr size_t kFirstFlatHandleSize = 50000;

// The call data comes from the library's shared state, not from context_, which the sequence data
// swap and the layer checkouts use.
hostsdk::HostCallData* callData() {
    return effectLibraryState().currentCallData;
}

} // namespace

// Writes through a temporary host handle, copies the result to the heap and disposes the handle,
// so the caller owns plain memory. A null result comes with length 0.
std::unique_ptr<unsigned char[]> OrvalisPlug::serializeProject(size_t& length) {
    length = 0;
    if (!app_) return nullptr;
    const hostsdk::HostCallData* inData = callData();
    hostsdk::HostHandle handle = newHostHandle(inData, kFirstFlatHandleSize);
    if (handle == nullptr) return nullptr;
    VellSceneManager& scenes = app_->sceneManager();
    const MovableMemory memory = hostMovableMemory(inData);
    {
        // The stream lives only in this block, so it is gone before the handle is measured and
        // locked below.
        MemCmdIO io(&scenes, memory);
        io.setOutputHandle(handle, static_cast<int>(kFlatHeaderSize));
        int result = 0;
        if (storesProject()) result = scenes.writeToStream(io, {.wholeManager = true, .finish = false});
        // The extra data follows the project, or stands alone when no project is stored. The
        // output is finished only after both writes have returned 0.
        if (result == 0 && writeExtraData(io) == 0) io.finishOutput();
    }
    const size_t size = hostHandleSize(inData, handle);
    std::unique_ptr<unsigned char[]> bytes;
    if (size > 0) {
        // The lock's scope ends before the handle is disposed, and the bytes are copied out while
        // it holds.
        HostHandleLock lock(inData, handle);
        if (lock.bytes() != nullptr) {
            bytes = std::make_unique<unsigned char[]>(size);
            std::memcpy(bytes.get(), lock.bytes(), size);
            length = size;
        }
    }
    disposeHostHandle(inData, handle);
    if (storesProject()) scenes.savePrefs();
    return bytes;
}

hostsdk::HostHandle OrvalisPlug::flattenToHandle() {
    beforeFlatten();
    clearStateFlag(1);
    size_t length = 0;
    std::unique_ptr<unsigned char[]> bytes = serializeProject(length);
    hostsdk::HostHandle handle = nullptr;
    // The header's length is 32 bits wide; a project that does not fit is not flattened.
    if (bytes && length >= kFlatHeaderSize && length <= UINT32_MAX) {
        const hostsdk::HostCallData* inData = callData();
        // The handle gets exactly the flat length, because canReadFlatProject later compares the
        // given length with the handle's size.
        handle = newHostHandle(inData, length);
        HostHandleLock lock(inData, handle);
        if (lock.bytes() != nullptr && lock.size() >= length) {
            std::memcpy(lock.bytes(), bytes.get(), length);
            // The header goes in after the copy, which would otherwise overwrite it with the bytes
            // serializeProject left for it.
            writeFlatHeader(lock.bytes(), static_cast<uint32_t>(length));
        } else if (handle != nullptr) {
            disposeHostHandle(inData, handle);
            handle = nullptr;
        }
    }
    afterFlatten();
    return handle;
}

int OrvalisPlug::canReadFlatProject(const unsigned char* bytes, int64_t length, const hostsdk::HostCallData* inData) {
    // No data at all: a new application is made, with nothing to read.
    if (length < 0) return -1;
    // Flat data comes from saved projects: the header must describe the handle it arrived in exactly.
    const size_t handleSize = inData != nullptr ? hostHandleSize(inData, inData->sequenceData) : 0;
    // A length of 5000 for a handle of 5008 bytes is refused before the contents are looked at.
    // Without call data the size counts as 0.
    if (length != static_cast<int64_t>(handleSize)) return 0;
    return isWholeFlatProject(bytes, handleSize) ? -1 : 0;
}

int OrvalisPlug::readFlatProject(hostsdk::HostHandle flat, const unsigned char*, int64_t) {
    if (createApp(false, false) != 0) return hostsdk::kErrInternalStructDamaged;
    VellSceneManager& scenes = app_->sceneManager();
    // createApp has already opened a default scene, which is closed before the stored project is
    // read.
    scenes.closeScene(true, true);
    const MovableMemory memory = hostMovableMemory(callData());
    MemCmdIO io(app_.get(), memory);
    // Reading starts behind the header, at the offset where serializeProject began writing.
    io.setInputHandle(flat, static_cast<int>(kFlatHeaderSize));
    if (storesProject()) {
        const int result =
            scenes.readFromBlock(nullptr, 0, &io, {.refreshAll = false, .relink = false, .runAfterRead = true});
        // On a read error the new application stays in place, but the render settings and the
        // extra data are not taken over.
        if (result != 0) return result;
    }
    // createApp adopted the default scene's settings; this second call takes those of the project
    // just read.
    adoptProjectRenderSettings();
    afterProjectRead(io);
    return 0;
}
