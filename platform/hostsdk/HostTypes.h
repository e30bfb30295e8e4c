// The records of one call of a compositing host's effect interface, declared from what the effect expects of
// them: the call data, the reply, the parameters with their change flags, the pixel worlds, the handle
// callbacks, the time values and the suite broker.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/hostsdk/HostCodes.h"

namespace hostsdk {

// A movable block of host memory. The host owns the record behind it; the effect reaches the bytes only
// between a lock and its unlock.
struct HostMemory;
using HostHandle = HostMemory*;

// A ratio of the host (downsampling, pixel aspect); the denominator is unsigned and may be 0, which the
// effect refuses.
struct HostRatio {
    int32_t num = 1;
    uint32_t den = 1;
};

// The three pixel formats of a world; channels are stored alpha, red, green, blue.
enum class PixelFormat : int32_t {
    Argb8 = 0,  // four bytes a pixel
    Argb16 = 1, // four 16-bit channels, 1.0 stored as 32768
    Argb32f = 2 // four floats
};
inline constexpr int kMaxWorldSide = 16384;

int bytesPerPixel(PixelFormat format);

// A picture lent by the host: rows are rowBytes apart, which may be more than width x bytes a pixel.
struct HostWorld {
    int32_t width = 0;
    int32_t height = 0;
    int64_t rowBytes = 0;
    PixelFormat format = PixelFormat::Argb8;
    void* data = nullptr;
};

// Why a world cannot be used: null, a side outside 1 .. kMaxWorldSide, or rows shorter than their pixels.
bool worldIsUsable(const HostWorld& world);

enum class ParamType : int32_t {
    Layer = 0,
    Checkbox = 4,
    Color = 5,
    Popup = 7,
    Custom = 9,
    Slider = 10,
    GroupStart = 13,
    GroupEnd = 14
};

// One parameter of the effect as the host holds it at the call's time.
inline constexpr int32_t kParamChangedValue = 0x1; // the change flag the effect sets to ask for a new render
// Parameter flags.
inline constexpr int32_t kParamFlagCannotTimeVary = 0x02;
inline constexpr int32_t kParamFlagStartCollapsed = 0x20;
inline constexpr int32_t kParamFlagSupervise = 0x40;
// Interface flags.
inline constexpr int32_t kParamUIFlagNoControls = 0x08;
inline constexpr int32_t kParamUIFlagDisabled = 0x20;

struct HostParamDef {
    ParamType type = ParamType::Layer;
    char name[32] = {};
    int32_t id = 0;
    int32_t flags = 0;
    int32_t uiFlags = 0;
    int32_t changeFlags = 0;
    HostWorld layer;      // a layer parameter's picture
    double value = 0.0;   // a slider's value; a popup's entry, counted from 1
    int32_t checked = 0;  // a checkbox
    uint8_t argb[4] = {}; // a colour's 8-bit channels
    // What the effect declares when it adds the parameter: a slider's ranges, default and digits, a checkbox's
    // default, a custom interface's size and marker word.
    double validMin = 0.0;
    double validMax = 0.0;
    double sliderMin = 0.0;
    double sliderMax = 0.0;
    double defaultValue = 0.0;
    int32_t precision = 0;
    double curveTolerance = 0.0;
    int32_t displayFlags = 0;
    int32_t checkedDefault = 0;
    int32_t uiWidth = 0;
    int32_t uiHeight = 0;
    uint32_t customMarker = 0;
};

// Where and how big the effect's own interface is drawn, and which events it wants.
struct HostCustomUIInfo {
    int32_t eventFlags = 0;
    int32_t compUIWidth = 0;
    int32_t compUIHeight = 0;
    int32_t compUIAlignment = 0;
    int32_t layerUIWidth = 0;
    int32_t layerUIHeight = 0;
    int32_t layerUIAlignment = 0;
};
inline constexpr int32_t kCustomUIEffectWindow = 0x4; // events of the effect-controls window only

struct HostCallData;

// The host's callbacks of one call; each takes the call's effect reference.
struct HostUtilityCallbacks {
    HostHandle (*newHandle)(void* effectRef, uint64_t bytes);
    void* (*lockHandle)(void* effectRef, HostHandle handle);
    void (*unlockHandle)(void* effectRef, HostHandle handle);
    void (*disposeHandle)(void* effectRef, HostHandle handle);
    uint64_t (*handleSize)(void* effectRef, HostHandle handle);
    // 0, or an error code when the handle cannot be resized (it stays as it was).
    int (*resizeHandle)(void* effectRef, uint64_t bytes, HostHandle handle);
    // Progress of a long render: 0 to go on, kErrInterruptCancel when the user stopped it.
    int (*progress)(void* effectRef, int32_t done, int32_t total);
    int (*abortCheck)(void* effectRef);
    // The plug-in's executable path (item 1) into a buffer of `size` bytes.
    int (*platformData)(void* effectRef, int32_t item, char* buffer, int32_t size);
    // Adds a parameter at `index` (-1 appends).
    int (*addParam)(void* effectRef, int32_t index, const HostParamDef* def);
    // The parameter's value at a time into `def`: 0, or an error (`def` then holds what it held). Every
    // successful checkout is paired with a checkin.
    int (*checkoutParam)(void* effectRef, int32_t index, int64_t time, int64_t timeStep, uint32_t timeScale,
                         HostParamDef* def);
    int (*checkinParam)(void* effectRef, HostParamDef* def);
    // Registers the effect's own interface: 0, or the host's error.
    int (*registerCustomUI)(void* effectRef, const HostCustomUIInfo* info);
};

// The suite broker: suites by name and version, each a record of functions.
struct HostSuiteBroker {
    // 0 and the suite, or kErrBadCallbackParam when the host has no such suite (or withholds it).
    int (*acquire)(void* effectRef, const char* name, int32_t version, const void** suite);
    int (*release)(void* effectRef, const char* name, int32_t version);
};

// The host's call data (in_data): what the host tells the effect on every call.
struct HostCallData {
    int32_t versionMajor = 0;
    int32_t versionMinor = 0;
    void* effectRef = nullptr;
    const HostUtilityCallbacks* utils = nullptr;
    const HostSuiteBroker* suites = nullptr;
    HostHandle globalData = nullptr;
    HostHandle sequenceData = nullptr;
    // Times in the layer's time: current time, time step (a frame's duration) and the whole duration, counted
    // in units of 1 / timeScale seconds.
    int64_t currentTime = 0;
    int64_t timeStep = 0;
    int64_t totalTime = 0;
    uint32_t timeScale = 1;
    // The layer's size at full resolution.
    int32_t width = 0;
    int32_t height = 0;
    HostRatio downsampleX;
    HostRatio downsampleY;
    HostRatio pixelAspectRatio;
    int32_t quality = 1;      // 0 draft
    int32_t field = 0;        // 0 frame, 1 upper, 2 lower
    int32_t shutterAngle = 0; // 16.16 fixed point
    int32_t shutterPhase = 0; // 16.16 fixed point
    // The host application's four-letter id; the motion-graphics host reports kMotionHostAppId.
    char appId[4] = {};
};

// The id of the second host the effect runs in, whose pixel aspect is always reported square.
inline constexpr char kMotionHostAppId[4] = {'M', 'O', 'T', 'N'};

// The effect's reply (out_data).
struct HostReply {
    uint32_t myVersion = 0;
    int32_t outFlags = 0;
    int32_t outFlags2 = 0;
    int32_t numParams = 0; // the parameter count the effect declares, its input layer included
    HostHandle globalData = nullptr;
    HostHandle sequenceData = nullptr;
    char returnMessage[kReplyMessageSize] = {};
};

// The extra data of the parameter-changed command.
struct HostChangedParamExtra {
    int32_t paramIndex = 0;
};

// A rectangle of a layer in pixels, right and bottom exclusive; empty when it holds no pixel.
struct HostRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

// What a smart render asks of a layer: the rectangle, the channels (bit 0..3: alpha, red, green, blue) and
// whether pixels of zero alpha keep their colour.
struct HostRenderRequest {
    HostRect rect;
    int32_t channelMask = 0;
    int32_t preserveRgbOfZeroAlpha = 0;
};

// What the host answers for one checked-out layer: the rectangle it will deliver and the largest it could.
struct HostCheckoutResult {
    HostRect resultRect;
    HostRect maxResultRect;
};

// The checkout ids under which the effect asks for its input layer in a smart render.
inline constexpr int32_t kCheckoutInputForOutputRect = 100000;
inline constexpr int32_t kCheckoutInputForFrameSize = 100001;
inline constexpr int32_t kCheckoutInputForComposite = 100002;

// The extra data of the smart pre-render command: the host's request for the output, the effect's answer, and
// the checkout of a layer parameter for the render that follows.
struct HostPreRenderExtra {
    HostRenderRequest outputRequest;
    HostCheckoutResult result;
    // 0, or an error; the layer of parameter `index` at the given time is promised under `checkoutId`.
    int (*checkoutLayer)(void* effectRef, int32_t index, int32_t checkoutId, const HostRenderRequest* request,
                         int64_t time, int64_t timeStep, uint32_t timeScale, HostCheckoutResult* result);
};

// The extra data of the smart render command: the pixels promised at pre-render and the output world.
struct HostSmartRenderExtra {
    // 0 and the world (null when the layer is empty), or an error for an id never checked out.
    int (*checkoutLayerPixels)(void* effectRef, int32_t checkoutId, HostWorld** world);
    int (*checkinLayerPixels)(void* effectRef, int32_t checkoutId);
    int (*checkoutOutput)(void* effectRef, HostWorld** world);
};

// The effect's entry point: command, call data, reply, parameters (parameter 0 the input layer), output world
// and the command's extra data.
using EffectEntryPoint = int (*)(int command, HostCallData* inData, HostReply* outData, HostParamDef** params,
                                 HostWorld* output, void* extra);

} // namespace hostsdk
