#pragma once

#include "geometry/InputProfile2.h"
#include "plugin/effect/layer_utilities/LayerSuiteHandler.h"

class ProfileI;

// Where a path's vertices come from: a mask's outline (tangents relative to the vertex) or a text outline
// (tangents absolute, read through the effect reference).
enum class PathSource { Mask, Text };

// The host path of `vertexCount` vertices as one shape of Bezier segments in centred, y-up pixel coordinates,
// appended to `shapes`; a count of 0 or less makes no shape. Failing vertex requests are skipped; the result of
// the last request.
int appendPathShape(const hostsdk::HostCallData* inData, PathList2& shapes, int vertexCount, double width,
                    double height, const void* path, PathSource source);
// The text layer's character outlines at the time, one shape each (the source's size when both are 0): the
// result of disposing the outlines, -1 when the layer gives none.
int appendTextOutlines(const hostsdk::HostCallData* inData, hostsdk::HostLayerH layer, const hostsdk::HostTime& time,
                       PathList2& shapes, double width, double height);
// The layer's mask outlines (a rectangle of the layer's size without masks, its characters for a text layer)
// added to the profile's outline: the last host result.
int readLayerOutlinesIntoProfile(const hostsdk::HostCallData* inData, int32_t pluginId, hostsdk::HostLayerH layer,
                                 const hostsdk::HostTime& time, ProfileI& profile, double width, double height);
// Whether any of the layer's masks has a keyframed outline (never for a text layer).
bool layerHasAnimatedMask(const hostsdk::HostCallData* inData, int32_t pluginId, hostsdk::HostLayerH layer);
