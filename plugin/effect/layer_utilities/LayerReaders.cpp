// LayerReaders: a layer's placement, rotation, timing, keyframes and source, and layers found by place or name.
#include "plugin/effect/layer_utilities/LayerReaders.h"

#include "plugin/effect/HostMatrix.h"
#include "plugin/effect/layer_utilities/LayerStreams.h"

#include <cmath>
#include <cstring>

using namespace hostsdk;

namespace {

// Answers questions about host layers through the host's suites: placement, rotation, timing,
// source size, and lookup by parameter, index or name; two functions also change layers in bulk.
// Where a layer parameter is given, the layer id is read from its stream first and then resolved
// within the composition that holds the effect's own layer. Stream and effect handles sit in small
// holders whose destructors release them, while stream values are disposed by hand before their
// stream goes. Failures go through requireHost or come back as a return value such as null or -1,
// depending on the function.
constexpr double kSmallestScale = 0.0001;
constexpr uint32_t kDeepFloatPixelCode = 0x32336561;

// A zero denominator gives 1.0, which layerTransformAt then uses as a square pixel aspect; 10/11
// gives about 0.909.
double ratioValue(const HostRatio& ratio) {
    return ratio.den != 0 ? static_cast<double>(ratio.num) / ratio.den : 1.0;
}

// Releases what the layer-parameter lookup made, in the order it made them backwards.
struct EffectStreamLookup {
    LayerSuiteHandler& suites;
    HostEffectH effect = nullptr;
    HostStreamH stream = nullptr;
    // Null handles are skipped, so a lookup that stops after making the effect but before the
    // stream releases only the effect.
    ~EffectStreamLookup() {
        if (stream != nullptr) suites.streams().disposeStream(suites.ref(), stream);
        if (effect != nullptr) suites.effects().disposeEffect(suites.ref(), effect);
    }
};

// The layer id the effect's layer parameter holds at the time.
int32_t layerParamId(LayerSuiteHandler& suites, int32_t pluginId, const HostCallData* inData, int32_t paramIndex,
                     const HostTime& time, HostCompH& comp) {
    HostLayerH effectLayer = nullptr;
    requireHost(suites.effectInterface().effectLayer(suites.ref(), inData->effectRef, &effectLayer));
    // Sets comp for the caller too, which looks the id up in that same composition.
    requireHost(suites.layers().parentComp(suites.ref(), effectLayer, &comp));
    EffectStreamLookup lookup{suites};
    requireHost(suites.effectInterface().newEffectForEffect(suites.ref(), pluginId, inData->effectRef, &lookup.effect));
    requireHost(suites.streams().newEffectStream(suites.ref(), pluginId, lookup.effect, paramIndex, &lookup.stream));
    HostStreamValue value;
    requireHost(
        suites.streams().newStreamValue(suites.ref(), pluginId, lookup.stream, kTimeModeComp, &time, 0, &value));
    // The stream carries the id as a floating-point value, 12.0 for layer 12; it is copied out
    // before the value is disposed.
    const auto id = static_cast<int32_t>(value.v[0]);
    suites.streams().disposeStreamValue(suites.ref(), &value);
    return id;
}

// Gives a stream back on every path out of a keyframe read.
struct PositionStream {
    LayerSuiteHandler& suites;
    HostStreamH stream = nullptr;
    ~PositionStream() {
        if (stream != nullptr) suites.streams().disposeStream(suites.ref(), stream);
    }
};

} // namespace

