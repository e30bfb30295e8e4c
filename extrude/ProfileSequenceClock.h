#pragma once

#include <climits>

class SceneX;

// The clock that chooses the member each outline sequence of a scene shows. Whoever moves the scene's current
// time (the track manager, the animation panel, the renderers) sets it.

// Sets the scene's current sequence frame (clamped to frameCount - 1) when frame >= 0, then re-points every
// sequence of the scene at its member for that frame; a negative frame only re-points. Answers the scene's
// profile count, 0 without a scene.
int setProfileSequenceFrame(SceneX* scene, int frame);
// The most frames the clock counts: what typed counts are held to before they reach it.
inline constexpr int kMostProfileSequenceFrames = INT_MAX;
// Sets the frame count (at least 1) and brings the current frame back below it.
void setProfileSequenceFrameCount(SceneX* scene, int count);
