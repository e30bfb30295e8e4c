#pragma once

#include "plugin/effect/layer_utilities/LayerRecord.h"

// Which layers a collection keeps.
struct LayerCollectOptions {
    bool only3D = false;
    bool includeOrdinary = true; // collectCompLayers only; the selection always keeps ordinary layers
    bool includeCameras = false;
    bool includeLights = false;
};

// The active composition's size and pixel aspect.
struct CompositionFrame {
    int width = 0;
    int height = 0;
    double pixelAspect = 1.0;
};

// The selected layers of the active composition into records (and snapshots when given): 0, or -1 without an
// active composition. A failing host call throws its code; records appended before stay.
int collectSelectedLayers(const hostsdk::HostBasicSuite& basic, int32_t pluginId, LayerRecords& records,
                          const LayerCollectOptions& options, CompositionFrame* frame = nullptr,
                          LayerSnapshots* snapshots = nullptr);
// Every layer of the active composition, named "<number>. <name>" by its place in the composition.
int collectCompLayers(const hostsdk::HostBasicSuite& basic, int32_t pluginId, LayerRecords& records,
                      const LayerCollectOptions& options);
// The composition's 3D cameras; without one, a single "Default Camera" 900 pixels in front of the centre.
int collectCompCameras(const hostsdk::HostBasicSuite& basic, int32_t pluginId, LayerRecords& records);
