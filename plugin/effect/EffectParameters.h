#pragma once

#include <memory>
#include <vector>

#include "platform/hostsdk/HostTypes.h"
#include "toolkit/ovParam.h"

// The effect's host parameters: position p of the list is host parameter p + 1 (parameter 0 is the input layer,
// which the host supplies).
using EffectParameterList = std::vector<std::unique_ptr<ovParam>>;

// The host indices the effect's own code reads.
namespace effectparam {
inline constexpr int kClickToEdit = 1;
inline constexpr int kUseCompCamera = 2;
inline constexpr int kUseCompLights = 3;
inline constexpr int kLoadEditorBackground = 4;
inline constexpr int kEditorBackground = 5;
inline constexpr int kFirstLayerMap = 7; // its offsets follow it; the next map is three further on
inline constexpr int kLayerMapStride = 3;
inline constexpr int kLayerMapCount = 10;
inline constexpr int kBatchNumber = 38;
inline constexpr int kCompositeOnOriginal = 39;
inline constexpr int kOnlineDocumentation = 40;
inline constexpr int kCount = 40;
// The batch slider's valid range.
inline constexpr double kBatchMin = 1.0;
inline constexpr double kBatchMax = 1000.0;
} // namespace effectparam

// Appends the effect's forty descriptors, with their defaults, to an empty list; a filled list stays as it is.
void appendEffectParameters(EffectParameterList& list);

// Lets every descriptor add itself to the host in list order: 0, or the first host error.
int addEffectParametersToHost(const EffectParameterList& list, const hostsdk::HostCallData* inData);
