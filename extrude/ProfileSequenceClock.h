#pragma once

class SceneX;

// The clock that chooses the member each outline sequence of a scene shows. Whoever moves the scene's current
// time (the track manager, the animation panel, the renderers) sets it.

// Sets the scene's current sequence frame (clamped to frameCount - 1) when frame >= 0, then re-points every
// sequence of the scene at its member for that frame; a negative frame only re-points. Answers the scene's
// profile count, 0 without a scene.
int setProfileSequenceFrame(SceneX* scene, int frame);
// The most frames the clock counts.
inline constexpr int kMostProfileSequenceFrames = 1000000;
// Sets the frame count (1 to kMostProfileSequenceFrames) and brings the current frame back below it.
void setProfileSequenceFrameCount(SceneX* scene, int count);
