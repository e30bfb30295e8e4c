// The entry point's cases: each under its own handler, which turns a failure into the case's message and 4.
#include "plugin/effect/EffectCommands.h"

#include "app/OrvalisApp.h"
#include "foundation/LibraryInstaller.h"
#include "plugin/effect/AboutBox.h"
#include "plugin/effect/CommandContext.h"
#include "plugin/effect/CustomUI.h"
#include "plugin/effect/EffectAlerts.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/EffectResources.h"
#include "plugin/effect/EntryGate.h"
#include "plugin/effect/FreeImageLifetime.h"
#include "plugin/effect/HostHandles.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/KinemoraPlug.h"
#include "plugin/effect/ParamReaders.h"
#include "plugin/effect/RenderCommand.h"
#include "plugin/effect/SequenceData.h"
#include "plugin/effect/SequenceResetup.h"
#include "render/gl/TextureCacheGL.h"
#include "render/raster/RenderPoll.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovColor.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace hostsdk;

namespace {

const char* failureMessage(EffectCase which) {
    switch (which) {
    case EffectCase::About: return "Failure during About Dialog.";
    case EffectCase::GlobalSetup: return "Failure during Global Setup.";
    case EffectCase::GlobalSetdown: return "Failure during Global Setdown.";
    case EffectCase::ParamsSetup: return "Failure during Params Setup.";
    case EffectCase::SequenceSetup: return "Failure during Sequence Setup.";
    case EffectCase::SequenceResetup: return "Failure during Sequence Resetup.";
    case EffectCase::SequenceFlatten: return "Failure during Sequence Flatten.";
    case EffectCase::SequenceSetdown: return "Failure during Sequence Setdown.";
    case EffectCase::SmartPreRender: return "Failure during Smart Pre-Render.";
    case EffectCase::Render: return "Failure during Render.";
    case EffectCase::Event: return "Failure during Event Handling.";
    case EffectCase::ParamChanged: return "Failure during Param Changed.";
    default: return nullptr;
    }
}

// Binds for the scope and unbinds however the scope ends.
struct BoundPlug {
    const CommandContext& context;
    OrvalisPlug* plug;
    explicit BoundPlug(const CommandContext& c) : context(c), plug(bindPlugForCommand(c)) {}
    ~BoundPlug() {
        if (plug != nullptr) unbindPlug(plug, context);
    }
    // An unbound plug ends the case as a failure would.
    OrvalisPlug& required() const {
        if (plug == nullptr) throw std::runtime_error("no plug object");
        return *plug;
    }
};

int registerWithHost(const CommandContext& context) {
    int32_t id = -1;
    try {
        const auto& registry =
            acquireSuite<UtilitySuiteV10>(context.inData, kUtilitySuite, kUtilitySuiteRegistryVersion);
        const std::string name = std::string("Orvalis_") + productName();
        int32_t assigned = -1;
        if (registry.registerWithHost != nullptr && registry.registerWithHost(nullptr, name.c_str(), &assigned) == 0)
            id = assigned;
    } catch (...) {
        id = -1;
    }
    return id;
}

// The pictures of the layer maps and the scenes' image maps while the library is set up; a cache the program
// that loaded the library installed itself is left to it.
std::unique_ptr<TextureCacheGL>& ownedTextureCache() {
    static std::unique_ptr<TextureCacheGL> cache;
    return cache;
}

void installTextureCache() {
    if (MapTextureCache::installed() != nullptr) return;
    ownedTextureCache() = std::make_unique<TextureCacheGL>();
    MapTextureCache::install(ownedTextureCache().get());
}

void removeTextureCache() {
    if (!ownedTextureCache()) return;
    if (MapTextureCache::installed() == ownedTextureCache().get()) MapTextureCache::install(nullptr);
    ownedTextureCache().reset();
}

int globalSetup(const CommandContext& context) {
    HostCallData* inData = context.inData;
    const auto& windows = acquireSuite<UtilitySuiteV3>(inData, kUtilitySuite, kUtilitySuiteWindowVersion);
    // The host's window lives in the host's own window system; our alerts centre on the screen instead.
    void* hostWindow = nullptr;
    if (windows.getMainWindow != nullptr) windows.getMainWindow(&hostWindow);
    const int32_t id = registerWithHost(context);
    HostHandle global = newHostHandle(inData, sizeof(int32_t));
    if (global != nullptr) {
        HostHandleLock lock(inData, global);
        if (lock.bytes() != nullptr) std::memcpy(lock.bytes(), &id, sizeof id);
    }
    context.outData->globalData = global;
    inData->globalData = global;
    startFreeImage();
    char fileName[kPluginFileNameSize];
    pluginFileName(fileName, sizeof fileName);
    effectLibraryState().pluginFileNameText = fileName;
    createLibraryFolders(productName(), {});
    installTextureCache();
    registerEffectResources();
    return KinemoraPlug::buildParameterList(context);
}

int globalSetdown(const CommandContext& context) {
    HostCallData* inData = context.inData;
    disposeHostHandle(inData, inData->globalData);
    inData->globalData = nullptr;
    stopFreeImage();
    removeTextureCache();
    forgetCustomUIMouseTarget(nullptr);
    effectLibraryState().customUIImages.clear();
    return releaseGlobalResources(context);
}

bool askRenderEngine(const CommandContext& context) {
    try {
        const auto& app = acquireSuite<AppSuiteV6>(context.inData, kAppSuite, kAppSuiteVersion);
        int32_t engine = 0;
        return app.isRenderEngine != nullptr && app.isRenderEngine(&engine) == 0 && engine != 0;
    } catch (...) {
        return false;
    }
}

int sequenceSetup(const CommandContext& context) {
    HostCallData* inData = context.inData;
    EffectLibraryState& state = effectLibraryState();
    state.isRenderEngine = askRenderEngine(context);
    // A render engine has nobody to answer an alert.
    if (state.isRenderEngine) ovSetAlertsSuppressed(true);
    std::unique_ptr<OrvalisPlug> plug(newInstancePlug(1));
    if (plug->createApp(false, true) != 0) return kErrInterruptCancel;
    plug->setPluginId(pluginIdFromGlobalData(inData));
    HostHandle live = newLiveSequenceData(inData, plug.get());
    if (live == nullptr) return kErrOutOfMemory;
    OrvalisPlug* owned = plug.release();
    context.outData->sequenceData = live;
    inData->sequenceData = live;
    BoundPlug bound(context);
    if (bound.plug == owned) owned->syncFrameSizeFromHost();
    return 0;
}

int sequenceFlatten(const CommandContext& context) {
    BoundPlug bound(context);
    context.outData->sequenceData = bound.required().flattenToHandle();
    return 0;
}

int sequenceSetdown(const CommandContext& context) {
    HostCallData* inData = context.inData;
    OrvalisPlug* plug = bindPlugForCommand(context);
    if (plug == nullptr) return 0;
    const int result = plug->destroyApp();
    LivePlugRegistry::instance().withdraw(plug);
    forgetCustomUIMouseTarget(plug);
    delete plug;
    HostHandle data = inData->sequenceData;
    // The sequence data was locked by the bind; it goes now, so the unbind has nothing left to unlock.
    const MovableMemory memory = hostMovableMemory(inData);
    memory.unlock(memory.owner, data);
    disposeHostHandle(inData, data);
    inData->sequenceData = nullptr;
    context.outData->sequenceData = nullptr;
    unbindPlug(nullptr, context);
    return result;
}

int setupWindow(const CommandContext& context) {
    InterfaceHold hold;
    BoundPlug bound(context);
    setRenderPollCallback(nullptr, nullptr);
    bound.required().openEditor();
    return 0;
}

int paramChanged(const CommandContext& context) {
    BoundPlug bound(context);
    const auto* changed = static_cast<const HostChangedParamExtra*>(context.extra);
    bound.required().userChangedParam(changed != nullptr ? changed->paramIndex : 0);
    return 0;
}

int paramsUIUpdate(const CommandContext& context) {
    BoundPlug bound(context);
    bound.required().updateParamsUI();
    return 0;
}

// A click or drag: the plug hears of it before and after, the host is asked for the flags the handler
// returns, and the parameter's value is marked changed.
int customMouseEvent(const CommandContext& context, HostEventExtra& event) {
    BoundPlug bound(context);
    // An instance without its plug (being set down) has nothing to draw or to click.
    if (bound.plug == nullptr) return 0;
    OrvalisPlug& plug = *bound.plug;
    const int index = event.window.paramIndex;
    plug.customUIMouseDown(index);
    CustomUIMouseResult result = CustomUIMouseResult::None;
    context.outData->outFlags |= handleCustomUIMouseEvent(context, event, plug, result);
    plug.customUIMouseUp(index, static_cast<int>(result));
    if (context.params != nullptr && index >= 1 && index <= static_cast<int>(plug.parameterList().size()) &&
        context.params[index] != nullptr)
        context.params[index]->changeFlags |= kParamChangedValue;
    return 0;
}

int customDrawEvent(const CommandContext& context, HostEventExtra& event) {
    BoundPlug bound(context);
    // An instance without its plug (being set down) has nothing to draw or to click.
    if (bound.plug == nullptr) return 0;
    OrvalisPlug& plug = *bound.plug;
    const int index = event.window.paramIndex;
    HostColor16 background;
    const ovColor color = hostBackgroundColor(context.inData, background) == 0
                              ? ovColor(background.red, background.green, background.blue, ovColor::kRGB)
                              : ovColor(6);
    plug.customUIDrawBegin(index, nullptr, event.window.currentFrame.left, event.window.currentFrame.top, nullptr,
                           color);
    drawCustomUI(context, event, plug);
    plug.customUIDrawEnd(index);
    return 0;
}

int customEvent(const CommandContext& context) {
    setRenderPollCallback(nullptr, nullptr);
    setRenderAbort(false, 0);
    auto* event = static_cast<HostEventExtra*>(context.extra);
    // While an alert is up the user answers it first; an instance whose data went (set down) has no area left
    // to draw or click, and is not worth an alert on every repaint.
    if (event == nullptr || ovAlertShowing()) return 0;
    if (context.inData == nullptr || context.inData->sequenceData == nullptr) return 0;
    switch (event->type) {
    case CustomUIEventType::Click:
    case CustomUIEventType::Drag: return customMouseEvent(context, *event);
    case CustomUIEventType::Draw: return customDrawEvent(context, *event);
    }
    return 0;
}

int smartPreRender(const CommandContext& context) {
    BoundPlug bound(context);
    return bound.required().smartPreRender();
}

int runCaseBody(EffectCase which, const CommandContext& context) {
    switch (which) {
    case EffectCase::About: return showAboutBox(context.outData);
    case EffectCase::GlobalSetup: return globalSetup(context);
    case EffectCase::GlobalSetdown: return globalSetdown(context);
    case EffectCase::ParamsSetup: return addParametersToHost(context);
    case EffectCase::SequenceSetup: return sequenceSetup(context);
    case EffectCase::SequenceResetup: return sequenceResetup(context);
    case EffectCase::SequenceFlatten: return sequenceFlatten(context);
    case EffectCase::SequenceSetdown: return sequenceSetdown(context);
    case EffectCase::SetupWindow: return setupWindow(context);
    case EffectCase::Render: return renderCommand(context);
    case EffectCase::ParamChanged: return paramChanged(context);
    case EffectCase::ParamsUIUpdate: return paramsUIUpdate(context);
    case EffectCase::Event: return customEvent(context);
    case EffectCase::SmartPreRender: return smartPreRender(context);
    case EffectCase::Nothing: break;
    }
    return 0;
}

} // namespace

int runEffectCase(EffectCase which, const CommandContext& context) {
    const char* failure = failureMessage(which);
    // The set-up window and the interface update have no handler of their own.
    if (failure == nullptr) return runCaseBody(which, context);
    try {
        return runCaseBody(which, context);
    } catch (...) {
        if (context.outData != nullptr)
            std::snprintf(context.outData->returnMessage, sizeof context.outData->returnMessage, "%s", failure);
        return kErrOutOfMemory;
    }
}
