// The suites the effect asks the host's broker for, by (name, version), one suite per role.
#pragma once

#include <cstdint>

namespace hostsdk {

// The host's utility suite, version 3: its main window.
inline constexpr const char* kUtilitySuite = "Host Utility Suite";
inline constexpr int32_t kUtilitySuiteWindowVersion = 3;
struct UtilitySuiteV3 {
    int (*getMainWindow)(void** window);
};
// Version 10: the registry of plug-ins.
inline constexpr int32_t kUtilitySuiteRegistryVersion = 10;
struct UtilitySuiteV10 {
    // 0 and the plug-in's id, or an error.
    int (*registerWithHost)(void* globalRef, const char* name, int32_t* pluginId);
};

// The application suite, version 5: whether the host runs as a render engine without a user interface.
inline constexpr const char* kAppSuite = "Host App Suite";
inline constexpr int32_t kAppSuiteVersion = 5;
struct AppSuiteV5 {
    int (*isRenderEngine)(int32_t* renderEngine);
};

// The world suite, version 2: a world's pixel format.
inline constexpr const char* kWorldSuite = "Host World Suite";
inline constexpr int32_t kWorldSuiteVersion = 2;

} // namespace hostsdk
