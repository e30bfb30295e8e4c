// The host's layer suites, declared by role: the layers of the active composition, their streams and keyframes,
// masks, project items, the selection, footage and the effect's own layer. Every call takes the host's
// reference first; handles are the host's and mean nothing to the effect beyond being passed back.
#pragma once

#include <cstdint>

#include "platform/hostsdk/HostTypes.h"

namespace hostsdk {

struct HostLayerObject;
struct HostItemObject;
struct HostCompObject;
struct HostStreamObject;
struct HostCollectionObject;
struct HostFootageObject;
struct HostEffectObject;
struct HostMaskObject;
using HostLayerH = HostLayerObject*;
using HostItemH = HostItemObject*;
using HostCompH = HostCompObject*;
using HostStreamH = HostStreamObject*;
using HostCollectionH = HostCollectionObject*;
using HostFootageH = HostFootageObject*;
using HostEffectH = HostEffectObject*;
using HostMaskH = HostMaskObject*;

// A host time: value / scale seconds.
struct HostTime {
    int64_t value = 0;
    uint32_t scale = 1;
};
inline constexpr int32_t kTimeModeComp = 1;

// The broker and the reference a suite handler works with.
struct HostBasicSuite {
    const HostSuiteBroker* broker = nullptr;
    void* ref = nullptr;
};

// Layer object types and the flag that switches a layer's video.
inline constexpr int32_t kLayerObjectOrdinary = 0;
inline constexpr int32_t kLayerObjectLight = 1;
inline constexpr int32_t kLayerObjectCamera = 2;
inline constexpr int32_t kLayerObjectText = 3;
inline constexpr int32_t kLayerFlagVideo = 1;
inline constexpr int32_t kLayerFlagAutoOrient = 0x2000;
inline constexpr int32_t kLayerNameBytes = 64;

inline constexpr const char* kLayerSuite = "AEGP Layer Suite";
inline constexpr int32_t kLayerSuiteVersion = 11;
struct LayerSuiteV11 {
    int (*layerCount)(void* ref, HostCompH comp, int32_t* count);
    int (*layerByIndex)(void* ref, HostCompH comp, int32_t index, HostLayerH* layer);
    // Null when the layer has no source (a camera, a light, a text layer).
    int (*sourceItem)(void* ref, HostLayerH layer, HostItemH* item);
    int (*parentComp)(void* ref, HostLayerH layer, HostCompH* comp);
    // The layer's own name (empty when it has none) and its source's, each terminated within 64 bytes.
    int (*layerName)(void* ref, int32_t pluginId, HostLayerH layer, char name[kLayerNameBytes],
                     char sourceName[kLayerNameBytes]);
    int (*layerFlags)(void* ref, HostLayerH layer, int32_t* flags);
    int (*setLayerFlag)(void* ref, HostLayerH layer, int32_t flag, int32_t on);
    int (*currentTime)(void* ref, HostLayerH layer, int32_t timeMode, HostTime* time);
    int (*inPoint)(void* ref, HostLayerH layer, int32_t timeMode, HostTime* time);
    int (*duration)(void* ref, HostLayerH layer, int32_t timeMode, HostTime* time);
    int (*objectType)(void* ref, HostLayerH layer, int32_t* type);
    int (*is3D)(void* ref, HostLayerH layer, int32_t* threeD);
    int (*layerId)(void* ref, HostLayerH layer, int32_t* id);
    // Row-major, points as row vectors, the host's axes.
    int (*layerToWorld)(void* ref, HostLayerH layer, const HostTime* compTime, double matrix[16]);
    int (*layerFromId)(void* ref, HostCompH comp, int32_t id, HostLayerH* layer);
};

// Layer streams by the host's numbers.
inline constexpr int32_t kLayerStreamAnchor = 0;
inline constexpr int32_t kLayerStreamPosition = 1;
inline constexpr int32_t kLayerStreamScale = 2;
inline constexpr int32_t kLayerStreamRotationZ = 3;
inline constexpr int32_t kLayerStreamRotationX = 8;
inline constexpr int32_t kLayerStreamRotationY = 9;
inline constexpr int32_t kLayerStreamOrientation = 10;
inline constexpr int32_t kLayerStreamZoom = 11;
inline constexpr int32_t kMaskStreamOutline = 400;

// A stream's value: up to three numbers (a point, an angle, a layer id), or a mask's outline.
struct HostMaskOutlineObject;
using HostMaskOutlineH = HostMaskOutlineObject*;
struct HostStreamValue {
    HostStreamH stream = nullptr;
    double v[3] = {0.0, 0.0, 0.0};
    HostMaskOutlineH outline = nullptr;
};

inline constexpr const char* kStreamSuite = "AEGP Stream Suite";
inline constexpr int32_t kStreamSuiteVersion = 7;
struct StreamSuiteV7 {
    int (*newLayerStream)(void* ref, int32_t pluginId, HostLayerH layer, int32_t stream, HostStreamH* out);
    int (*newEffectStream)(void* ref, int32_t pluginId, HostEffectH effect, int32_t paramIndex, HostStreamH* out);
    int (*newMaskStream)(void* ref, int32_t pluginId, HostMaskH mask, int32_t stream, HostStreamH* out);
    int (*disposeStream)(void* ref, HostStreamH stream);
    // The value at a time, after expressions unless preExpression is set; disposed with disposeStreamValue.
    int (*newStreamValue)(void* ref, int32_t pluginId, HostStreamH stream, int32_t timeMode, const HostTime* time,
                          int32_t preExpression, HostStreamValue* value);
    int (*disposeStreamValue)(void* ref, HostStreamValue* value);
    // The stream's value when it has no keyframes.
    int (*setStreamValue)(void* ref, int32_t pluginId, HostStreamH stream, HostStreamValue* value);
};

// One keyframe's speed and influence in one dimension, on its way in or out.
struct HostKeyframeEase {
    double speed = 0.0;
    double influence = 0.0;
};
struct HostAddKeyframesObject;
using HostAddKeyframesH = HostAddKeyframesObject*;
// Keyframe flags and interpolations.
inline constexpr int32_t kKeyframeFlagBits[] = {1, 2, 4, 8, 16};
inline constexpr const char* kKeyframeSuite = "AEGP Keyframe Suite";
inline constexpr int32_t kKeyframeSuiteVersion = 3;
struct KeyframeSuiteV3 {
    int (*keyframeCount)(void* ref, HostStreamH stream, int32_t* count);
    int (*keyframeTime)(void* ref, HostStreamH stream, int32_t index, int32_t timeMode, HostTime* time);
    // A keyframe at the time (replacing one there): its index.
    int (*insertKeyframe)(void* ref, HostStreamH stream, int32_t timeMode, const HostTime* time, int32_t* index);
    // Values and tangents are given back through the stream suite's disposeStreamValue.
    int (*keyframeValue)(void* ref, int32_t pluginId, HostStreamH stream, int32_t index, HostStreamValue* value);
    int (*setKeyframeValue)(void* ref, HostStreamH stream, int32_t index, const HostStreamValue* value);
    int (*temporalDimensionality)(void* ref, HostStreamH stream, int16_t* dimensions);
    int (*spatialTangents)(void* ref, int32_t pluginId, HostStreamH stream, int32_t index, HostStreamValue* in,
                           HostStreamValue* out);
    int (*setSpatialTangents)(void* ref, HostStreamH stream, int32_t index, const HostStreamValue* in,
                              const HostStreamValue* out);
    int (*temporalEase)(void* ref, HostStreamH stream, int32_t index, int32_t dimension, HostKeyframeEase* in,
                        HostKeyframeEase* out);
    int (*setTemporalEase)(void* ref, HostStreamH stream, int32_t index, int32_t dimension, const HostKeyframeEase* in,
                           const HostKeyframeEase* out);
    int (*keyframeFlags)(void* ref, HostStreamH stream, int32_t index, int32_t* flags);
    int (*setKeyframeFlag)(void* ref, HostStreamH stream, int32_t index, int32_t flag, int32_t on);
    int (*interpolation)(void* ref, HostStreamH stream, int32_t index, int32_t* in, int32_t* out);
    int (*setInterpolation)(void* ref, HostStreamH stream, int32_t index, int32_t in, int32_t out);
    // A batch of added keyframes, ended with add set to keep them.
    int (*startAddKeyframes)(void* ref, HostStreamH stream, HostAddKeyframesH* batch);
    int (*addKeyframe)(void* ref, HostAddKeyframesH batch, int32_t timeMode, const HostTime* time, int32_t* index);
    int (*setAddedKeyframeValue)(void* ref, HostAddKeyframesH batch, int32_t index, const HostStreamValue* value);
    int (*endAddKeyframes)(void* ref, int32_t add, HostAddKeyframesH batch);
};

// A vertex of a path: its position and its two tangents (relative to the vertex in a mask's outline, absolute in
// a text outline).
struct HostPathVertex {
    double x = 0.0, y = 0.0;
    double inX = 0.0, inY = 0.0;
    double outX = 0.0, outY = 0.0;
};
inline constexpr const char* kMaskOutlineSuite = "AEGP Mask Outline Suite";
inline constexpr int32_t kMaskOutlineSuiteVersion = 3;
struct MaskOutlineSuiteV3 {
    int (*isOpen)(void* ref, HostMaskOutlineH outline, int32_t* open);
    int (*segmentCount)(void* ref, HostMaskOutlineH outline, int32_t* count);
    int (*vertex)(void* ref, HostMaskOutlineH outline, int32_t index, HostPathVertex* vertex);
};

struct HostPathObject;
using HostPathH = HostPathObject*;
inline constexpr const char* kPathDataSuite = "PF Path Data Suite";
inline constexpr int32_t kPathDataSuiteVersion = 1;
struct PathDataSuiteV1 {
    int (*isOpen)(void* ref, void* effectRef, HostPathH path, int32_t* open);
    int (*segmentCount)(void* ref, void* effectRef, HostPathH path, int32_t* count);
    int (*vertex)(void* ref, void* effectRef, HostPathH path, int32_t index, HostPathVertex* vertex);
};

struct HostTextOutlinesObject;
using HostTextOutlinesH = HostTextOutlinesObject*;
inline constexpr const char* kTextLayerSuite = "AEGP Text Layer Suite";
inline constexpr int32_t kTextLayerSuiteVersion = 1;
struct TextLayerSuiteV1 {
    // Null when the layer has no text.
    int (*newTextOutlines)(void* ref, HostLayerH layer, const HostTime* time, HostTextOutlinesH* outlines);
    int (*disposeTextOutlines)(void* ref, HostTextOutlinesH outlines);
    int (*outlineCount)(void* ref, HostTextOutlinesH outlines, int32_t* count);
    int (*outlineAt)(void* ref, HostTextOutlinesH outlines, int32_t index, HostPathH* path);
};

inline constexpr const char* kMaskSuite = "AEGP Layer Mask Suite";
inline constexpr int32_t kMaskSuiteVersion = 5;
struct MaskSuiteV5 {
    int (*maskCount)(void* ref, HostLayerH layer, int32_t* count);
    int (*maskByIndex)(void* ref, HostLayerH layer, int32_t index, HostMaskH* mask);
    int (*disposeMask)(void* ref, HostMaskH mask);
};

inline constexpr const char* kInterfaceSuite = "AEGP PF Interface Suite";
inline constexpr int32_t kInterfaceSuiteVersion = 1;
struct InterfaceSuiteV1 {
    int (*effectLayer)(void* ref, void* effectRef, HostLayerH* layer);
    int (*newEffectForEffect)(void* ref, int32_t pluginId, void* effectRef, HostEffectH* effect);
};

inline constexpr const char* kEffectSuite = "AEGP Effect Suite";
inline constexpr int32_t kEffectSuiteVersion = 3;
struct EffectSuiteV3 {
    int (*disposeEffect)(void* ref, HostEffectH effect);
};

inline constexpr int32_t kItemTypeComp = 2;
inline constexpr const char* kItemSuite = "AEGP Item Suite";
inline constexpr int32_t kItemSuiteVersion = 10;
struct ItemSuiteV10 {
    // Null when no item is active.
    int (*activeItem)(void* ref, HostItemH* item);
    // The item after `item` in the project (the first for null); null at the end.
    int (*nextProjectItem)(void* ref, HostItemH item, HostItemH* next);
    int (*itemType)(void* ref, HostItemH item, int32_t* type);
    int (*itemName)(void* ref, HostItemH item, char name[kLayerNameBytes]);
    int (*itemDimensions)(void* ref, HostItemH item, int32_t* width, int32_t* height);
    int (*itemPixelAspect)(void* ref, HostItemH item, HostRatio* aspect);
};

inline constexpr const char* kCompSuite = "AEGP Comp Suite";
inline constexpr int32_t kCompSuiteVersion = 9;
struct CompSuiteV9 {
    int (*compFromItem)(void* ref, HostItemH item, HostCompH* comp);
    int (*newCollectionFromSelection)(void* ref, int32_t pluginId, HostCompH comp, HostCollectionH* collection);
};

inline constexpr int32_t kCollectionItemLayer = 1;
struct HostCollectionItem {
    int32_t type = 0;
    HostLayerH layer = nullptr;
};
inline constexpr const char* kCollectionSuite = "AEGP Collection Suite";
inline constexpr int32_t kCollectionSuiteVersion = 2;
struct CollectionSuiteV2 {
    int (*itemCount)(void* ref, HostCollectionH collection, int32_t* count);
    int (*itemByIndex)(void* ref, HostCollectionH collection, int32_t index, HostCollectionItem* item);
    int (*disposeCollection)(void* ref, HostCollectionH collection);
};

inline constexpr uint32_t kFootageSignatureSolid = 0x536F6C69;
inline constexpr const char* kFootageSuite = "AEGP Footage Suite";
inline constexpr int32_t kFootageSuiteVersion = 7;
struct FootageSuiteV7 {
    int (*mainFootage)(void* ref, HostItemH item, HostFootageH* footage);
    int (*footageSignature)(void* ref, HostFootageH footage, uint32_t* signature);
    int (*setSolidDimensions)(void* ref, HostItemH item, int32_t undoable, int32_t width, int32_t height);
};

// The layer tools' undo groups: every start is paired with an end.
inline constexpr const char* kLayerUtilitySuite = "AEGP Utility Suite";
inline constexpr int32_t kLayerUtilitySuiteVersion = 10;
struct LayerUtilitySuiteV10 {
    int (*startUndoGroup)(void* ref, const char* name);
    int (*endUndoGroup)(void* ref);
};

} // namespace hostsdk