// Works in three steps: the host's matrix is converted to scene space, the anchor offset is
// multiplied in, then the scale is divided out. `out` is set along the way and ends with the
// angles of the final matrix.
int layerTransformAt(const HostCallData* inData, HostLayerH layer, const HostTime& time, Transform& out) {
    LayerSuiteHandler suites(inData);
    HostTime at = time;
    // Negative times are read as 0, for the matrix and the anchor alike.
    if (at.value < 0) at.value = 0;
    Matrix4 world = convertHostMatrix(hostLayerMatrix(suites, layer, at), inData->width, inData->height,
                                      ratioValue(inData->pixelAspectRatio));
    const StreamSuiteV7& streams = suites.streams();
    HostStreamH anchorStream = nullptr;
    requireHost(streams.newLayerStream(suites.ref(), 0, layer, kLayerStreamAnchor, &anchorStream));
    // Takes charge of the stream just made; it is released on return, after the anchor value has
    // been disposed.
    PositionStream hold{suites, anchorStream};
    HostStreamValue anchor;
    const int result = streams.newStreamValue(suites.ref(), 0, anchorStream, kTimeModeComp, &at, 0, &anchor);
    // The anchor's y is negated in the product: with an identity world, anchor (100, 50, 0) puts
    // (100, -50, 0) in the translation row.
    Matrix4 placed = anchoredMatrix(Vector3{anchor.v[0], anchor.v[1], anchor.v[2]}, world);
    if (result == 0) streams.disposeStreamValue(suites.ref(), &anchor);
    out.setMatrix(placed);
    const Vector3 scale = out.scale();
    // All three axes must exceed the limit before any is divided, since 1 / scale grows without
    // bound near 0; a layer flattened on one axis keeps its scale on all. A scale of 2 gives a
    // factor of 0.5.
    if (std::fabs(scale.x) > kSmallestScale && std::fabs(scale.y) > kSmallestScale &&
        std::fabs(scale.z) > kSmallestScale) {
        Matrix4 unscale, unscaled;
        unscale.makeScale(1.0 / scale.x, 1.0 / scale.y, 1.0 / scale.z);
        Matrix4::multiply(unscaled, unscale, placed);
        placed = unscaled;
        out.setMatrix(placed);
    }
    double x = 0.0, y = 0.0, z = 0.0;
    placed.eulerAngles(x, y, z, "xyz");
    // Set after the last setMatrix, which would otherwise replace these angles with its own.
    out.setRotate(Vector3{x, y, z});
    return result;
}

// Walks the composition and compares ids itself; a layer that cannot be read is passed over and
// does not end the search.
HostLayerH layerFromLayerParam(const HostCallData* inData, int32_t pluginId, int32_t paramIndex) {
    LayerSuiteHandler suites(inData);
    HostCompH comp = nullptr;
    const int32_t id = layerParamId(suites, pluginId, inData, paramIndex, HostTime{0, 1}, comp);
    int32_t count = 0;
    requireHost(suites.layers().layerCount(suites.ref(), comp, &count));
    for (int32_t i = 0; i < count; ++i) {
        HostLayerH layer = nullptr;
        int32_t layerId = 0;
        if (suites.layers().layerByIndex(suites.ref(), comp, i, &layer) != 0) continue;
        if (suites.layers().layerId(suites.ref(), layer, &layerId) == 0 && layerId == id) return layer;
    }
    return nullptr;
}

// Asks the host for the layer directly instead of walking the composition; a failure of that last
// lookup becomes null.
HostLayerH layerFromLayerParamById(LayerSuiteHandler& suites, int32_t pluginId, const HostCallData* inData,
                                   const HostTime& time, int32_t paramIndex) {
    HostCompH comp = nullptr;
    const int32_t id = layerParamId(suites, pluginId, inData, paramIndex, time, comp);
    HostLayerH layer = nullptr;
    if (suites.layers().layerFromId(suites.ref(), comp, id, &layer) != 0) return nullptr;
    return layer;
}

// The parameter itself is read at time 0 whatever `time` is; only the placement follows `time`.
int layerParamTransformAt(const HostCallData* inData, int32_t pluginId, int32_t paramIndex, const HostTime& time,
                          Transform& out) {
    HostLayerH layer = layerFromLayerParam(inData, pluginId, paramIndex);
    if (layer == nullptr) return -1;
    return layerTransformAt(inData, layer, time, out);
}

bool isLayerParam3D(const HostCallData* inData, int32_t pluginId, int32_t paramIndex) {
    HostLayerH layer = layerFromLayerParam(inData, pluginId, paramIndex);
    if (layer == nullptr) return false;
    LayerSuiteHandler suites(inData);
    int32_t threeD = 0;
    // A failed query counts as 2D, as does a parameter without a layer.
    return suites.layers().is3D(suites.ref(), layer, &threeD) == 0 && threeD != 0;
}

Vector3 layerRotationAt(const HostCallData* inData, int32_t pluginId, HostLayerH layer, const HostTime& time) {
    LayerSuiteHandler suites(inData);
    const Vector3 rotation{readLayerStream(suites, pluginId, layer, kLayerStreamRotationX, time).x,
                           readLayerStream(suites, pluginId, layer, kLayerStreamRotationY, time).x,
                           readLayerStream(suites, pluginId, layer, kLayerStreamRotationZ, time).x};
    // One nonzero angle is enough to skip the orientation: rotations (0, 0, 30) are returned as
    // they are, and the two are never added together.
    if (rotation.x != 0.0 || rotation.y != 0.0 || rotation.z != 0.0) return rotation;
    return readLayerStream(suites, pluginId, layer, kLayerStreamOrientation, time);
}

