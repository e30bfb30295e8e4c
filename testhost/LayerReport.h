#pragma once

#include <string>
#include <vector>

#include "testhost/Composition.h"

// The composition's layers as lines a person can read after a layer tool ran: each layer's streams with their
// values, then its keyframes (frame, value, flags, interpolation in and out).
std::vector<std::string> layerReport(const Composition& comp);
