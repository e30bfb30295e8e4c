// HostCallbacks: the test host's handle, progress and platform callbacks and its suites.
#include "testhost/HostCallbacks.h"

#include "platform/hostsdk/HostSuites.h"
#include "testhost/CompositionSuite.h"
#include "testhost/LayerHostSuites.h"
#include "testhost/EffectPanel.h"
#include "testhost/TestHost.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace hostsdk;

namespace {

// The suites are plain functions; the host they answer for is the one whose call runs now.
thread_local TestHost* answeringHost = nullptr;

TestHost& hostOf(void* effectRef) {
    return *static_cast<TestHost*>(effectRef);
}

HostHandle newHandle(void* ref, uint64_t bytes) {
    hostOf(ref).note("new handle " + std::to_string(bytes));
    return hostOf(ref).handles().create(bytes);
}
void* lockHandle(void* ref, HostHandle handle) {
    hostOf(ref).note("lock handle");
    return hostOf(ref).handles().lock(handle);
}
void unlockHandle(void* ref, HostHandle handle) {
    hostOf(ref).note("unlock handle");
    hostOf(ref).handles().unlock(handle);
}
void disposeHandle(void* ref, HostHandle handle) {
    hostOf(ref).note("dispose handle");
    hostOf(ref).handles().dispose(handle);
}
uint64_t handleSize(void* ref, HostHandle handle) {
    hostOf(ref).note("handle size");
    return hostOf(ref).handles().size(handle);
}
int resizeHandle(void* ref, uint64_t bytes, HostHandle handle) {
    hostOf(ref).note("resize handle " + std::to_string(bytes));
    return hostOf(ref).handles().resize(handle, bytes);
}
int progress(void* ref, int32_t done, int32_t total) {
    hostOf(ref).note("progress " + std::to_string(done) + " " + std::to_string(total));
    return hostOf(ref).progress();
}
int abortCheck(void* ref) {
    return hostOf(ref).progress();
}
int platformData(void* ref, int32_t item, char* buffer, int32_t size) {
    hostOf(ref).note("platform data " + std::to_string(item));
    if (item != 1 || buffer == nullptr || size <= 0) return kErrBadCallbackParam;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", hostOf(ref).pluginPath().c_str());
    return 0;
}
int addParam(void* ref, int32_t index, const HostParamDef* def) {
    hostOf(ref).note("add param " + std::to_string(index) + " " + (def != nullptr ? def->name : ""));
    if (def == nullptr) return kErrBadCallbackParam;
    hostOf(ref).recordAddedParam(*def);
    return 0;
}
int registerCustomUI(void* ref, const HostCustomUIInfo* info) {
    if (info == nullptr) return kErrBadCallbackParam;
    hostOf(ref).note("register custom ui " + std::to_string(info->eventFlags));
    return 0;
}

int checkoutParam(void* ref, int32_t index, int64_t time, int64_t, uint32_t, HostParamDef* def) {
    hostOf(ref).note("checkout param " + std::to_string(index) + " at " + std::to_string(time));
    return hostOf(ref).checkoutParam(index, def);
}
int checkinParam(void* ref, HostParamDef*) {
    hostOf(ref).note("checkin param");
    return 0;
}

int acquire(void* ref, const char* name, int32_t version, const void** suite) {
    answeringHost = &hostOf(ref);
    return hostOf(ref).acquireSuite(name, version, suite);
}
int release(void* ref, const char* name, int32_t version) {
    hostOf(ref).note(std::string("release suite ") + name + " " + std::to_string(version));
    return 0;
}

int getMainWindow(void** window) {
    if (window != nullptr) *window = nullptr;
    return 0;
}
int registerWithHost(void*, const char* name, int32_t* pluginId) {
    if (answeringHost == nullptr || pluginId == nullptr) return kErrBadCallbackParam;
    answeringHost->note(std::string("register ") + (name != nullptr ? name : ""));
    *pluginId = answeringHost->nextPluginId();
    return 0;
}
int isRenderEngine(int32_t* engine) {
    if (answeringHost == nullptr || engine == nullptr) return kErrBadCallbackParam;
    *engine = answeringHost->renderEngine() ? 1 : 0;
    return 0;
}

int getPixelFormat(const HostWorld* world, PixelFormat* format) {
    if (world == nullptr || format == nullptr) return kErrBadCallbackParam;
    *format = world->format;
    return 0;
}

int checkoutLayer(void* ref, int32_t index, int32_t checkoutId, const HostRenderRequest* request, int64_t, int64_t,
                  uint32_t, HostCheckoutResult* result) {
    if (request == nullptr || request->channelMask != 15) return kErrBadCallbackParam;
    return hostOf(ref).checkoutLayer(index, checkoutId, result);
}
int checkoutLayerPixels(void* ref, int32_t checkoutId, HostWorld** world) {
    return hostOf(ref).checkoutLayerPixels(checkoutId, world);
}
int checkinLayerPixels(void*, int32_t) {
    return 0;
}
int checkoutOutput(void* ref, HostWorld** world) {
    return hostOf(ref).checkoutOutput(world);
}

const HostUtilityCallbacks kUtilities{newHandle,     lockHandle,   unlockHandle,    disposeHandle, handleSize,
                                      resizeHandle,  progress,     abortCheck,      platformData,  addParam,
                                      checkoutParam, checkinParam, registerCustomUI};
const HostSuiteBroker kSuites{acquire, release};
const UtilitySuiteV3 kUtilityV3{getMainWindow};
const UtilitySuiteV10 kUtilityV10{registerWithHost};
// The host's panels are a mid grey.
int backgroundColor(HostColor16* color) {
    if (color == nullptr) return kErrBadCallbackParam;
    *color = TestHost::kPanelColor;
    return 0;
}

// The host redraws a parameter's control: the test host writes the refresh and its interface flags down.
int updateParamUI(void* ref, int32_t index, const HostParamDef* def) {
    if (def == nullptr) return kErrBadCallbackParam;
    hostOf(ref).note("update param ui " + std::to_string(index) + " flags " + std::to_string(def->flags) + " ui " +
                     std::to_string(def->uiFlags));
    return 0;
}

// The pointer as the host's last mouse event left it, and the panel placed at a fixed spot of the screen.
int mousePosition(int32_t* x, int32_t* y) {
    if (answeringHost == nullptr || x == nullptr || y == nullptr) return kErrBadCallbackParam;
    *x = answeringHost->mouseInPanel().first;
    *y = answeringHost->mouseInPanel().second;
    return 0;
}
int panelToScreen(int32_t x, int32_t y, int32_t* screenX, int32_t* screenY) {
    if (screenX == nullptr || screenY == nullptr) return kErrBadCallbackParam;
    *screenX = x + TestHost::kPanelScreenX;
    *screenY = y + TestHost::kPanelScreenY;
    return 0;
}

const AppSuiteV6 kAppV6{isRenderEngine, backgroundColor, mousePosition, panelToScreen};
const ParamUtilsSuiteV1 kParamUtilsV1{updateParamUI};
const WorldSuiteV2 kWorldV2{getPixelFormat};

} // namespace

