#pragma once

#include "platform/hostsdk/HostSuites.h"

// The test host's composition suite over its composition: layers in order, the first camera layer whose video
// is on as the active camera, per-frame matrices and stream values.
const hostsdk::CompositionSuiteV1& testHostCompositionSuite();
