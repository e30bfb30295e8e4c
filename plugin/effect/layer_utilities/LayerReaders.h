#pragma once

#include "foundation/Transform.h"
#include "plugin/effect/layer_utilities/LayerSuiteHandler.h"

// Small questions about single host layers, each over its own suite handler unless it takes the caller's.

// The layer's placement in scene space at the time, free of its scale, converted with the call's own size and
// pixel aspect; the anchor read's result.
int layerTransformAt(const hostsdk::HostCallData* inData, hostsdk::HostLayerH layer, const hostsdk::HostTime& time,
                     Transform& out);
// The layer picked in the effect's layer parameter (its value at time 0), or null.
hostsdk::HostLayerH layerFromLayerParam(const hostsdk::HostCallData* inData, int32_t pluginId, int32_t paramIndex);
// The same at a time, resolved through the host's layer-by-id.
hostsdk::HostLayerH layerFromLayerParamById(LayerSuiteHandler& suites, int32_t pluginId,
                                            const hostsdk::HostCallData* inData, const hostsdk::HostTime& time,
                                            int32_t paramIndex);
// layerTransformAt of the parameter's layer; -1 when the parameter holds none.
int layerParamTransformAt(const hostsdk::HostCallData* inData, int32_t pluginId, int32_t paramIndex,
                          const hostsdk::HostTime& time, Transform& out);
bool isLayerParam3D(const hostsdk::HostCallData* inData, int32_t pluginId, int32_t paramIndex);
// X, Y and Z rotation; the orientation when all three are 0.
Vector3 layerRotationAt(const hostsdk::HostCallData* inData, int32_t pluginId, hostsdk::HostLayerH layer,
                        const hostsdk::HostTime& time);
// The in point (composition time) and the out point (in point + duration): 0.
int layerOutPoint(const hostsdk::HostCallData* inData, hostsdk::HostLayerH layer, hostsdk::HostTime& inPoint,
                  hostsdk::HostTime& outPoint);
int positionKeyCount(const hostsdk::HostCallData* inData, int32_t pluginId, hostsdk::HostLayerH layer);
// The first (or, with `last`, the last) position keyframe's time; (0, 0) without keyframes, or asked for the last
// of fewer than two.
hostsdk::HostTime positionKeyTime(const hostsdk::HostCallData* inData, int32_t pluginId, hostsdk::HostLayerH layer,
                                  bool last);
inline hostsdk::HostTime positionLastKeyTime(const hostsdk::HostCallData* inData, int32_t pluginId,
                                             hostsdk::HostLayerH layer) {
    return positionKeyTime(inData, pluginId, layer, true);
}
// The size of the layer's source (the composition's when it has none): 0, or -1 without an active composition.
int layerSourceSize(const hostsdk::HostCallData* inData, hostsdk::HostLayerH layer, int& width, int& height);

// Over the caller's handler.
hostsdk::HostLayerH compLayerAt(LayerSuiteHandler& suites, hostsdk::HostCompH comp, int32_t index);
int32_t compLayerIndex(LayerSuiteHandler& suites, hostsdk::HostCompH comp, hostsdk::HostLayerH layer);
hostsdk::HostLayerH findCompLayerByName(LayerSuiteHandler& suites, int32_t pluginId, hostsdk::HostCompH comp,
                                        const char* fallbackName, const char* name);
hostsdk::HostItemH findProjectItemByName(LayerSuiteHandler& suites, hostsdk::HostItemH start, const char* name);
// Switches the video off on every 2D ordinary or text layer: the last host result.
int hideFlatLayers(LayerSuiteHandler& suites, hostsdk::HostCompH comp);
// Multiplies the size of every 2D solid by the factor: the last host result.
int scaleFlatSolids(LayerSuiteHandler& suites, hostsdk::HostCompH comp, double factor);

// 16 for the deep float pixel code, else 4.
int bytesPerHostPixel(uint32_t pixelFormatCode);
