// LayerHostSuites: the composition's layers, their streams and keyframes, its items and selection as the layer
// suites hand them out. Handles are numbers: a layer's place + 1, the composition, a layer's source, and
// streams, effects and selections the host counts until they are given back.
#include "testhost/LayerHostSuites.h"

#include "platform/hostsdk/LayerSuites.h"
#include "testhost/CompositionSuite.h"
#include "testhost/LayerReport.h"
#include "testhost/TestHost.h"

#include <algorithm>
#include <map>
#include <cstring>

using namespace hostsdk;

namespace {

// The bases lie 0x1000000 apart, so the range a handle falls in tells its kind, and a number added
// to a base must stay below that distance. Layer handles use no base: they are small numbers
// counted from 1, far below these ranges.
constexpr uintptr_t kCompHandle = 0x70000000;
constexpr uintptr_t kSourceBase = 0x71000000;
constexpr uintptr_t kEffectHandle = 0x72000000;
constexpr uintptr_t kMaskBase = 0x73000000;
constexpr uintptr_t kCollectionHandle = 0x74000000;
constexpr uintptr_t kStreamBase = 0x75000000;
constexpr uintptr_t kTextBase = 0x76000000;
constexpr uintptr_t kTextPathBase = 0x77000000;
constexpr uintptr_t kBatchBase = 0x78000000;
// Packs a layer's place and an index within that layer into one number: mask 3 of the layer at
// place 2 is kMaskBase + 2003. This holds while a layer has at most 1000 masks or text outlines;
// one more would read back as the next layer's first.
constexpr uintptr_t kPerLayer = 1000;

// The ref each suite function receives must be the TestHost itself; the cast is unchecked, so null
// or another object is not caught here.
TestHost& hostOf(void* ref) {
    return *static_cast<TestHost*>(ref);
}

template <typename H>
H handleOf(uintptr_t value) {
    // A handle is a number dressed as a pointer. Nothing in these suites dereferences one; it is
    // turned back with numberOf and looked up.
    return reinterpret_cast<H>(value);
}

uintptr_t numberOf(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

// The layer behind a handle, or null.
CompositionLayer* layerOf(void* ref, HostLayerH handle, int* index = nullptr) {
    Composition& comp = hostOf(ref).editableComposition();
    const uintptr_t n = numberOf(handle);
    // With three layers the handles 1, 2 and 3 are valid, while 0 (a null handle) and 4 give null.
    // A handle names a place, not a layer, so after a reorder it would mean whichever layer then
    // stands there. The returned pointer goes into the layers vector and must not be kept across a
    // change to that vector.
    if (n == 0 || n > comp.layers.size()) return nullptr;
    if (index != nullptr) *index = static_cast<int>(n - 1);
    return &comp.layers[n - 1];
}

int layerIdOf(const Composition& comp, size_t index) {
    // A layer without an id of its own answers its place + 1, so the first layer is 1 and 0 is not
    // given out as the id of an unnumbered layer.
    return comp.layers[index].id != 0 ? comp.layers[index].id : static_cast<int>(index + 1);
}

// Decides which layers have an item: sourceItem answers null for the other kinds, and
// nextProjectItem steps over them.
bool hasSource(const CompositionLayer& layer) {
    return layer.kind == "solid" || layer.kind == "picture";
}

HostTime frameTime(void* ref, int frame) {
    const HostCallData& data = hostOf(ref).callData();
    // With a step of 1001 and a scale of 30000, frame 3 becomes 3003/30000. frameOfTime reverses
    // this for the same call data.
    return HostTime{frame * data.timeStep, data.timeScale};
}

int frameOfTime(void* ref, const HostTime* time) {
    const int64_t step = hostOf(ref).callData().timeStep;
    // Only the value is read, not the scale, so the time must be in the host's own scale. The
    // division drops the remainder: with a step of 1001, both 3003 and 3500 are frame 3. A null
    // time or a step that isn't positive gives frame 0, which also keeps the division away from
    // zero.
    return time != nullptr && step > 0 ? static_cast<int>(time->value / step) : 0;
}

// ---- layers ----

int layerCount(void* ref, HostCompH comp, int32_t* count) {
    if (numberOf(comp) != kCompHandle || count == nullptr) return kErrBadCallbackParam;
    *count = static_cast<int32_t>(hostOf(ref).composition().layers.size());
    return 0;
}

int layerByIndex(void* ref, HostCompH comp, int32_t index, HostLayerH* layer) {
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one. A valid index becomes the handle index + 1, the form layerOf expects.
    if (numberOf(comp) != kCompHandle || layer == nullptr || index < 0 ||
        static_cast<size_t>(index) >= hostOf(ref).composition().layers.size())
        return kErrBadCallbackParam;
    *layer = handleOf<HostLayerH>(static_cast<uintptr_t>(index) + 1);
    return 0;
}

int sourceItem(void* ref, HostLayerH handle, HostItemH* item) {
    int index = 0;
    const CompositionLayer* layer = layerOf(ref, handle, &index);
    // A layer without a source is not an error: the call answers 0 and hands out a null item. The
    // item's number carries the layer's place, which sourceLayerOf recovers.
    if (layer == nullptr || item == nullptr) return kErrBadCallbackParam;
    *item = hasSource(*layer) ? handleOf<HostItemH>(kSourceBase + static_cast<uintptr_t>(index)) : nullptr;
    return 0;
}

int parentComp(void* ref, HostLayerH handle, HostCompH* comp) {
    if (layerOf(ref, handle) == nullptr || comp == nullptr) return kErrBadCallbackParam;
    *comp = handleOf<HostCompH>(kCompHandle);
    return 0;
}

// The host's copy of a name: cut to 63 bytes and terminated, as a host with a 64-byte field does.
void copyName(char out[kLayerNameBytes], const std::string& name) {
    const size_t used = std::min(name.size(), static_cast<size_t>(kLayerNameBytes - 1));
    std::memcpy(out, name.data(), used);
    // memcpy brings no terminator, so it is written at the cut: a 5-byte name ends at out[5], a
    // 100-byte name at out[63].
    out[used] = '\0';
}

int layerName(void* ref, int32_t, HostLayerH handle, char name[kLayerNameBytes], char sourceName[kLayerNameBytes]) {
    const CompositionLayer* layer = layerOf(ref, handle);
    if (layer == nullptr || name == nullptr || sourceName == nullptr) return kErrBadCallbackParam;
    copyName(name, layer->name);
    copyName(sourceName, layer->sourceName);
    return 0;
}

int layerFlags(void* ref, HostLayerH handle, int32_t* flags) {
    const CompositionLayer* layer = layerOf(ref, handle);
    if (layer == nullptr || flags == nullptr) return kErrBadCallbackParam;
    *flags = layer->flags;
    return 0;
}

int setLayerFlag(void* ref, HostLayerH handle, int32_t flag, int32_t on) {
    int index = 0;
    CompositionLayer* layer = layerOf(ref, handle, &index);
    if (layer == nullptr) return kErrBadCallbackParam;
    // Switching on ors the bits in, switching off clears just those bits: flags 5 with flag 4 off
    // leaves 1. Other flags keep their state.
    layer->flags = on != 0 ? (layer->flags | flag) : (layer->flags & ~flag);
    // The video switch is held twice, as a flag bit and as videoOn, so both must change together
    // or readers of the two would disagree.
    if (flag == kLayerFlagVideo) layer->videoOn = on != 0;
    hostOf(ref).note("set flag " + std::to_string(index) + " " + std::to_string(flag) + " " + std::to_string(on));
    return 0;
}

int currentTime(void* ref, HostLayerH handle, int32_t, HostTime* time) {
    if (layerOf(ref, handle) == nullptr || time == nullptr) return kErrBadCallbackParam;
    *time = frameTime(ref, hostOf(ref).composition().currentFrame);
    return 0;
}

int inPoint(void* ref, HostLayerH handle, int32_t, HostTime* time) {
    const CompositionLayer* layer = layerOf(ref, handle);
    if (layer == nullptr || time == nullptr) return kErrBadCallbackParam;
    *time = frameTime(ref, layer->inPoint);
    return 0;
}

int duration(void* ref, HostLayerH handle, int32_t, HostTime* time) {
    const CompositionLayer* layer = layerOf(ref, handle);
    if (layer == nullptr || time == nullptr) return kErrBadCallbackParam;
    // A length of 0 or less means the layer runs to the composition's end: with a duration of 100
    // frames and an in point of 30, it lasts 70.
    const int64_t frames = layer->length > 0 ? layer->length : hostOf(ref).composition().duration - layer->inPoint;
    *time = frameTime(ref, static_cast<int>(frames));
    return 0;
}

int objectType(void* ref, HostLayerH handle, int32_t* type) {
    const CompositionLayer* layer = layerOf(ref, handle);
    // Kinds without a type of their own, such as solid and picture, fall through to the ordinary
    // type.
    if (layer == nullptr || type == nullptr) return kErrBadCallbackParam;
    *type = layer->kind == "light"    ? kLayerObjectLight
            : layer->kind == "camera" ? kLayerObjectCamera
            : layer->kind == "text"   ? kLayerObjectText
                                      : kLayerObjectOrdinary;
    return 0;
}

int is3D(void* ref, HostLayerH handle, int32_t* threeD) {
    const CompositionLayer* layer = layerOf(ref, handle);
    // Cameras and lights count as 3D whatever their own threeD setting says.
    if (layer == nullptr || threeD == nullptr) return kErrBadCallbackParam;
    *threeD = layer->threeD || layer->kind == "camera" || layer->kind == "light" ? 1 : 0;
    return 0;
}

int layerId(void* ref, HostLayerH handle, int32_t* id) {
    int index = 0;
    if (layerOf(ref, handle, &index) == nullptr || id == nullptr) return kErrBadCallbackParam;
    *id = layerIdOf(hostOf(ref).composition(), static_cast<size_t>(index));
    return 0;
}

int layerToWorld(void* ref, HostLayerH handle, const HostTime* time, double matrix[16]) {
    const CompositionLayer* layer = layerOf(ref, handle);
    if (layer == nullptr || matrix == nullptr) return kErrBadCallbackParam;
    // The matrix is worked out for the frame that the time falls in; a null time means frame 0, as
    // frameOfTime has it.
    compositionLayerMatrix(*layer, frameOfTime(ref, time), matrix);
    return 0;
}

int layerFromId(void* ref, HostCompH comp, int32_t id, HostLayerH* layer) {
    const Composition& composition = hostOf(ref).composition();
    if (numberOf(comp) != kCompHandle || layer == nullptr) return kErrBadCallbackParam;
    // Compares with the same id rule layerId answers by, so an id read there finds its layer
    // again. If two layers share an id, the first in order wins; an id nobody has is an error and
    // leaves the output untouched.
    for (size_t i = 0; i < composition.layers.size(); ++i)
        if (layerIdOf(composition, i) == id) {
            *layer = handleOf<HostLayerH>(i + 1);
            return 0;
        }
    return kErrBadCallbackParam;
}

// The functions are matched to the suite's members by position. inPoint and duration have the same
// signature, so swapping them would compile and quietly answer the wrong time; keep the order of
// the struct's declaration.
const LayerSuiteV11 kLayers{layerCount, layerByIndex, sourceItem,  parentComp,   layerName,
                            layerFlags, setLayerFlag, currentTime, inPoint,      duration,
                            objectType, is3D,         layerId,     layerToWorld, layerFromId};

// ---- streams ----

LayerHostState::StreamTarget* streamOf(void* ref, HostStreamH handle) {
    auto& streams = hostOf(ref).layerState().streams;
    // A null handle or one below the base wraps round to a huge number that isn't in the map, so
    // it comes back as null like a stream already given back. The pointer stays good until that
    // stream is erased, since map entries don't move when others are added.
    const auto found = streams.find(numberOf(handle) - kStreamBase);
    return found != streams.end() ? &found->second : nullptr;
}

HostStreamH lendStream(void* ref, const LayerHostState::StreamTarget& target) {
    LayerHostState& state = hostOf(ref).layerState();
    // Numbers are not reused within a state, so a handle given back stays unknown instead of
    // naming a later stream. The first stream is number 1 and has the handle 0x75000001.
    const uint64_t id = state.nextStream++;
    state.streams[id] = target;
    return handleOf<HostStreamH>(kStreamBase + id);
}

int newLayerStream(void* ref, int32_t, HostLayerH handle, int32_t stream, HostStreamH* out) {
    int index = 0;
    // The stream number itself isn't checked: a number the layer has no value for reads as the
    // default from defaultStreamValue.
    if (layerOf(ref, handle, &index) == nullptr || out == nullptr) return kErrBadCallbackParam;
    LayerHostState::StreamTarget target;
    target.layer = index;
    target.stream = stream;
    *out = lendStream(ref, target);
    return 0;
}

int newEffectStream(void* ref, int32_t, HostEffectH effect, int32_t paramIndex, HostStreamH* out) {
    if (numberOf(effect) != kEffectHandle || out == nullptr) return kErrBadCallbackParam;
    LayerHostState::StreamTarget target;
    // Layer stays -1, which is how keysOf and setStreamValue recognise an effect stream and refuse
    // it: its value can be read but has no keyframes.
    target.effectParam = paramIndex;
    *out = lendStream(ref, target);
    return 0;
}

// The layer and mask of a mask (or mask outline) handle; false for anything else.
bool maskOf(void* ref, const void* handle, int& layer, int& mask) {
    const uintptr_t n = numberOf(handle);
    // The upper bound is where the selection handle's range starts, so a selection or stream
    // handle isn't taken for a mask.
    if (n < kMaskBase || n >= kMaskBase + 0x1000000) return false;
    // Undoes the packing: 2003 past the base is layer 2003 / 1000 = 2 and mask 2003 % 1000 = 3.
    // Both outputs are written before they are checked against the composition, so they mean
    // something only when the answer is true.
    layer = static_cast<int>((n - kMaskBase) / kPerLayer);
    mask = static_cast<int>((n - kMaskBase) % kPerLayer);
    const Composition& comp = hostOf(ref).composition();
    return static_cast<size_t>(layer) < comp.layers.size() &&
           static_cast<size_t>(mask) < comp.layers[static_cast<size_t>(layer)].masks.size();
}

int newMaskStream(void* ref, int32_t, HostMaskH mask, int32_t stream, HostStreamH* out) {
    LayerHostState::StreamTarget target;
    // maskOf fills in the target's layer and mask as it checks the handle; on failure the
    // half-filled target is dropped and no stream is lent.
    if (!maskOf(ref, mask, target.layer, target.mask) || stream != kMaskStreamOutline || out == nullptr)
        return kErrBadCallbackParam;
    target.stream = stream;
    *out = lendStream(ref, target);
    return 0;
}

int disposeStream(void* ref, HostStreamH handle) {
    auto& streams = hostOf(ref).layerState().streams;
    // erase answers how many entries it removed, so 0 means the handle isn't on loan. The note
    // puts that in the host's journal, where a test can see it even if the plug-in ignores the
    // error.
    if (streams.erase(numberOf(handle) - kStreamBase) == 0) {
        hostOf(ref).note("fault: a stream given back twice or never lent");
        return kErrBadCallbackParam;
    }
    return 0;
}

// A stream without a value of its own: scales are 100 percent, everything else 0.
std::vector<double> defaultStreamValue(int stream) {
    // A scale of 0 would make an untouched layer vanish, so its neutral value is 100 and not 0.
    if (stream == kLayerStreamScale) return {100.0, 100.0, 100.0};
    return {0.0, 0.0, 0.0};
}

std::vector<double> layerStreamAt(const CompositionLayer& layer, int stream, int frame) {
    const auto keyed = layer.keys.find(stream);
    // keysOf can leave an empty keyframe list behind for a stream that was merely asked about, so
    // finding an entry isn't enough; an empty one falls through to the fixed value.
    if (keyed != layer.keys.end() && !keyed->second.empty()) {
        const CompositionLayer::Keyframe* at = &keyed->second.front();
        // Takes the latest keyframe at or before the frame and holds its value, without blending
        // towards the next. With keyframes at 0, 10 and 20, frame 15 reads the one at 10. Before
        // the first keyframe none qualifies and the first one's value stands.
        for (const auto& key : keyed->second)
            if (key.frame <= frame && key.frame >= at->frame) at = &key;
        return at->value;
    }
    const auto found = layer.streams.find(stream);
    return found != layer.streams.end() ? found->second : defaultStreamValue(stream);
}

int newStreamValue(void* ref, int32_t, HostStreamH handle, int32_t, const HostTime* time, int32_t,
                   HostStreamValue* value) {
    const LayerHostState::StreamTarget* target = streamOf(ref, handle);
    if (target == nullptr || value == nullptr) return kErrBadCallbackParam;
    *value = HostStreamValue();
    value->stream = handle;
    std::vector<double> values;
    // The target's fields choose the source. An effect stream reads a layer id by parameter index,
    // or 0 when none is set; a mask stream hands out an outline handle instead of numbers; the
    // rest read the layer's keyframes or fixed value. Mask must be tested before the plain layer
    // case, because a mask stream has its layer set too.
    if (target->effectParam >= 0) {
        const CompositionLayer* effectLayer = hostOf(ref).composition().effectLayer();
        if (effectLayer == nullptr) return kErrBadCallbackParam;
        const auto found = effectLayer->layerParamIds.find(target->effectParam);
        values.push_back(found != effectLayer->layerParamIds.end() ? found->second : 0.0);
    } else if (target->mask >= 0) {
        value->outline = handleOf<HostMaskOutlineH>(kMaskBase + static_cast<uintptr_t>(target->layer) * kPerLayer +
                                                    static_cast<uintptr_t>(target->mask));
    } else {
        const CompositionLayer& layer = hostOf(ref).composition().layers[static_cast<size_t>(target->layer)];
        values = layerStreamAt(layer, target->stream, frameOfTime(ref, time));
    }
    for (size_t i = 0; i < 3 && i < values.size(); ++i) value->v[i] = values[i];
    // Counted only once nothing can fail any more, so a call that answered an error leaves no
    // value to give back.
    ++hostOf(ref).layerState().liveValues;
    return 0;
}

int disposeStreamValue(void* ref, HostStreamValue* value) {
    // Nothing is freed: the struct is the caller's, and giving it back only lowers the count that
    // balanced() compares with 0. Each value from newStreamValue, keyframeValue or spatialTangents
    // needs one such call.
    if (value == nullptr) return kErrBadCallbackParam;
    --hostOf(ref).layerState().liveValues;
    return 0;
}

int setStreamValue(void* ref, int32_t, HostStreamH handle, HostStreamValue* value) {
    const LayerHostState::StreamTarget* target = streamOf(ref, handle);
    // Effect streams (layer -1) and mask streams are refused; this sets plain layer streams only.
    if (target == nullptr || value == nullptr || target->layer < 0 || target->mask >= 0) return kErrBadCallbackParam;
    CompositionLayer& layer = hostOf(ref).editableComposition().layers[static_cast<size_t>(target->layer)];
    // This is the fixed value. layerStreamAt prefers keyframes, so a stream that has some goes on
    // reading those.
    layer.streams[target->stream] = {value->v[0], value->v[1], value->v[2]};
    hostOf(ref).note("set stream " + std::to_string(target->layer) + " " + std::to_string(target->stream));
    return 0;
}

const StreamSuiteV7 kStreams{newLayerStream, newEffectStream,    newMaskStream, disposeStream,
                             newStreamValue, disposeStreamValue, setStreamValue};

// ---- keyframes ----

std::vector<CompositionLayer::Keyframe>* keysOf(void* ref, HostStreamH handle) {
    const LayerHostState::StreamTarget* target = streamOf(ref, handle);
    // Null for a stream not on loan and for an effect stream, whose layer is -1. The callers turn
    // that null into the bad-parameter error.
    if (target == nullptr || target->layer < 0) return nullptr;
    CompositionLayer& layer = hostOf(ref).editableComposition().layers[static_cast<size_t>(target->layer)];
    if (target->mask >= 0) return &layer.masks[static_cast<size_t>(target->mask)].keys;
    // The brackets create an empty list when the stream has none, so counting an unkeyed stream
    // answers 0 instead of failing, and insertKeyframe has a list to fill. layerStreamAt treats
    // such an empty list as no keyframes.
    return &layer.keys[target->stream];
}

CompositionLayer::Keyframe* keyOf(void* ref, HostStreamH handle, int32_t index) {
    auto* keys = keysOf(ref, handle);
    if (keys == nullptr || index < 0 || static_cast<size_t>(index) >= keys->size()) return nullptr;
    // The pointer goes into a vector, so it holds only until a keyframe is inserted or the list is
    // replaced. The functions here use it and drop it within one call.
    return &(*keys)[static_cast<size_t>(index)];
}

int keyframeCount(void* ref, HostStreamH handle, int32_t* count) {
    const auto* keys = keysOf(ref, handle);
    if (keys == nullptr || count == nullptr) return kErrBadCallbackParam;
    *count = static_cast<int32_t>(keys->size());
    return 0;
}

int keyframeTime(void* ref, HostStreamH handle, int32_t index, int32_t, HostTime* time) {
    const auto* key = keyOf(ref, handle, index);
    if (key == nullptr || time == nullptr) return kErrBadCallbackParam;
    *time = frameTime(ref, key->frame);
    return 0;
}

// Inserts a keyframe in time order (or finds the one at that frame): its index.
int32_t placeKey(std::vector<CompositionLayer::Keyframe>& keys, int frame) {
    size_t at = 0;
    while (at < keys.size() && keys[at].frame < frame) ++at;
    if (at == keys.size() || keys[at].frame != frame) {
        CompositionLayer::Keyframe key;
        key.frame = frame;
        // A new keyframe starts at zeros, not at the stream's value there; the caller sets the
        // value in a second call with the index it got.
        key.value = {0.0, 0.0, 0.0};
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    }
    return static_cast<int32_t>(at);
}

int insertKeyframe(void* ref, HostStreamH handle, int32_t, const HostTime* time, int32_t* index) {
    auto* keys = keysOf(ref, handle);
    if (keys == nullptr || time == nullptr || index == nullptr) return kErrBadCallbackParam;
    *index = placeKey(*keys, frameOfTime(ref, time));
    return 0;
}

void fillValue(void* ref, HostStreamH handle, const std::vector<double>& values, HostStreamValue* value) {
    *value = HostStreamValue();
    value->stream = handle;
    for (size_t i = 0; i < 3 && i < values.size(); ++i) value->v[i] = values[i];
    // Each value filled here is on loan and must go back through disposeStreamValue, just like one
    // from newStreamValue.
    ++hostOf(ref).layerState().liveValues;
}

int keyframeValue(void* ref, int32_t, HostStreamH handle, int32_t index, HostStreamValue* value) {
    const auto* key = keyOf(ref, handle, index);
    if (key == nullptr || value == nullptr) return kErrBadCallbackParam;
    fillValue(ref, handle, key->value, value);
    return 0;
}

int setKeyframeValue(void* ref, HostStreamH handle, int32_t index, const HostStreamValue* value) {
    auto* key = keyOf(ref, handle, index);
    if (key == nullptr || value == nullptr) return kErrBadCallbackParam;
    // Three numbers are stored whatever the stream's own dimension, so a caller with fewer should
    // leave the rest at a harmless value such as 0.
    key->value = {value->v[0], value->v[1], value->v[2]};
    return 0;
}

// Scale keeps a speed for each of its three dimensions; a spatial stream's speed is one number along its path.
int temporalDimensionality(void* ref, HostStreamH handle, int16_t* dimensions) {
    if (keysOf(ref, handle) == nullptr || dimensions == nullptr) return kErrBadCallbackParam;
    // keysOf answered non-null just before, which it does only for a stream on loan, so the target
    // needs no null test here.
    const LayerHostState::StreamTarget* target = streamOf(ref, handle);
    *dimensions = target->stream == kLayerStreamScale ? 3 : 1;
    return 0;
}

int spatialTangents(void* ref, int32_t, HostStreamH handle, int32_t index, HostStreamValue* in, HostStreamValue* out) {
    const auto* key = keyOf(ref, handle, index);
    const LayerHostState::StreamTarget* target = streamOf(ref, handle);
    if (key == nullptr || in == nullptr || out == nullptr) return kErrBadCallbackParam;
    // Only the spatial streams have tangents.
    if (target->stream != kLayerStreamPosition && target->stream != kLayerStreamAnchor) return kErrBadCallbackParam;
    // Two values are lent by one call, so the caller owes two disposals. The checks all come
    // first; an error lends neither.
    fillValue(ref, handle, key->inTangent, in);
    fillValue(ref, handle, key->outTangent, out);
    return 0;
}

int setSpatialTangents(void* ref, HostStreamH handle, int32_t index, const HostStreamValue* in,
                       const HostStreamValue* out) {
    auto* key = keyOf(ref, handle, index);
    if (key == nullptr || in == nullptr || out == nullptr) return kErrBadCallbackParam;
    key->inTangent = {in->v[0], in->v[1], in->v[2]};
    key->outTangent = {out->v[0], out->v[1], out->v[2]};
    return 0;
}

int temporalEase(void* ref, HostStreamH handle, int32_t index, int32_t dimension, HostKeyframeEase* in,
                 HostKeyframeEase* out) {
    const auto* key = keyOf(ref, handle, index);
    // The ease arrays are indexed by the caller's dimension, so it is limited to 0, 1 and 2. The
    // limit is the same for each stream, including those whose temporalDimensionality is 1.
    if (key == nullptr || in == nullptr || out == nullptr || dimension < 0 || dimension > 2)
        return kErrBadCallbackParam;
    *in = HostKeyframeEase{key->easeIn[dimension][0], key->easeIn[dimension][1]};
    *out = HostKeyframeEase{key->easeOut[dimension][0], key->easeOut[dimension][1]};
    return 0;
}

int setTemporalEase(void* ref, HostStreamH handle, int32_t index, int32_t dimension, const HostKeyframeEase* in,
                    const HostKeyframeEase* out) {
    auto* key = keyOf(ref, handle, index);
    if (key == nullptr || in == nullptr || out == nullptr || dimension < 0 || dimension > 2)
        return kErrBadCallbackParam;
    // Slot 0 holds the speed and slot 1 the influence, the order temporalEase reads them back in.
    key->easeIn[dimension][0] = in->speed;
    key->easeIn[dimension][1] = in->influence;
    key->easeOut[dimension][0] = out->speed;
    key->easeOut[dimension][1] = out->influence;
    return 0;
}

int keyframeFlags(void* ref, HostStreamH handle, int32_t index, int32_t* flags) {
    const auto* key = keyOf(ref, handle, index);
    if (key == nullptr || flags == nullptr) return kErrBadCallbackParam;
    *flags = key->flags;
    return 0;
}

int setKeyframeFlag(void* ref, HostStreamH handle, int32_t index, int32_t flag, int32_t on) {
    auto* key = keyOf(ref, handle, index);
    if (key == nullptr) return kErrBadCallbackParam;
    // Changes just the given bits, as setLayerFlag does for a layer: flags 3 with flag 2 off
    // leaves 1.
    key->flags = on != 0 ? (key->flags | flag) : (key->flags & ~flag);
    return 0;
}

int interpolation(void* ref, HostStreamH handle, int32_t index, int32_t* in, int32_t* out) {
    const auto* key = keyOf(ref, handle, index);
    if (key == nullptr || in == nullptr || out == nullptr) return kErrBadCallbackParam;
    *in = key->inInterpolation;
    *out = key->outInterpolation;
    return 0;
}

int setInterpolation(void* ref, HostStreamH handle, int32_t index, int32_t in, int32_t out) {
    auto* key = keyOf(ref, handle, index);
    if (key == nullptr) return kErrBadCallbackParam;
    // The interpolation numbers are stored as given, without a range check, and interpolation
    // hands the same numbers back.
    key->inInterpolation = in;
    key->outInterpolation = out;
    return 0;
}

// A batch is its stream's handle moved into a range of its own; its keyframes are kept only when it ends with
// add set, so the batch holds them aside until then.
std::map<uintptr_t, std::vector<CompositionLayer::Keyframe>>& pendingBatches() {
    static std::map<uintptr_t, std::vector<CompositionLayer::Keyframe>> batches;
    return batches;
}

int startAddKeyframes(void* ref, HostStreamH handle, HostAddKeyframesH* batch) {
    if (keysOf(ref, handle) == nullptr || batch == nullptr) return kErrBadCallbackParam;
    // The batch keeps its stream's number and changes only the base: stream 0x75000004 gets batch
    // 0x78000004. That is how endAddKeyframes finds its way back to the stream, and why a stream
    // has one batch at a time.
    const uintptr_t id = numberOf(handle) - kStreamBase;
    *batch = handleOf<HostAddKeyframesH>(kBatchBase + id);
    // The batch starts from a copy of the present keyframes, so added ones are merged among them
    // in time order and the indexes count old and new together.
    pendingBatches()[id] = *keysOf(ref, handle);
    ++hostOf(ref).layerState().liveKeyframeBatches;
    return 0;
}

std::vector<CompositionLayer::Keyframe>* batchKeys(HostAddKeyframesH batch) {
    const auto found = pendingBatches().find(numberOf(batch) - kBatchBase);
    return found != pendingBatches().end() ? &found->second : nullptr;
}

int addKeyframe(void* ref, HostAddKeyframesH batch, int32_t, const HostTime* time, int32_t* index) {
    auto* keys = batchKeys(batch);
    // Works on the copy held aside; the stream's own list, and what newStreamValue reads from it,
    // is unchanged until the batch ends.
    if (keys == nullptr || time == nullptr || index == nullptr) return kErrBadCallbackParam;
    *index = placeKey(*keys, frameOfTime(ref, time));
    return 0;
}

int setAddedKeyframeValue(void*, HostAddKeyframesH batch, int32_t index, const HostStreamValue* value) {
    auto* keys = batchKeys(batch);
    // The index is the one addKeyframe answered. It is still right only if no earlier keyframe was
    // added since, because placeKey shifts the later ones up.
    if (keys == nullptr || value == nullptr || index < 0 || static_cast<size_t>(index) >= keys->size())
        return kErrBadCallbackParam;
    (*keys)[static_cast<size_t>(index)].value = {value->v[0], value->v[1], value->v[2]};
    return 0;
}

int endAddKeyframes(void* ref, int32_t add, HostAddKeyframesH batch) {
    const uintptr_t id = numberOf(batch) - kBatchBase;
    const auto found = pendingBatches().find(id);
    if (found == pendingBatches().end()) return kErrBadCallbackParam;
    // Looks the stream up again from the batch's number, so the stream must still be on loan. If
    // it was given back first, the added keyframes are dropped and the call answers an error, yet
    // the batch is still closed and counted as returned.
    auto* keys = keysOf(ref, handleOf<HostStreamH>(kStreamBase + id));
    // The whole list is replaced, so a change made directly to the stream while the batch was open
    // is overwritten. With add 0 the stream keeps what it has.
    if (add != 0 && keys != nullptr) *keys = found->second;
    // Erased only after the copy above, since found refers to the entry being removed.
    pendingBatches().erase(found);
    --hostOf(ref).layerState().liveKeyframeBatches;
    return keys != nullptr ? 0 : kErrBadCallbackParam;
}

const KeyframeSuiteV3 kKeyframes{keyframeCount,         keyframeTime,           insertKeyframe,    keyframeValue,
                                 setKeyframeValue,      temporalDimensionality, spatialTangents,   setSpatialTangents,
                                 temporalEase,          setTemporalEase,        keyframeFlags,     setKeyframeFlag,
                                 interpolation,         setInterpolation,       startAddKeyframes, addKeyframe,
                                 setAddedKeyframeValue, endAddKeyframes};

// ---- masks and their outlines ----

int maskCount(void* ref, HostLayerH handle, int32_t* count) {
    const CompositionLayer* layer = layerOf(ref, handle);
    if (layer == nullptr || count == nullptr) return kErrBadCallbackParam;
    *count = static_cast<int32_t>(layer->masks.size());
    return 0;
}

int maskByIndex(void* ref, HostLayerH handle, int32_t index, HostMaskH* mask) {
    int layerIndex = 0;
    const CompositionLayer* layer = layerOf(ref, handle, &layerIndex);
    if (layer == nullptr || mask == nullptr || index < 0 || static_cast<size_t>(index) >= layer->masks.size())
        return kErrBadCallbackParam;
    *mask =
        handleOf<HostMaskH>(kMaskBase + static_cast<uintptr_t>(layerIndex) * kPerLayer + static_cast<uintptr_t>(index));
    ++hostOf(ref).layerState().liveMasks;
    return 0;
}

int disposeMask(void* ref, HostMaskH mask) {
    int layer = 0, index = 0;
    // The handle must still name an existing mask, so a mask is given back before its layer or the
    // mask itself goes away.
    if (!maskOf(ref, mask, layer, index)) return kErrBadCallbackParam;
    --hostOf(ref).layerState().liveMasks;
    return 0;
}

int pathSegments(const CompositionLayer::Path& path) {
    const auto n = static_cast<int>(path.vertices.size());
    // A closed path has a segment back to its start: four vertices make 4 segments when closed and
    // 3 when open. An open path without vertices would give -1, which max lifts to 0.
    return path.open ? std::max(n - 1, 0) : n;
}

// Vertex `index` of the path; a closed path's vertex at its vertex count is its first again.
int pathVertex(const CompositionLayer::Path& path, int32_t index, HostPathVertex* vertex) {
    const auto n = static_cast<int32_t>(path.vertices.size());
    // For four vertices a closed path accepts 0 to 4 and an open one 0 to 3, so a closed path can
    // be walked through its segment count inclusive. The n == 0 test must stay ahead of the %
    // below, which would otherwise divide by zero.
    if (vertex == nullptr || index < 0 || n == 0 || index > n || (index == n && path.open)) return kErrBadCallbackParam;
    const std::vector<double>& v = path.vertices[static_cast<size_t>(index % n)];
    // A vertex needs six numbers for the struct below; a shorter one is refused instead of being
    // read past its end.
    if (v.size() < 6) return kErrBadCallbackParam;
    *vertex = HostPathVertex{v[0], v[1], v[2], v[3], v[4], v[5]};
    return 0;
}

const CompositionLayer::Path* maskPathOf(void* ref, HostMaskOutlineH outline) {
    int layer = 0, mask = 0;
    // An outline handle carries the same number as its mask's handle, which lets maskOf decode
    // both.
    if (!maskOf(ref, outline, layer, mask)) return nullptr;
    return &hostOf(ref).composition().layers[static_cast<size_t>(layer)].masks[static_cast<size_t>(mask)];
}

int outlineIsOpen(void* ref, HostMaskOutlineH outline, int32_t* open) {
    const auto* path = maskPathOf(ref, outline);
    if (path == nullptr || open == nullptr) return kErrBadCallbackParam;
    *open = path->open ? 1 : 0;
    return 0;
}

int outlineSegments(void* ref, HostMaskOutlineH outline, int32_t* count) {
    const auto* path = maskPathOf(ref, outline);
    if (path == nullptr || count == nullptr) return kErrBadCallbackParam;
    *count = pathSegments(*path);
    return 0;
}

int outlineVertex(void* ref, HostMaskOutlineH outline, int32_t index, HostPathVertex* vertex) {
    const auto* path = maskPathOf(ref, outline);
    if (path == nullptr) return kErrBadCallbackParam;
    // Noted before the index is checked, so the journal shows requests that fail as well.
    hostOf(ref).note("mask vertex " + std::to_string(index));
    return pathVertex(*path, index, vertex);
}

const MaskOutlineSuiteV3 kMaskOutlines{outlineIsOpen, outlineSegments, outlineVertex};

// ---- text outlines ----

const CompositionLayer::Path* textPathOf(void* ref, HostPathH path) {
    const uintptr_t n = numberOf(path);
    // The same packing as for masks in a range of its own, ending where the batch handles begin.
    if (n < kTextPathBase || n >= kTextPathBase + 0x1000000) return nullptr;
    const size_t layer = (n - kTextPathBase) / kPerLayer, index = (n - kTextPathBase) % kPerLayer;
    const Composition& comp = hostOf(ref).composition();
    // The layer is tested first, because the second half indexes the layers with it.
    if (layer >= comp.layers.size() || index >= comp.layers[layer].textOutlines.size()) return nullptr;
    return &comp.layers[layer].textOutlines[index];
}

int textPathOpen(void* ref, void*, HostPathH path, int32_t* open) {
    const auto* p = textPathOf(ref, path);
    if (p == nullptr || open == nullptr) return kErrBadCallbackParam;
    *open = p->open ? 1 : 0;
    return 0;
}

int textPathSegments(void* ref, void*, HostPathH path, int32_t* count) {
    const auto* p = textPathOf(ref, path);
    if (p == nullptr || count == nullptr) return kErrBadCallbackParam;
    *count = pathSegments(*p);
    return 0;
}

int textPathVertex(void* ref, void*, HostPathH path, int32_t index, HostPathVertex* vertex) {
    const auto* p = textPathOf(ref, path);
    // Shares pathVertex with the mask outlines, so a closed text outline also repeats its first
    // vertex at its vertex count.
    return p != nullptr ? pathVertex(*p, index, vertex) : kErrBadCallbackParam;
}

const PathDataSuiteV1 kPathData{textPathOpen, textPathSegments, textPathVertex};

int newTextOutlines(void* ref, HostLayerH handle, const HostTime*, HostTextOutlinesH* outlines) {
    int index = 0;
    const CompositionLayer* layer = layerOf(ref, handle, &index);
    if (layer == nullptr || outlines == nullptr) return kErrBadCallbackParam;
    // Other kinds of layer are an error here, not an empty set. A text layer without outlines
    // succeeds, and textOutlineCount then answers 0.
    if (layer->kind != "text") return kErrBadCallbackParam;
    *outlines = handleOf<HostTextOutlinesH>(kTextBase + static_cast<uintptr_t>(index));
    ++hostOf(ref).layerState().liveTextOutlines;
    return 0;
}

int disposeTextOutlines(void* ref, HostTextOutlinesH outlines) {
    // Only the range is checked, not whether the layer still exists; the count is what tells
    // whether each set came back.
    if (numberOf(outlines) < kTextBase || numberOf(outlines) >= kTextPathBase) return kErrBadCallbackParam;
    --hostOf(ref).layerState().liveTextOutlines;
    return 0;
}

int textOutlineCount(void* ref, HostTextOutlinesH outlines, int32_t* count) {
    const uintptr_t layer = numberOf(outlines) - kTextBase;
    // A handle below the base wraps to a huge number in the subtraction, so this one comparison
    // refuses handles that are too low as well as places past the last layer.
    if (layer >= hostOf(ref).composition().layers.size() || count == nullptr) return kErrBadCallbackParam;
    *count = static_cast<int32_t>(hostOf(ref).composition().layers[layer].textOutlines.size());
    return 0;
}

int textOutlineAt(void* ref, HostTextOutlinesH outlines, int32_t index, HostPathH* path) {
    const uintptr_t layer = numberOf(outlines) - kTextBase;
    if (layer >= hostOf(ref).composition().layers.size() || path == nullptr || index < 0) return kErrBadCallbackParam;
    *path = handleOf<HostPathH>(kTextPathBase + layer * kPerLayer + static_cast<uintptr_t>(index));
    // The handle is written first and then tried out, so an index past the last outline answers an
    // error with the output already set. Callers must go by the answer, not by the path being
    // non-null.
    return textPathOf(ref, *path) != nullptr ? 0 : kErrBadCallbackParam;
}

const TextLayerSuiteV1 kTextLayers{newTextOutlines, disposeTextOutlines, textOutlineCount, textOutlineAt};

const MaskSuiteV5 kMasks{maskCount, maskByIndex, disposeMask};

// ---- the effect's own layer ----

int effectLayerIndex(void* ref) {
    const Composition& comp = hostOf(ref).composition();
    // The first layer that names an effect counts as the effect's own; a second one further down
    // is not considered. -1 means no layer has one.
    for (size_t i = 0; i < comp.layers.size(); ++i)
        if (!comp.layers[i].effect.empty()) return static_cast<int>(i);
    return -1;
}

int effectLayer(void* ref, void*, HostLayerH* layer) {
    const int index = effectLayerIndex(ref);
    if (index < 0 || layer == nullptr) return kErrBadCallbackParam;
    *layer = handleOf<HostLayerH>(static_cast<uintptr_t>(index) + 1);
    return 0;
}

int newEffectForEffect(void* ref, int32_t, void*, HostEffectH* effect) {
    if (effectLayerIndex(ref) < 0 || effect == nullptr) return kErrBadCallbackParam;
    *effect = handleOf<HostEffectH>(kEffectHandle);
    ++hostOf(ref).layerState().liveEffects;
    return 0;
}

int disposeEffect(void* ref, HostEffectH effect) {
    // The handle is the same for each reference, so a second disposal is accepted too and shows up
    // as a count below 0.
    if (numberOf(effect) != kEffectHandle) return kErrBadCallbackParam;
    --hostOf(ref).layerState().liveEffects;
    return 0;
}

const InterfaceSuiteV1 kInterface{effectLayer, newEffectForEffect};
const EffectSuiteV3 kEffects{disposeEffect};

// ---- items: the composition, then each layer's source ----

// The layer whose source the item is, or -1 for the composition (and -2 for no item of this host).
int sourceLayerOf(void* ref, HostItemH item) {
    const uintptr_t n = numberOf(item);
    // The composition's handle doubles as its item handle, which is why compFromItem can simply
    // hand the same number back.
    if (n == kCompHandle) return -1;
    const size_t count = hostOf(ref).composition().layers.size();
    // Bounded by the layer count, so the place answered can index the layers directly.
    if (n >= kSourceBase && n < kSourceBase + count) return static_cast<int>(n - kSourceBase);
    return -2;
}

int activeItem(void* ref, HostItemH* item) {
    // Without an active composition the call still succeeds and answers a null item, so the caller
    // must test the item too.
    if (item == nullptr) return kErrBadCallbackParam;
    *item = hostOf(ref).composition().activeComp ? handleOf<HostItemH>(kCompHandle) : nullptr;
    return 0;
}

int nextProjectItem(void* ref, HostItemH item, HostItemH* next) {
    if (next == nullptr) return kErrBadCallbackParam;
    const Composition& comp = hostOf(ref).composition();
    size_t from = 0;
    if (item != nullptr) {
        const int layer = sourceLayerOf(ref, item);
        if (layer == -2) return kErrBadCallbackParam;
        // The composition is -1, so + 1 starts the search at the first layer; the source of layer
        // 2 continues at layer 3. For a solid, a light and a picture the walk gives the
        // composition, source 0, source 2, then null.
        from = static_cast<size_t>(layer + 1);
    } else {
        *next = handleOf<HostItemH>(kCompHandle);
        return 0;
    }
    *next = nullptr;
    // A null next with the answer 0 marks the end. It must not be passed in again, since a null
    // item starts the walk over at the composition.
    for (size_t i = from; i < comp.layers.size(); ++i)
        if (hasSource(comp.layers[i])) {
            *next = handleOf<HostItemH>(kSourceBase + i);
            break;
        }
    return 0;
}

int itemType(void* ref, HostItemH item, int32_t* type) {
    const int layer = sourceLayerOf(ref, item);
    if (layer == -2 || type == nullptr) return kErrBadCallbackParam;
    *type = layer == -1 ? kItemTypeComp : 1;
    return 0;
}

int itemName(void* ref, HostItemH item, char name[kLayerNameBytes]) {
    const int layer = sourceLayerOf(ref, item);
    if (layer == -2 || name == nullptr) return kErrBadCallbackParam;
    // The composition has no layer to take a name from, so it gets a fixed one; -1 must be caught
    // before the cast to size_t.
    copyName(name, layer == -1 ? std::string("Composition")
                               : hostOf(ref).composition().layers[static_cast<size_t>(layer)].sourceName);
    return 0;
}

int itemDimensions(void* ref, HostItemH item, int32_t* width, int32_t* height) {
    const int layer = sourceLayerOf(ref, item);
    if (layer == -2 || width == nullptr || height == nullptr) return kErrBadCallbackParam;
    const Composition& comp = hostOf(ref).composition();
    *width = comp.width;
    *height = comp.height;
    // A source without a size of its own takes the composition's. The width alone decides, so a
    // source with a width must have its height set as well.
    if (layer >= 0 && comp.layers[static_cast<size_t>(layer)].sourceWidth > 0) {
        *width = comp.layers[static_cast<size_t>(layer)].sourceWidth;
        *height = comp.layers[static_cast<size_t>(layer)].sourceHeight;
    }
    return 0;
}

int itemPixelAspect(void* ref, HostItemH item, HostRatio* aspect) {
    const int layer = sourceLayerOf(ref, item);
    if (layer == -2 || aspect == nullptr) return kErrBadCallbackParam;
    const Composition& comp = hostOf(ref).composition();
    *aspect = layer == -1 ? HostRatio{comp.aspectNum, comp.aspectDen}
                          : HostRatio{comp.layers[static_cast<size_t>(layer)].sourceAspectNum,
                                      comp.layers[static_cast<size_t>(layer)].sourceAspectDen};
    return 0;
}

const ItemSuiteV10 kItems{activeItem, nextProjectItem, itemType, itemName, itemDimensions, itemPixelAspect};

// ---- the composition and its selection ----

int compFromItem(void* ref, HostItemH item, HostCompH* comp) {
    // Accepts -1, the composition, and so refuses both layer sources and unknown items.
    if (sourceLayerOf(ref, item) != -1 || comp == nullptr) return kErrBadCallbackParam;
    *comp = handleOf<HostCompH>(kCompHandle);
    return 0;
}

int newCollectionFromSelection(void* ref, int32_t, HostCompH comp, HostCollectionH* collection) {
    if (numberOf(comp) != kCompHandle || collection == nullptr) return kErrBadCallbackParam;
    *collection = handleOf<HostCollectionH>(kCollectionHandle);
    ++hostOf(ref).layerState().liveCollections;
    return 0;
}

const CompSuiteV9 kComps{compFromItem, newCollectionFromSelection};

int collectionCount(void* ref, HostCollectionH collection, int32_t* count) {
    if (numberOf(collection) != kCollectionHandle || count == nullptr) return kErrBadCallbackParam;
    *count = static_cast<int32_t>(hostOf(ref).composition().selection.size());
    return 0;
}

int collectionItem(void* ref, HostCollectionH collection, int32_t index, HostCollectionItem* item) {
    const Composition& comp = hostOf(ref).composition();
    if (numberOf(collection) != kCollectionHandle || item == nullptr || index < 0 ||
        static_cast<size_t>(index) >= comp.selection.size())
        return kErrBadCallbackParam;
    const int layer = comp.selection[static_cast<size_t>(index)];
    // The selection holds layer places that are not otherwise checked, so one past the last layer
    // is an error for that index while the others can still be read.
    if (layer < 0 || static_cast<size_t>(layer) >= comp.layers.size()) return kErrBadCallbackParam;
    item->type = kCollectionItemLayer;
    item->layer = handleOf<HostLayerH>(static_cast<uintptr_t>(layer) + 1);
    return 0;
}

int disposeCollection(void* ref, HostCollectionH collection) {
    if (numberOf(collection) != kCollectionHandle) return kErrBadCallbackParam;
    --hostOf(ref).layerState().liveCollections;
    return 0;
}

const CollectionSuiteV2 kCollections{collectionCount, collectionItem, disposeCollection};

// ---- footage: a solid layer's source is a solid ----

int mainFootage(void* ref, HostItemH item, HostFootageH* footage) {
    // Footage is the item's own handle under another type, so footageSignature can turn it back.
    // The composition (-1) has no footage, and nothing is counted, so nothing is given back.
    if (sourceLayerOf(ref, item) < 0 || footage == nullptr) return kErrBadCallbackParam;
    *footage = reinterpret_cast<HostFootageH>(item);
    return 0;
}

int footageSignature(void* ref, HostFootageH footage, uint32_t* signature) {
    const int layer = sourceLayerOf(ref, reinterpret_cast<HostItemH>(footage));
    if (layer < 0 || signature == nullptr) return kErrBadCallbackParam;
    *signature = hostOf(ref).composition().layers[static_cast<size_t>(layer)].kind == "solid" ? kFootageSignatureSolid
                                                                                              : 0x46696C65;
    return 0;
}

int setSolidDimensions(void* ref, HostItemH item, int32_t, int32_t width, int32_t height) {
    const int layer = sourceLayerOf(ref, item);
    // Sizes must be positive: itemDimensions takes a source width of 0 to mean none was set and
    // would answer the composition's size.
    if (layer < 0 || width <= 0 || height <= 0) return kErrBadCallbackParam;
    CompositionLayer& solid = hostOf(ref).editableComposition().layers[static_cast<size_t>(layer)];
    solid.sourceWidth = width;
    solid.sourceHeight = height;
    return 0;
}

const FootageSuiteV7 kFootage{mainFootage, footageSignature, setSolidDimensions};

// ---- undo groups ----

int startUndoGroup(void* ref, const char* name) {
    LayerHostState& state = hostOf(ref).layerState();
    ++state.openUndoGroups;
    // The name is kept for good, even after the group closes, so the list is a history in opening
    // order. A null name is stored as an empty one, because a std::string can't be built from
    // null.
    state.undoGroups.push_back(name != nullptr ? name : "");
    hostOf(ref).note(std::string("undo start ") + (name != nullptr ? name : ""));
    return 0;
}

int endUndoGroup(void* ref) {
    LayerHostState& state = hostOf(ref).layerState();
    // Checked before lowering, so an extra close can't take the count below 0 and cancel out a
    // group left open later.
    if (state.openUndoGroups == 0) {
        hostOf(ref).note("fault: an undo group closed that was never opened");
        return kErrBadCallbackParam;
    }
    --state.openUndoGroups;
    hostOf(ref).note("undo end");
    // What the tool left behind, as the host's panels would show it.
    if (state.reportAfterTools)
        for (const std::string& line : layerReport(hostOf(ref).composition())) hostOf(ref).note(line);
    return 0;
}

const LayerUtilitySuiteV10 kLayerUtility{startUndoGroup, endUndoGroup};

} // namespace

const void* layerHostSuite(const char* name, int version) {
    struct Entry {
        const char* name;
        int version;
        const void* suite;
    };
    // Static, like the suites it points to, so a pointer handed out stays valid for the rest of
    // the run and isn't given back. A new suite needs a row here to be found.
    static const Entry kEntries[] = {
        {kLayerSuite, kLayerSuiteVersion, &kLayers},
        {kStreamSuite, kStreamSuiteVersion, &kStreams},
        {kKeyframeSuite, kKeyframeSuiteVersion, &kKeyframes},
        {kMaskSuite, kMaskSuiteVersion, &kMasks},
        {kInterfaceSuite, kInterfaceSuiteVersion, &kInterface},
        {kEffectSuite, kEffectSuiteVersion, &kEffects},
        {kItemSuite, kItemSuiteVersion, &kItems},
        {kCompSuite, kCompSuiteVersion, &kComps},
        {kCollectionSuite, kCollectionSuiteVersion, &kCollections},
        {kFootageSuite, kFootageSuiteVersion, &kFootage},
        {kLayerUtilitySuite, kLayerUtilitySuiteVersion, &kLayerUtility},
        {kMaskOutlineSuite, kMaskOutlineSuiteVersion, &kMaskOutlines},
        {kPathDataSuite, kPathDataSuiteVersion, &kPathData},
        {kTextLayerSuite, kTextLayerSuiteVersion, &kTextLayers},
    };
    for (const Entry& entry : kEntries)
        if (entry.version == version && std::strcmp(entry.name, name) == 0) return entry.suite;
    return nullptr;
}
