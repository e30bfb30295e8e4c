#pragma once

#include "plugin/effect/layer_utilities/ArrangementWrites.h"

// How a face fills a camera's view: both directions (stretching), its width, or its height. Other values are
// refused.
enum FitMode : int { kFitBoth = 0, kFitWidth = 1, kFitHeight = 2 };

// Turns the layer to face the point: 0, or -1 (nothing written) when the layer is at the point.
int faceLayerToPoint(ArrangeContext& ctx, const LayerRecord& record, const Vector3& target, bool useRotations);
// The rotation (degrees) that turns a layer at `from` to face `target`; false when they meet.
bool rotationToFace(const Vector3& from, const Vector3& target, Vector3& angles);

enum class CombinedFace { Built, Single, Degenerate };
// One record standing for the faces of all the records: Single for fewer than 2 records (the face is then each
// record's own), Degenerate when the first record's frame cannot be inverted.
CombinedFace computeCombinedFace(const LayerRecords& records, LayerRecord& face);

// The workers: 0, or -1 with nothing written for degenerate geometry, an unknown mode or a matrix that cannot
// be inverted. `face` is the layer's own record or the combined face.
int fitFaceByScaling(ArrangeContext& ctx, const LayerRecord& camera, const LayerRecord& face, const LayerRecord& layer,
                     int mode, bool useRotations);
int fitFaceByDistance(ArrangeContext& ctx, const LayerRecord& camera, const LayerRecord& face, const LayerRecord& layer,
                      int mode, bool useRotations);
int frameFaceWithCamera(ArrangeContext& ctx, const LayerRecord& camera, const LayerRecord& face, bool combined,
                        int mode, bool useRotations);

// The tools, each inside one "FitFace" undo group; nothing is done without a reference or camera record or
// without a selected 3D layer. 0, or -1 for a fit mode above 2.
int turnLayersToFace(const hostsdk::HostBasicSuite& basic, int32_t pluginId, bool useRotations,
                     const LayerRecord* reference);
int fitLayersByScaling(const hostsdk::HostBasicSuite& basic, int32_t pluginId, bool useRotations,
                       const LayerRecord* camera, int mode);
int fitLayersByDistance(const hostsdk::HostBasicSuite& basic, int32_t pluginId, bool useRotations,
                        const LayerRecord* camera, int mode);
int frameLayersWithCamera(const hostsdk::HostBasicSuite& basic, int32_t pluginId, bool useRotations,
                          const LayerRecord* camera, int mode);