const HostUtilityCallbacks& testHostUtilities() {
    return kUtilities;
}

const HostSuiteBroker& testHostSuites() {
    return kSuites;
}

const void* testHostSuite(const char* name, int version) {
    if (name == nullptr) return nullptr;
    if (std::strcmp(name, kUtilitySuite) == 0 && version == kUtilitySuiteWindowVersion) return &kUtilityV3;
    if (std::strcmp(name, kUtilitySuite) == 0 && version == kUtilitySuiteRegistryVersion) return &kUtilityV10;
    if (std::strcmp(name, kAppSuite) == 0 && version == kAppSuiteVersion) return &kAppV6;
    if (std::strcmp(name, kWorldSuite) == 0 && version == kWorldSuiteVersion) return &kWorldV2;
    if (std::strcmp(name, kParamUtilsSuite) == 0 && version == kParamUtilsSuiteVersion) return &kParamUtilsV1;
    if (std::strcmp(name, kCompositionSuite) == 0 && version == kCompositionSuiteVersion)
        return &testHostCompositionSuite();
    if (const void* layerSuite = layerHostSuite(name, version)) return layerSuite;
    return panelDrawingSuite(name, version);
}

HostPreRenderExtra smartPreRenderExtra() {
    HostPreRenderExtra extra;
    extra.checkoutLayer = checkoutLayer;
    return extra;
}

HostSmartRenderExtra smartRenderExtra() {
    return HostSmartRenderExtra{checkoutLayerPixels, checkinLayerPixels, checkoutOutput};
}
