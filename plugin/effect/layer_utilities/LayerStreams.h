#pragma once

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"
#include "plugin/effect/layer_utilities/LayerSuiteHandler.h"

// A layer stream's value at a time (after expressions): the stream and the value are made and disposed here.
Vector3 readLayerStream(LayerSuiteHandler& suites, int32_t pluginId, hostsdk::HostLayerH layer, int32_t stream,
                        const hostsdk::HostTime& time);
// Sets a layer stream's value; the result of the set.
int writeLayerStream(LayerSuiteHandler& suites, int32_t pluginId, hostsdk::HostLayerH layer, int32_t stream,
                     const Vector3& value);
// The layer's current time in composition time.
hostsdk::HostTime layerCurrentTime(LayerSuiteHandler& suites, hostsdk::HostLayerH layer);
// The host's layer-to-world matrix at the time, as the host gives it.
Matrix4 hostLayerMatrix(LayerSuiteHandler& suites, hostsdk::HostLayerH layer, const hostsdk::HostTime& time);
// The same into a matrix the caller keeps, so that a walk over many layers builds no matrix per layer.
void readHostLayerMatrix(LayerSuiteHandler& suites, hostsdk::HostLayerH layer, const hostsdk::HostTime& time,
                         Matrix4& out);
// The 16 doubles copied as they are.
Matrix4 hostMatrixToMatrix4(const double host[16]);
// Translation by (x, -y, z): a host anchor point in scene axes.
Matrix4 anchorTranslation(const Vector3& anchor);
// anchorTranslation(anchor) x matrix, bit for bit the general product's, without building the translation.
Matrix4 anchoredMatrix(const Vector3& anchor, const Matrix4& matrix);
