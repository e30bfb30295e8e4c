// HostCallbacks: the test host's handle, progress and platform callbacks and its suites.
#include "testhost/HostCallbacks.h"

#include "platform/hostsdk/HostSuites.h"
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

const HostUtilityCallbacks kUtilities{newHandle,    lockHandle, unlockHandle, disposeHandle, handleSize,
                                      resizeHandle, progress,   abortCheck,   platformData,  addParam};
const HostSuiteBroker kSuites{acquire, release};
const UtilitySuiteV3 kUtilityV3{getMainWindow};
const UtilitySuiteV10 kUtilityV10{registerWithHost};
const AppSuiteV5 kAppV5{isRenderEngine};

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
    if (std::strcmp(name, kAppSuite) == 0 && version == kAppSuiteVersion) return &kAppV5;
    return nullptr;
}
