// The plug of a host call found through its sequence data, bound for the call and unbound after it.
#include "app/OrvalisApp.h"
#include "plugin/effect/CommandContext.h"
#include "plugin/effect/EffectAlerts.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/HostHandles.h"
#include "plugin/effect/KinemoraPlug.h"
#include "plugin/effect/SequenceData.h"
#include "render/raster/RenderPoll.h"

#include <memory>

using namespace hostsdk;

namespace {

// A failed lock gives null bytes and size 0, and then there is nothing to unlock. After a
// successful one the caller owes an unlockData on the same handle.
void lockData(const HostCallData* inData, HostHandle handle, unsigned char** bytes, size_t* size) {
    const MovableMemory memory = hostMovableMemory(inData);
    *bytes = static_cast<unsigned char*>(memory.lock(memory.owner, handle));
    *size = *bytes != nullptr ? hostHandleSize(inData, handle) : 0;
}

void unlockData(const HostCallData* inData, HostHandle handle) {
    const MovableMemory memory = hostMovableMemory(inData);
    memory.unlock(memory.owner, handle);
}

// A copy of a live record (a copied instance): its own plug, read from the owner's flat project, takes the
// handle over. Null when the copy cannot be made.
OrvalisPlug* rebuildFromOwner(OrvalisPlug* owner, HostHandle copy, unsigned char* copyBytes) {
    // The owner's application is made current for the flattening and cleared straight after,
    // before the new plug is created.
    OrvalisApp::setInstance(owner->plugApp());
    HostHandle flat = owner->flattenToHandle();
    OrvalisApp::setInstance(nullptr);
    if (flat == nullptr) return nullptr;
    const HostCallData* inData = effectLibraryState().currentCallData;
    std::unique_ptr<OrvalisPlug> plug(newInstancePlug(owner->mode()));
    plug->setPluginId(owner->pluginId());
    const int result = plug->readFlatProject(flat, nullptr, static_cast<int64_t>(hostHandleSize(inData, flat)));
    // Disposed before the result is looked at, so the temporary handle goes whether or not the
    // project could be read.
    disposeHostHandle(inData, flat);
    OrvalisApp::setInstance(nullptr);
    // The unique_ptr destroys the half-made plug. The copy's record has not been touched yet, so
    // it still names the owner.
    if (result != 0) return nullptr;
    // Overwrites the owner's address in the copy. Together with the enrolment below, this lets the
    // next command find the new plug with a matching owner, and no second rebuild takes place.
    writeLiveRecord(copyBytes, plug.get());
    LivePlugRegistry::instance().enroll(plug.get(), copy);
    return plug.release();
}

// The address in the record is looked up and not dereferenced, since it may name a plug that is
// gone. Flat data fails the tag test and gives null as well.
OrvalisPlug* livePlugOf(HostHandle handle, unsigned char* bytes, size_t size) {
    if (!hasTag(bytes, size, kLiveTag) || size < kLiveRecordSize) return nullptr;
    const LivePlugRegistry::Entry entry = LivePlugRegistry::instance().find(liveRecordAddress(bytes));
    if (entry.plug == nullptr) return nullptr;
    if (entry.owner == handle) return entry.plug;
    return rebuildFromOwner(entry.plug, handle, bytes);
}

} // namespace

// On success the sequence data stays locked until unbindPlug, so each non-null result needs
// exactly one unbindPlug with the same context. On failure the lock is already released here and
// null is returned.
OrvalisPlug* bindPlugForCommand(const CommandContext& context) {
    HostCallData* inData = context.inData;
    HostHandle handle = inData != nullptr ? inData->sequenceData : nullptr;
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (handle != nullptr) lockData(inData, handle, &bytes, &size);
    OrvalisPlug* plug = bytes != nullptr ? livePlugOf(handle, bytes, size) : nullptr;
    if (plug == nullptr) {
        if (bytes != nullptr) unlockData(inData, handle);
        showEffectAlert("The Kinemora plug object of this effect is missing.");
        return nullptr;
    }
    // Pushed before the new context is set; unbindPlug makes the matching pop.
    plug->pushCommandContext();
    OrvalisApp::setInstance(plug->plugApp());
    plug->setCommandContext(context);
    return plug;
}

// Unlocks the handle found in the context, which must therefore still be the one
// bindPlugForCommand locked.
void unbindPlug(OrvalisPlug* plug, const CommandContext& context) {
    if (plug != nullptr) plug->popCommandContext();
    OrvalisApp::setInstance(nullptr);
    if (context.inData != nullptr && context.inData->sequenceData != nullptr)
        unlockData(context.inData, context.inData->sequenceData);
}

// The context is the HostCallData that renderCommand registered with the callback. A non-zero
// answer from either host function aborts the render with that code, and abortCheck is asked only
// when progress gave 0 or is absent.
void reportProgressToHost(void* context, int done, int total) {
    const auto* inData = static_cast<const HostCallData*>(context);
    if (inData == nullptr || inData->utils == nullptr) return;
    int result = inData->utils->progress != nullptr ? inData->utils->progress(inData->effectRef, done, total) : 0;
    if (result == 0 && inData->utils->abortCheck != nullptr) result = inData->utils->abortCheck(inData->effectRef);
    if (result != 0) setRenderAbort(true, result);
}
