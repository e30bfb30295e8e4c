// LayerKeyframes: keyframes added to host streams in batches, and copied from one stream to another.
#include "plugin/effect/layer_utilities/LayerKeyframes.h"

using namespace hostsdk;

namespace {

// Writes keyframes into host streams in two ways. Arrays of times and values go through one shared
// batch routine, which opens a batch, has a callback fill each value, and closes the batch whether
// or not a host call failed. Copying inserts keyframes one at a time, carrying over everything
// about one before going on to the next. A failed requireHost leaves by exception, so whatever the
// host has handed out is given back from a catch block or a destructor.
constexpr int kKeyframesPerCursorStep = 1000;

template <typename Fill>
int addKeyframes(BusyCursor& cursor, LayerSuiteHandler& suites, HostStreamH stream, int count, const HostTime* times,
                 Fill fill) {
    const KeyframeSuiteV3& keys = suites.keyframes();
    HostAddKeyframesH batch = nullptr;
    requireHost(keys.startAddKeyframes(suites.ref(), stream, &batch));
    try {
        for (int i = 0; i < count; ++i) {
            // Steps at i = 0, 1000, 2000 and so on: 2500 keyframes give three steps, and a single
            // one still gives one.
            if (i % kKeyframesPerCursorStep == 0) cursor.step(0);
            int32_t index = 0;
            requireHost(keys.addKeyframe(suites.ref(), batch, kTimeModeComp, &times[i], &index));
            HostStreamValue value;
            value.stream = stream;
            fill(i, value);
            // The index comes from the addKeyframe call just above, so the value lands on the
            // keyframe made for times[i].
            requireHost(keys.setAddedKeyframeValue(suites.ref(), batch, index, &value));
        }
    } catch (...) {
        // The batch is given back without its keyframes.
        keys.endAddKeyframes(suites.ref(), 0, batch);
        throw;
    }
    // The closing result is returned to the caller, not thrown. A count of 0 or less still opens
    // and closes a batch, adding nothing.
    return keys.endAddKeyframes(suites.ref(), 1, batch);
}

// Gives a keyframe value or tangent back on every path out.
struct ValueHold {
    explicit ValueHold(LayerSuiteHandler& s) : suites(s) {}
    ValueHold(const ValueHold&) = delete;
    ValueHold& operator=(const ValueHold&) = delete;
    ~ValueHold() {
        if (held) suites.streams().disposeStreamValue(suites.ref(), &value);
    }
    LayerSuiteHandler& suites;
    HostStreamValue value;
    // Set only once the host has filled the value, so a failed request leaves nothing to dispose.
    bool held = false;
};

} // namespace

int addScalarKeyframes(BusyCursor& cursor, LayerSuiteHandler& suites, HostStreamH stream, int count,
                       const HostTime* times, const double* values) {
    return addKeyframes(cursor, suites, stream, count, times, [&](int i, HostStreamValue& v) { v.v[0] = values[i]; });
}

int addVectorKeyframes(BusyCursor& cursor, LayerSuiteHandler& suites, HostStreamH stream, int count,
                       const HostTime* times, const Vector3* values) {
    return addKeyframes(cursor, suites, stream, count, times, [&](int i, HostStreamValue& v) {
        v.v[0] = values[i].x;
        v.v[1] = values[i].y;
        v.v[2] = values[i].z;
    });
}

void copyKeyframes(LayerSuiteHandler& suites, int32_t pluginId, HostStreamH source, HostStreamH destination,
                   bool withTangents) {
    const KeyframeSuiteV3& keys = suites.keyframes();
    int32_t count = 0;
    requireHost(keys.keyframeCount(suites.ref(), source, &count));
    for (int32_t i = 0; i < count; ++i) {
        HostTime time;
        int32_t k = 0;
        requireHost(keys.keyframeTime(suites.ref(), source, i, kTimeModeComp, &time));
        // k is the index in the destination, which can differ from i when that stream already has
        // keyframes; reads use i and writes use k.
        requireHost(keys.insertKeyframe(suites.ref(), destination, kTimeModeComp, &time, &k));
        {
            ValueHold value(suites);
            requireHost(keys.keyframeValue(suites.ref(), pluginId, source, i, &value.value));
            value.held = true;
            keys.setKeyframeValue(suites.ref(), destination, k, &value.value);
        }
        if (withTangents) {
            int16_t dimensions = 0;
            requireHost(keys.temporalDimensionality(suites.ref(), source, &dimensions));
            ValueHold in(suites), out(suites);
            // A stream that gives no spatial tangents does not end the copy. One call fills both
            // sides, so both are held together.
            if (keys.spatialTangents(suites.ref(), pluginId, source, i, &in.value, &out.value) == 0) {
                in.held = out.held = true;
                keys.setSpatialTangents(suites.ref(), destination, k, &in.value, &out.value);
            }
            // Every temporal dimension carries its own ease (a scale's x, y and z).
            for (int32_t d = 0; d < dimensions; ++d) {
                HostKeyframeEase easeIn, easeOut;
                if (keys.temporalEase(suites.ref(), source, i, d, &easeIn, &easeOut) == 0)
                    keys.setTemporalEase(suites.ref(), destination, k, d, &easeIn, &easeOut);
            }
        }
        int32_t flags = 0;
        requireHost(keys.keyframeFlags(suites.ref(), source, i, &flags));
        // Only set bits are written; a flag that is clear in the source is not cleared in the
        // destination.
        for (const int32_t bit : kKeyframeFlagBits)
            if ((flags & bit) != 0) keys.setKeyframeFlag(suites.ref(), destination, k, bit, 1);
        int32_t in = 0, out = 0;
        requireHost(keys.interpolation(suites.ref(), source, i, &in, &out));
        keys.setInterpolation(suites.ref(), destination, k, in, out);
    }
}
