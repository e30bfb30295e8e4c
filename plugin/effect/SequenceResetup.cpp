// Sequence re-set-up: live data stays; flat data from a saved project becomes a new plug and application.
#include "plugin/effect/SequenceResetup.h"

#include "app/OrvalisApp.h"
#include "plugin/effect/CommandContext.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/HostHandles.h"
#include "plugin/effect/KinemoraPlug.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/SequenceData.h"

#include <memory>

using namespace hostsdk;

namespace {

bool askRenderEngineQuietly(const CommandContext& context) {
    try {
        const auto& app = acquireSuite<AppSuiteV6>(context.inData, kAppSuite, kAppSuiteVersion);
        int32_t engine = 0;
        return app.isRenderEngine != nullptr && app.isRenderEngine(&engine) == 0 && engine != 0;
    } catch (...) {
        return false;
    }
}

// Whether the live record names a plug that this very handle owns: then the data is live already.
bool isOwnLiveData(HostHandle handle, const unsigned char* bytes, size_t size) {
    if (!hasTag(bytes, size, kLiveTag) || size < kLiveRecordSize) return false;
    const LivePlugRegistry::Entry entry = LivePlugRegistry::instance().find(liveRecordAddress(bytes));
    return entry.plug != nullptr && entry.owner == handle;
}

// The plug another handle owns, when the live record is a copy of that handle's (a copied instance).
OrvalisPlug* ownerOfCopiedLiveData(HostHandle handle, const unsigned char* bytes, size_t size) {
    if (!hasTag(bytes, size, kLiveTag) || size < kLiveRecordSize) return nullptr;
    const LivePlugRegistry::Entry entry = LivePlugRegistry::instance().find(liveRecordAddress(bytes));
    return entry.plug != nullptr && entry.owner != handle ? entry.plug : nullptr;
}

// The fresh plug reads the owner's project as a flat copy: 0, or the read's error.
int readOwnersProject(OrvalisPlug& fresh, OrvalisPlug& owner, const HostCallData* inData) {
    OrvalisApp::setInstance(owner.plugApp());
    HostHandle flat = owner.flattenToHandle();
    OrvalisApp::setInstance(nullptr);
    if (flat == nullptr) return kErrOutOfMemory;
    const int result = fresh.readFlatProject(flat, nullptr, static_cast<int64_t>(hostHandleSize(inData, flat)));
    disposeHostHandle(inData, flat);
    return result;
}

} // namespace

int sequenceResetup(const CommandContext& context) {
    HostCallData* inData = context.inData;
    HostHandle old = inData->sequenceData;
    const MovableMemory memory = hostMovableMemory(inData);
    auto* bytes = static_cast<unsigned char*>(old != nullptr ? memory.lock(memory.owner, old) : nullptr);
    const size_t size = bytes != nullptr ? hostHandleSize(inData, old) : 0;
    if (bytes != nullptr && isOwnLiveData(old, bytes, size)) {
        memory.unlock(memory.owner, old);
        return 0;
    }
    auto releaseOld = [&] {
        if (bytes != nullptr) memory.unlock(memory.owner, old);
        if (old != nullptr) disposeHostHandle(inData, old);
    };
    std::unique_ptr<OrvalisPlug> plug(newInstancePlug(1));
    plug->setPluginId(pluginIdFromGlobalData(inData));
    effectLibraryState().isRenderEngine = askRenderEngineQuietly(context);
    OrvalisPlug* fresh = plug.get();
    HostHandle live = newLiveSequenceData(inData, fresh);
    if (live == nullptr) {
        if (bytes != nullptr) memory.unlock(memory.owner, old);
        return kErrOutOfMemory;
    }
    plug.release();
    context.outData->sequenceData = live;
    int result = 0;
    if (hasTag(bytes, size, kFlatTag) && size >= kFlatHeaderSize) {
        // Flat data is read only when its header describes this handle whole, so nothing past it is read.
        const int64_t length = flatLength(bytes);
        if (fresh->canReadFlatProject(bytes, length, inData) == 0 || fresh->readFlatProject(old, bytes, length) != 0) {
            releaseOld();
            inData->sequenceData = live;
            return kErrInterruptCancel;
        }
    } else if (OrvalisPlug* owner = ownerOfCopiedLiveData(old, bytes, size)) {
        if (readOwnersProject(*fresh, *owner, inData) != 0) {
            releaseOld();
            inData->sequenceData = live;
            return kErrInterruptCancel;
        }
    } else {
        // No project here: no data, an unknown tag, or a live record of no plug of ours.
        if (fresh->canReadFlatProject(bytes, -1, inData) != 0) result = fresh->createApp(false, false);
    }
    releaseOld();
    inData->sequenceData = live;
    OrvalisApp::setInstance(nullptr);
    OrvalisPlug* bound = bindPlugForCommand(context);
    if (bound != nullptr) {
        bound->onSequenceResetup();
        unbindPlug(bound, context);
    }
    return result;
}