int layerOutPoint(const HostCallData* inData, HostLayerH layer, HostTime& inPoint, HostTime& outPoint) {
    LayerSuiteHandler suites(inData);
    HostTime duration;
    requireHost(suites.layers().inPoint(suites.ref(), layer, kTimeModeComp, &inPoint));
    requireHost(suites.layers().duration(suites.ref(), layer, kTimeModeComp, &duration));
    // The ticks are added and the in point's scale is kept: 10/24 and a duration of 50/24 give
    // 60/24.
    outPoint = HostTime{inPoint.value + duration.value, inPoint.scale};
    return 0;
}

int positionKeyCount(const HostCallData* inData, int32_t pluginId, HostLayerH layer) {
    LayerSuiteHandler suites(inData);
    // The holder exists before the stream is made, so the handle is covered from the moment the
    // host fills it in.
    PositionStream position{suites};
    requireHost(suites.streams().newLayerStream(suites.ref(), pluginId, layer, kLayerStreamPosition, &position.stream));
    int32_t count = 0;
    requireHost(suites.keyframes().keyframeCount(suites.ref(), position.stream, &count));
    return count;
}

HostTime positionKeyTime(const HostCallData* inData, int32_t pluginId, HostLayerH layer, bool last) {
    LayerSuiteHandler suites(inData);
    PositionStream position{suites};
    requireHost(suites.streams().newLayerStream(suites.ref(), pluginId, layer, kLayerStreamPosition, &position.stream));
    int32_t count = 0;
    requireHost(suites.keyframes().keyframeCount(suites.ref(), position.stream, &count));
    // With a single keyframe the first can be had but not the last. The (0, 0) answer has a scale
    // of 0, so callers must check it before dividing.
    if (count <= 0 || (last && count < 2)) return HostTime{0, 0};
    HostTime time;
    // Keyframe indices start at 0, so the last of 5 keyframes is number 4.
    requireHost(
        suites.keyframes().keyframeTime(suites.ref(), position.stream, last ? count - 1 : 0, kTimeModeComp, &time));
    return time;
}

int layerSourceSize(const HostCallData* inData, HostLayerH layer, int& width, int& height) {
    LayerSuiteHandler suites(inData);
    const ItemSuiteV10& items = suites.items();
    HostItemH active = nullptr;
    int32_t type = 0;
    // The active item must be a composition even if the layer has a source of its own; width and
    // height stay untouched on -1.
    if (items.activeItem(suites.ref(), &active) != 0 || active == nullptr) return -1;
    if (items.itemType(suites.ref(), active, &type) != 0 || type != kItemTypeComp) return -1;
    HostItemH source = nullptr;
    // The active item is known to be a composition by now, so its size can stand in for a missing
    // source.
    if (suites.layers().sourceItem(suites.ref(), layer, &source) != 0 || source == nullptr) source = active;
    int32_t w = 0, h = 0;
    requireHost(items.itemDimensions(suites.ref(), source, &w, &h));
    width = w;
    height = h;
    return 0;
}

HostLayerH compLayerAt(LayerSuiteHandler& suites, HostCompH comp, int32_t index) {
    int32_t count = 0;
    // The range is checked against a fresh count on each call: with 3 layers, indices 0 to 2 pass
    // and 3 gives null.
    if (index < 0 || suites.layers().layerCount(suites.ref(), comp, &count) != 0 || index >= count) return nullptr;
    HostLayerH layer = nullptr;
    if (suites.layers().layerByIndex(suites.ref(), comp, index, &layer) != 0) return nullptr;
    return layer;
}

// Compares handles, not layer ids, and returns the lowest matching index.
int32_t compLayerIndex(LayerSuiteHandler& suites, HostCompH comp, HostLayerH layer) {
    int32_t count = 0;
    requireHost(suites.layers().layerCount(suites.ref(), comp, &count));
    for (int32_t i = 0; i < count; ++i)
        if (compLayerAt(suites, comp, i) == layer) return i;
    return -1;
}

