// ArrangementWrites: the stream writes the arrangement tools share.
#include "plugin/effect/layer_utilities/ArrangementWrites.h"

#include "plugin/effect/layer_utilities/LayerStreams.h"

using namespace hostsdk;

// Reads, changes and writes back layer transform values for the arrangement tools. The helpers
// that adjust a value read it at the layer's current time, compute the new one and write it
// through writeLayerValue, with suites and plug-in id taken from the shared context.
// collectForTool works without that context and gathers the layers to act on.
Vector3 readLayerValue(ArrangeContext& ctx, HostLayerH layer, int32_t stream) {
    return readLayerStream(ctx.suites, ctx.pluginId, layer, stream, layerCurrentTime(ctx.suites, layer));
}

void writeLayerValue(ArrangeContext& ctx, HostLayerH layer, int32_t stream, const Vector3& value) {
    writeLayerStream(ctx.suites, ctx.pluginId, layer, stream, value);
}

// The position is a copy, so the caller's value stays as it was. With a pixel aspect of 2, a shift
// of (10, 5, 3) turns (100, 100, 0) into (105, 95, -3). The aspect is a divisor and must not be 0.
Vector3 shiftedHostPosition(const CompositionFrame& frame, Vector3 position, const Vector3& sceneShift) {
    position.x += sceneShift.x / frame.pixelAspect;
    position.y -= sceneShift.y;
    position.z -= sceneShift.z;
    return position;
}

void shiftLayerPosition(ArrangeContext& ctx, HostLayerH layer, const Vector3& sceneShift) {
    const Vector3 position = readLayerValue(ctx, layer, kLayerStreamPosition);
    writeLayerValue(ctx, layer, kLayerStreamPosition, shiftedHostPosition(ctx.frame, position, sceneShift));
}

// No aspect division or axis flip here: a y delta of 5 raises y by 5, where shiftLayerPosition
// lowers it.
void addToLayerPosition(ArrangeContext& ctx, HostLayerH layer, const Vector3& delta) {
    writeLayerValue(ctx, layer, kLayerStreamPosition, readLayerValue(ctx, layer, kLayerStreamPosition) + delta);
}

Vector3 readLayerRotations(ArrangeContext& ctx, HostLayerH layer) {
    return Vector3{readLayerValue(ctx, layer, kLayerStreamRotationX).x,
                   readLayerValue(ctx, layer, kLayerStreamRotationY).x,
                   readLayerValue(ctx, layer, kLayerStreamRotationZ).x};
}

void writeLayerRotations(ArrangeContext& ctx, HostLayerH layer, const Vector3& angles) {
    // Each angle travels in x, the one component readLayerRotations takes back from each stream.
    writeLayerValue(ctx, layer, kLayerStreamRotationX, Vector3{angles.x, 0.0, 0.0});
    writeLayerValue(ctx, layer, kLayerStreamRotationY, Vector3{angles.y, 0.0, 0.0});
    writeLayerValue(ctx, layer, kLayerStreamRotationZ, Vector3{angles.z, 0.0, 0.0});
}

// Only the chosen form is written; the other keeps its value.
void writeLayerRotation(ArrangeContext& ctx, HostLayerH layer, bool useRotations, const Vector3& angles) {
    if (useRotations)
        writeLayerRotations(ctx, layer, angles);
    else
        writeLayerValue(ctx, layer, kLayerStreamOrientation, angles);
}

// Factors compound over calls: a scale of 50 doubled twice ends at 200.
void multiplyLayerScale(ArrangeContext& ctx, HostLayerH layer, const Vector3& factors) {
    const Vector3 scale = readLayerValue(ctx, layer, kLayerStreamScale);
    writeLayerValue(ctx, layer, kLayerStreamScale,
                    Vector3{scale.x * factors.x, scale.y * factors.y, scale.z * factors.z});
}

LayerRecords collectForTool(const HostBasicSuite& basic, int32_t pluginId, CompositionFrame& frame,
                            bool withCamerasAndLights, LayerSnapshots* snapshots) {
    LayerRecords records(0, kLayerArrayGrowStep);
    LayerCollectOptions options;
    options.only3D = true;
    options.includeCameras = withCamerasAndLights;
    options.includeLights = withCamerasAndLights;
    // A failed collection yields an empty list, dropping partial records; the error code goes no
    // further, so callers can't tell it from an empty selection.
    if (collectSelectedLayers(basic, pluginId, records, options, &frame, snapshots) != 0) records.setCount(0);
    return records;
}
