#pragma once

#include "plugin/effect/layer_utilities/LayerCollectors.h"
#include "plugin/effect/layer_utilities/LayerSuiteHandler.h"

// What every arrangement worker works with: the tool's suites, the plug-in id and the active composition.
struct ArrangeContext {
    LayerSuiteHandler& suites;
    int32_t pluginId = 0;
    CompositionFrame frame;
};

// The writes of the arrangement tools, each at the layer's current time, each stream given back.
// A scene-space shift in host units: x over the pixel aspect, y and z turned to the host's axes.
void shiftLayerPosition(ArrangeContext& ctx, hostsdk::HostLayerH layer, const Vector3& sceneShift);
// The host position that shift makes of a position stream's value.
Vector3 shiftedHostPosition(const CompositionFrame& frame, Vector3 position, const Vector3& sceneShift);
// Adds the delta to the position as it is.
void addToLayerPosition(ArrangeContext& ctx, hostsdk::HostLayerH layer, const Vector3& delta);
// The rotation into the X, Y and Z rotation streams (useRotations) or into the orientation.
void writeLayerRotation(ArrangeContext& ctx, hostsdk::HostLayerH layer, bool useRotations, const Vector3& angles);
void multiplyLayerScale(ArrangeContext& ctx, hostsdk::HostLayerH layer, const Vector3& factors);
Vector3 readLayerValue(ArrangeContext& ctx, hostsdk::HostLayerH layer, int32_t stream);
void writeLayerValue(ArrangeContext& ctx, hostsdk::HostLayerH layer, int32_t stream, const Vector3& value);
// The X, Y and Z rotation streams' values.
Vector3 readLayerRotations(ArrangeContext& ctx, hostsdk::HostLayerH layer);
void writeLayerRotations(ArrangeContext& ctx, hostsdk::HostLayerH layer, const Vector3& angles);

// The selected 3D layers for a tool (cameras and lights too when asked), and the composition they are in.
LayerRecords collectForTool(const hostsdk::HostBasicSuite& basic, int32_t pluginId, CompositionFrame& frame,
                            bool withCamerasAndLights = false, LayerSnapshots* snapshots = nullptr);
