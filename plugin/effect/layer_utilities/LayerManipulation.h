#pragma once

#include "plugin/effect/layer_utilities/ArrangementWrites.h"

// The move of manipulateSelectedLayers: a translation, a rotation (degrees) and scale factors about a pivot.
struct LayerMove {
    Vector3 translate;
    Vector3 rotate;
    Vector3 scale{1.0, 1.0, 1.0};
    bool useRotations = true; // the rotation goes to the X, Y, Z rotation streams, else to the orientation
};

// Which transform streams resetSelectedLayers puts back to their rest values.
struct LayerResetParts {
    bool anchor = false;
    bool position = false;
    bool rotation = false;
    bool scale = false;
};

// Moves the layer about the pivot matrix: 0, or -1 (nothing written) when the pivot cannot be inverted.
int manipulateLayer(ArrangeContext& ctx, const LayerRecord& record, const Matrix4& pivot, const LayerMove& move);
// Moves the selected 3D layers about the mean of their positions (pivotIndex < 0) or about the record at
// pivotIndex of `pivots`, inside one "LayerManipulator" undo group: 0, or -1 for a pivot index past the array.
int manipulateSelectedLayers(const hostsdk::HostBasicSuite& basic, int32_t pluginId, const LayerRecords& pivots,
                             int pivotIndex, const LayerMove& move);
int resetLayerTransform(ArrangeContext& ctx, const LayerRecord& record, const LayerResetParts& parts);
int resetSelectedLayers(const hostsdk::HostBasicSuite& basic, int32_t pluginId, const LayerResetParts& parts);
// The selected layers' transform streams (cameras and lights included) into `snapshots`: 0.
int snapshotSelectedLayers(const hostsdk::HostBasicSuite& basic, int32_t pluginId, LayerSnapshots& snapshots);
// Puts every selected layer's snapshot (found by layer id) back: 0.
int restoreSelectedLayers(const hostsdk::HostBasicSuite& basic, int32_t pluginId, const LayerSnapshots& snapshots);
int restoreLayerSnapshots(ArrangeContext& ctx, const LayerRecords& records, const LayerSnapshots& snapshots);
