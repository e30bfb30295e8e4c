#pragma once

#include "foundation/AString.h"

// Process-wide values fixed at start-up that several subsystems share.

// Bucket count of every persistent class's keyword table (AnimGlobals alone uses 4096).
constexpr int kKeywordTableBuckets = 4093;
constexpr int kAnimGlobalsKeywordBuckets = 4096;

// The suffix that names a member's animation track: "Box" has the track "Box_AnimTrack".
const AString& animTrackSuffix();
AString animTrackName(const AString& memberName);

// The handle size of the view overlays and the sizes derived from it (x 5, x 1.75, x 50), used by the OpenGL
// overlay drawing and the vector and profile editors.
constexpr double kOverlayHandleSize = 3.0;
constexpr double kOverlayHandleSizeX5 = kOverlayHandleSize * 5.0;
constexpr double kOverlayHandleSizeX1_75 = kOverlayHandleSize * 1.75;
constexpr double kOverlayHandleSizeX50 = kOverlayHandleSize * 50.0;
