// What a general plug-in that imports files and the compositing host exchange: the entry point, the suite
// broker, and the suites the importer asks for by (name, version). Handles of the host's items (projects,
// folders, compositions, layers, streams) are opaque to the plug-in.
#pragma once

#include <cstdint>

#include "platform/hostsdk/HostTypes.h"

namespace hostsdk {

// The broker a general plug-in gets at load; a suite stays the plug-in's until it is released.
struct PluginSuiteBroker {
    void* hostRef = nullptr;
    // 0 and the suite, or kErrBadCallbackParam when the host has no such suite (or withholds it).
    int (*acquire)(void* hostRef, const char* name, int32_t version, const void** suite) = nullptr;
    int (*release)(void* hostRef, const char* name, int32_t version) = nullptr;
};

// The entry point a general plug-in's manifest names: broker, host version, the plug-in's file and resource
// paths, the id the host gave it, and a refcon the plug-in may fill. Answers a host error code.
using GeneralPluginEntryPoint = int (*)(const PluginSuiteBroker* broker, int32_t versionMajor, int32_t versionMinor,
                                        const char* pluginPath, const char* resourcePath, int32_t pluginId,
                                        void** globalRefcon);

// A time of the import suites, value / scale seconds (32-bit: the layer suites' HostTime is wider).
struct ImportTime {
    int32_t value = 0;
    int32_t scale = 1;
};
// A colour in the order alpha, red, green, blue.
struct HostColorD {
    double alpha = 0.0, red = 0.0, green = 0.0, blue = 0.0;
};
// A stream's value: one double for a one-dimensional stream, x, y, z for a three-dimensional one.
struct HostStreamValue {
    void* stream = nullptr;
    double value[3] = {0.0, 0.0, 0.0};
};

inline constexpr const char* kRegisterSuite = "Host Register Suite";
inline constexpr int32_t kRegisterSuiteVersion = 1;
struct RegisterSuiteV1 {
    int (*registerDeathHook)(int32_t pluginId, int (*hook)(void* refcon), void* refcon);
};

// The file import manager: flavors of importable files and their callbacks.
inline constexpr const char* kFileImportSuite = "Host File Import Manager Suite";
inline constexpr int32_t kFileImportSuiteVersion = 2;
// The host's file type for "none yet".
inline constexpr int32_t kNoFileType = static_cast<int32_t>(0x80000000u);
// The import flag of an import that creates a composition.
inline constexpr int32_t kImportCreatesComposition = 2;
// Four kind bytes (the last a zero) and the creator (0xFFFFFFFF: any creator).
struct FileKindRecord {
    char kind[4] = {};
    uint32_t creator = 0;
};
// The extension with its dot, zero-padded.
struct FileExtensionRecord {
    char text[8] = {};
};
struct ImportCallbacks {
    void* refcon = nullptr;
    int (*importFile)(const char* path) = nullptr;
    int (*verifyFile)(void* refcon, const char* path, bool* importable) = nullptr;
};
struct FileImportSuiteV2 {
    int (*registerImportFlavor)(const char* name, int32_t* fileType);
    int (*registerImportFlavorFileTypes)(int32_t fileType, int32_t kindCount, const FileKindRecord* kinds,
                                         int32_t extensionCount, const FileExtensionRecord* extensions);
    int (*registerImportFlavorImportCallbacks)(int32_t fileType, int32_t importFlags, const ImportCallbacks* callbacks);
};

// The host's memory handles.
inline constexpr const char* kMemorySuite = "Host Memory Suite";
inline constexpr int32_t kMemorySuiteVersion = 1;
struct MemorySuiteV1 {
    int (*newHandle)(int32_t pluginId, const char* name, uint64_t bytes, int32_t flags, void** handle);
    int (*lockHandle)(void* handle, void** bytes);
    int (*unlockHandle)(void* handle);
    int (*freeHandle)(void* handle);
    int (*handleSize)(void* handle, uint64_t* bytes);
};

// Version 10 of the utility suite (HostSuites.h) also opens and closes undo groups.
struct UndoSuiteV10 {
    int (*registerWithHost)(void* globalRef, const char* name, int32_t* pluginId);
    int (*startUndoGroup)(const char* name);
    int (*endUndoGroup)();
};

// Two lines in the host's info panel.
inline constexpr const char* kAdvAppSuite = "Host Adv App Suite";
inline constexpr int32_t kAdvAppSuiteVersion = 1;
struct AdvAppSuiteV1 {
    int (*infoDrawText)(const char* line1, const char* line2);
};

inline constexpr const char* kProjSuite = "Host Proj Suite";
inline constexpr int32_t kProjSuiteVersion = 5;
struct ProjSuiteV5 {
    int (*getProjectByIndex)(int32_t index, void** project);
    int (*getProjectRootFolder)(void* project, void** folder);
    // The name, NUL-terminated, in 256 bytes.
    int (*getProjectName)(void* project, char* name);
};

inline constexpr const char* kItemSuite = "Host Item Suite";
inline constexpr int32_t kItemSuiteVersion = 10;
struct ItemSuiteV10 {
    int (*createNewFolder)(const char* name, void* parentFolder, void** folder);
};

inline constexpr const char* kCompSuite = "Host Comp Suite";
inline constexpr int32_t kCompSuiteVersion = 9;
struct CompSuiteV9 {
    int (*createComp)(void* parentFolder, const char* name, int32_t width, int32_t height, HostRatio pixelAspect,
                      const ImportTime* duration, HostRatio frameRate, void** comp);
    int (*setCompDisplayStartTime)(void* comp, const ImportTime* start);
    // A null duration gives the composition's.
    int (*createSolidInComp)(const char* name, int32_t width, int32_t height, const HostColorD* color, void* comp,
                             const ImportTime* duration, void** layer);
    int (*createCameraInComp)(const char* name, double centerX, double centerY, void* comp, void** layer);
};

inline constexpr const char* kLayerSuite = "Host Layer Suite";
inline constexpr int32_t kLayerSuiteVersion = 11;
inline constexpr int32_t kLayerFlagThreeD = 0x800;
struct LayerSuiteV11 {
    int (*setLayerFlag)(void* layer, int32_t flag, int32_t value);
};

inline constexpr const char* kStreamSuite = "Host Stream Suite";
inline constexpr int32_t kStreamSuiteVersion = 7;
enum LayerStream : int32_t {
    kLayerStreamAnchorPoint = 0,
    kLayerStreamPosition = 1,
    kLayerStreamScale = 2,
    kLayerStreamOrientation = 10,
    kLayerStreamZoom = 11,
    kLayerStreamAperture = 14,
};
struct StreamSuiteV7 {
    int (*getNewLayerStream)(int32_t pluginId, void* layer, int32_t which, void** stream);
    int (*disposeStream)(void* stream);
    int (*setStreamValue)(int32_t pluginId, void* stream, const HostStreamValue* value);
    int (*disposeStreamValue)(HostStreamValue* value);
};

inline constexpr const char* kKeyframeSuite = "Host Keyframe Suite";
inline constexpr int32_t kKeyframeSuiteVersion = 3;
struct KeyframeSuiteV3 {
    // Time mode 0: layer time.
    int (*insertKeyframe)(void* stream, int32_t timeMode, const ImportTime* time, int32_t* keyIndex);
    int (*getNewKeyframeValue)(int32_t pluginId, void* stream, int32_t keyIndex, HostStreamValue* value);
    int (*setKeyframeValue)(void* stream, int32_t keyIndex, const HostStreamValue* value);
};

inline constexpr const char* kCameraSuite = "Host Camera Suite";
inline constexpr int32_t kCameraSuiteVersion = 2;
inline constexpr int32_t kFilmSizeUnitsHorizontal = 2;
struct CameraSuiteV2 {
    int (*setCameraFilmSize)(void* layer, int32_t units, const double* size);
};

// Lets a host without a screen of its own answer the plug-in's questions (a scripted host); a host without this
// suite leaves the plug-in to show its own alert. Answers 1 to 3 for the button, -1 when it cannot ask.
inline constexpr const char* kQuestionSuite = "Host Question Suite";
inline constexpr int32_t kQuestionSuiteVersion = 1;
struct QuestionSuiteV1 {
    int (*ask)(const char* message, const char* button1, const char* button2, const char* button3, int32_t* answer);
};

} // namespace hostsdk
