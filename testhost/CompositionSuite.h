#pragma once

#include "platform/hostsdk/HostSuites.h"
#include "testhost/Composition.h"

// The test host's composition suite over its composition: layers in order, the first camera layer whose video
// is on as the active camera, per-frame matrices and stream values.
const hostsdk::CompositionSuiteV1& testHostCompositionSuite();
// The layer's layer-to-world matrix at the frame: its last matrix key at or before the frame, else the
// translation of its last placement, else the identity.
void compositionLayerMatrix(const CompositionLayer& layer, int frame, double matrix[16]);
