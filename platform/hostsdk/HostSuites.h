// The suites the effect asks the host's broker for, by (name, version), one suite per role.
#pragma once

#include <cstdint>

#include "platform/hostsdk/HostTypes.h"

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

// The application suite, version 6: whether the host runs as a render engine without a user interface, the
// colour of its panels, and where the pointer is in the effect-controls panel and on the screen.
inline constexpr const char* kAppSuite = "Host App Suite";
inline constexpr int32_t kAppSuiteVersion = 6;
// The panel's background colour, each channel 0..65535.
struct HostColor16 {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};
struct AppSuiteV6 {
    int (*isRenderEngine)(int32_t* renderEngine);
    int (*backgroundColor)(HostColor16* color);
    // The pointer in the panel's pixels, and a panel point in screen pixels.
    int (*mousePosition)(int32_t* x, int32_t* y);
    int (*panelToScreen)(int32_t x, int32_t y, int32_t* screenX, int32_t* screenY);
};

// The world suite, version 2: a world's pixel format.
inline constexpr const char* kWorldSuite = "Host World Suite";
inline constexpr int32_t kWorldSuiteVersion = 2;
struct WorldSuiteV2 {
    int (*getPixelFormat)(const HostWorld* world, PixelFormat* format);
};

// The parameter utilities suite, version 1: asks the host to redraw one parameter's control from `def`.
inline constexpr const char* kParamUtilsSuite = "Host Param Utils Suite";
inline constexpr int32_t kParamUtilsSuiteVersion = 1;
struct ParamUtilsSuiteV1 {
    int (*updateParamUI)(void* effectRef, int32_t index, const HostParamDef* def);
};

} // namespace hostsdk

namespace hostsdk {

// The composition suite, version 1: the effect's composition as layers, its active camera, each layer's
// layer-to-world matrix and its stream values. Times are composition times.
inline constexpr const char* kCompositionSuite = "Host Composition Suite";
inline constexpr int32_t kCompositionSuiteVersion = 1;
enum class LayerObjectType : int32_t { Other = 0, Camera = 1, Light = 2 };
enum class HostLightType : int32_t { None = 0, Parallel = 1, Spot = 2, Point = 3, Ambient = 4 };
// The streams the effect reads, by the host's numbers.
enum HostStream : int32_t {
    kStreamDepthOfField = 12,
    kStreamFocusDistance = 13,
    kStreamBlurLevel = 15,
    kStreamZoom = 11,
    kStreamIntensity = 16,
    kStreamColor = 17,
    kStreamConeAngle = 18,
    kStreamConeFeather = 19,
    kStreamShadowDarkness = 20,
    kStreamShadowDiffusion = 21,
    kStreamCastsShadows = 28,
};
struct HostLayerKind {
    LayerObjectType objectType = LayerObjectType::Other;
    HostLightType lightType = HostLightType::None;
    int32_t videoOn = 1;
};
struct CompositionSuiteV1 {
    int (*effectToCompTime)(void* effectRef, int64_t effectTime, int64_t* compTime);
    // The active camera's layer index at the time, or -1 when the composition has none.
    int (*activeCamera)(void* effectRef, int64_t compTime, int32_t* layerIndex);
    // The image plane's distance, width and height of the composition camera.
    int (*cameraImagePlane)(void* effectRef, double* distance, double* width, double* height);
    int (*layerCount)(void* effectRef, int32_t* count);
    int (*layerKind)(void* effectRef, int32_t layerIndex, HostLayerKind* kind);
    // Row-major, points as row vectors, the host's axes (y down, z away from the viewer).
    int (*layerToWorld)(void* effectRef, int32_t layerIndex, int64_t compTime, double matrix[16]);
    // Up to four values of the stream (a colour: red, green, blue, alpha), expressions applied or not.
    int (*streamValue)(void* effectRef, int32_t layerIndex, int32_t stream, int64_t compTime, int32_t withExpressions,
                       double value[4]);
    // The effect's layer's in point and duration in layer time, in units of 1 / scale seconds.
    int (*effectLayerTiming)(void* effectRef, int64_t* inPoint, int64_t* duration, uint32_t* scale);
};

} // namespace hostsdk
