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

enum class ParamType : int32_t { Layer = 0, Checkbox = 4, Slider = 10, Custom = 9, GroupStart = 13, GroupEnd = 14 };

// One parameter of the effect as the host holds it at the call's time.
inline constexpr int32_t kParamChangedValue = 0x1; // the change flag the effect sets to ask for a new render

struct HostParamDef {
    ParamType type = ParamType::Layer;
    char name[32] = {};
    int32_t id = 0;
    int32_t flags = 0;
    int32_t uiFlags = 0;
    int32_t changeFlags = 0;
    HostWorld layer; // a layer parameter's picture
    double value = 0.0;
    int32_t checked = 0;
};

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
};

// The effect's reply (out_data).
struct HostReply {
    uint32_t myVersion = 0;
    int32_t outFlags = 0;
    int32_t outFlags2 = 0;
    HostHandle globalData = nullptr;
    HostHandle sequenceData = nullptr;
    char returnMessage[kReplyMessageSize] = {};
};

// The extra data of the parameter-changed command.
struct HostChangedParamExtra {
    int32_t paramIndex = 0;
};

// The effect's entry point: command, call data, reply, parameters (parameter 0 the input layer), output world
// and the command's extra data.
using EffectEntryPoint = int (*)(int command, HostCallData* inData, HostReply* outData, HostParamDef** params,
                                 HostWorld* output, void* extra);

} // namespace hostsdk
