#pragma once

// The record of one of the test host's layer suites (layers, streams, keyframes, masks, items, the selection,
// footage, the effect's layer), or null. They serve the composition's layers; the reference is the TestHost.
const void* layerHostSuite(const char* name, int version);