HostLayerH findCompLayerByName(LayerSuiteHandler& suites, int32_t pluginId, HostCompH comp, const char* fallbackName,
                               const char* name) {
    // An empty name counts like a null one and gives way to fallbackName.
    const char* wanted = name != nullptr && name[0] != '\0' ? name : fallbackName;
    if (wanted == nullptr) return nullptr;
    int32_t count = 0;
    requireHost(suites.layers().layerCount(suites.ref(), comp, &count));
    for (int32_t i = 0; i < count; ++i) {
        HostLayerH layer = compLayerAt(suites, comp, i);
        char own[kLayerNameBytes] = {};
        char source[kLayerNameBytes] = {};
        if (layer == nullptr || suites.layers().layerName(suites.ref(), pluginId, layer, own, source) != 0) continue;
        // Forces an end on both buffers, so that strcmp stops even if the host filled them
        // completely.
        own[kLayerNameBytes - 1] = source[kLayerNameBytes - 1] = '\0';
        // A layer without a name of its own goes by its source's: with source "Sky" it answers to
        // "Sky", but once named "Blue" only "Blue" finds it. Case counts, and the lowest index
        // wins among duplicates.
        if (std::strcmp(own[0] != '\0' ? own : source, wanted) == 0) return layer;
    }
    return nullptr;
}

HostItemH findProjectItemByName(LayerSuiteHandler& suites, HostItemH start, const char* name) {
    const ItemSuiteV10& items = suites.items();
    HostItemH item = start;
    // The step to the next item is in the condition, so start itself is not compared and a
    // `continue` below still advances. `name` must not be null, as it goes straight to strcmp.
    while (items.nextProjectItem(suites.ref(), item, &item) == 0 && item != nullptr) {
        char itemName[kLayerNameBytes] = {};
        if (items.itemName(suites.ref(), item, itemName) != 0) continue;
        itemName[kLayerNameBytes - 1] = '\0';
        if (std::strcmp(itemName, name) == 0) return item;
    }
    return nullptr;
}

// Each host call overwrites the result, so it tells of the last call made and not of the whole
// run.
int hideFlatLayers(LayerSuiteHandler& suites, HostCompH comp) {
    int32_t count = 0;
    int result = suites.layers().layerCount(suites.ref(), comp, &count);
    for (int32_t i = 0; i < count; ++i) {
        HostLayerH layer = compLayerAt(suites, comp, i);
        int32_t type = 0, threeD = 0;
        if (layer == nullptr) continue;
        result = suites.layers().objectType(suites.ref(), layer, &type);
        // Other object types are left alone before their 3D state is even asked for.
        if (type != kLayerObjectOrdinary && type != kLayerObjectText) continue;
        result = suites.layers().is3D(suites.ref(), layer, &threeD);
        if (threeD == 0) result = suites.layers().setLayerFlag(suites.ref(), layer, kLayerFlagVideo, 0);
    }
    return result;
}

int scaleFlatSolids(LayerSuiteHandler& suites, HostCompH comp, double factor) {
    int32_t count = 0;
    int result = suites.layers().layerCount(suites.ref(), comp, &count);
    for (int32_t i = 0; i < count; ++i) {
        HostLayerH layer = compLayerAt(suites, comp, i);
        int32_t type = 0, threeD = 0;
        if (layer == nullptr) continue;
        result = suites.layers().objectType(suites.ref(), layer, &type);
        result = suites.layers().is3D(suites.ref(), layer, &threeD);
        if (type != kLayerObjectOrdinary || threeD != 0) continue;
        HostItemH source = nullptr;
        HostFootageH footage = nullptr;
        uint32_t signature = 0;
        // Three steps establish that the layer is a solid: its source item, that item's main
        // footage, and the footage's signature. A layer that falls out at one of them keeps its
        // size.
        if (suites.layers().sourceItem(suites.ref(), layer, &source) != 0 || source == nullptr) continue;
        if (suites.footage().mainFootage(suites.ref(), source, &footage) != 0) continue;
        if (suites.footage().footageSignature(suites.ref(), footage, &signature) != 0 ||
            signature != kFootageSignatureSolid)
            continue;
        int32_t width = 0, height = 0;
        result = suites.items().itemDimensions(suites.ref(), source, &width, &height);
        // The size set is the source item's, not the layer's scale. Fractions are cut off, not
        // rounded: 101 x 75 at 0.5 becomes 50 x 37.
        result = suites.footage().setSolidDimensions(suites.ref(), source, 0, static_cast<int32_t>(width * factor),
                                                     static_cast<int32_t>(height * factor));
    }
    return result;
}

int bytesPerHostPixel(uint32_t pixelFormatCode) {
    // Only an exact match of the whole code gives 16; a row of 100 pixels thus counts as 1600
    // bytes, or 400 for any other code.
    return pixelFormatCode == kDeepFloatPixelCode ? 16 : 4;
}
