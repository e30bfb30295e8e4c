// The host's side of an effect's own interface in the effect-controls panel: the event record of a draw, click
// or drag in a custom parameter's area, the suite that gives the area's drawing reference, and the drawing suites
// that put a picture of the effect's on the panel.
#pragma once

#include <cstdint>

#include "platform/hostsdk/HostTypes.h"

namespace hostsdk {

// The kinds of event in a custom area.
enum class CustomUIEventType : int32_t { Click = 2, Drag = 3, Draw = 4 };

// What the effect answers in the event's out flags.
inline constexpr int32_t kEventHandled = 0x1;
inline constexpr int32_t kEventAlwaysUpdate = 0x2;
// The reply out flag that asks the host to render the frame again (beside kOutFlagRefreshUI).
inline constexpr int32_t kOutFlagForceRerender = 0x00400000;

// The drawing context of one event, as the host lends it.
struct HostDrawingContext;
using HostDrawingContextRef = HostDrawingContext*;

// The parameter's area of the effect-controls window: its index (counting from 1, the input layer is 0), its
// frame in panel pixels (right and bottom exclusive), the pointer in panel pixels and, for a drag, whether it is
// the last of its press (the button's release).
struct HostEffectWindowEvent {
    int32_t paramIndex = 0;
    HostRect currentFrame;
    int32_t mouseH = 0;
    int32_t mouseV = 0;
    uint8_t lastTime = 0;
};

// The extra data of the event command.
struct HostEventExtra {
    HostDrawingContextRef context = nullptr;
    CustomUIEventType type = CustomUIEventType::Draw;
    HostEffectWindowEvent window;
    int32_t outFlags = 0;
};

// The custom interface suite, version 1: the drawing reference of an event's drawing context.
inline constexpr const char* kCustomUISuite = "Host Effect Custom UI Suite";
inline constexpr int32_t kCustomUISuiteVersion = 1;
struct HostDrawRef;
struct CustomUISuiteV1 {
    int (*getDrawingReference)(HostDrawingContextRef context, HostDrawRef** drawRef);
};

// The drawing suites, each version 1: the draw suite hands out a drawing reference's image supplier and surface;
// the supplier makes images from pixel buffers; the surface draws them; the path suite is asked for with the
// others but not used.
inline constexpr int32_t kDrawingSuitesVersion = 1;
inline constexpr const char* kDrawSuite = "Host Draw Suite";
inline constexpr const char* kSupplierSuite = "Host Supplier Suite";
inline constexpr const char* kSurfaceSuite = "Host Surface Suite";
inline constexpr const char* kPathSuite = "Host Path Suite";

struct HostSupplier;
struct HostSurface;
struct HostImage;
struct HostPathRecord;

// Four bytes a pixel: blue, green, red and a byte the host ignores; rows top to bottom.
inline constexpr int32_t kPixelLayoutBgrx = 3;

struct HostPointF {
    float x = 0.0f;
    float y = 0.0f;
};

struct DrawSuiteV1 {
    int (*getSupplier)(HostDrawRef* drawRef, HostSupplier** supplier);
    int (*getSurface)(HostDrawRef* drawRef, HostSurface** surface);
};
struct SupplierSuiteV1 {
    // The host copies the pixels; the buffer stays the caller's.
    int (*newImageFromBuffer)(HostSupplier* supplier, int32_t width, int32_t height, int32_t rowBytes,
                              int32_t pixelLayout, const void* pixels, HostImage** image);
    int (*releaseImage)(HostImage* image);
};
struct SurfaceSuiteV1 {
    int (*drawImage)(HostSurface* surface, HostImage* image, const HostPointF* origin, float opacity);
};
struct PathSuiteV1 {
    int (*newPath)(HostSupplier* supplier, HostPathRecord** path);
    int (*releasePath)(HostPathRecord* path);
};

} // namespace hostsdk
