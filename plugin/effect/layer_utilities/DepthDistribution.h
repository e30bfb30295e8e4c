#pragma once

#include <vector>

#include "plugin/effect/layer_utilities/ArrangementWrites.h"

// The depth each record is pushed by for the mode ("Even Spread - Selection Order", "Even Spread - Random Order",
// "Random Spread - Selection Order", "Random Spread - Random Order", "Random Spread - Bottom At Back",
// "Foreground Background", "Fore-Mid-Background"; any other name pushes every record by the full range). The
// random modes draw from seededRandom seeded with the toolkit's tick count.
std::vector<double> depthsForMode(const LayerRecords& records, double range, const char* mode);
// Reorders `order` at random: for i = 1 .. n - 1, j = the integer part of r * (i + 1), and entries i and i - j
// swap when j is not 0.
void shuffleIndices(std::vector<int>& order);
// Pushes the layer away from the camera (or back along the host's z without one) by `distance`; with keepSize
// its x and y scale grow so that it looks as large from the camera as before. 0.
int pushLayerInDepth(ArrangeContext& ctx, const LayerRecord* camera, const LayerRecord& record, double distance,
                     bool keepSize);
// Spreads the selected 3D layers in depth inside one "ZDistribution" undo group: 0.
int distributeLayersInDepth(const hostsdk::HostBasicSuite& basic, int32_t pluginId, const LayerRecord* camera,
                            double range, const char* mode, bool keepSize);
