#pragma once

#include "foundation/BusyCursor.h"
#include "foundation/Vector3.h"
#include "plugin/effect/layer_utilities/LayerSuiteHandler.h"

// Adds `count` keyframes to the stream in one batch, stepping the busy cursor once every 1000: the result of
// ending the batch.
int addScalarKeyframes(BusyCursor& cursor, LayerSuiteHandler& suites, hostsdk::HostStreamH stream, int count,
                       const hostsdk::HostTime* times, const double* values);
int addVectorKeyframes(BusyCursor& cursor, LayerSuiteHandler& suites, hostsdk::HostStreamH stream, int count,
                       const hostsdk::HostTime* times, const Vector3* values);
// Every keyframe of the source inserted into the destination at its time with its value, its set flags and its
// interpolation; with tangents also its spatial tangents and the temporal ease of each of its dimensions.
void copyKeyframes(LayerSuiteHandler& suites, int32_t pluginId, hostsdk::HostStreamH source,
                   hostsdk::HostStreamH destination, bool withTangents);
