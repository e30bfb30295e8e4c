// The motion paths of a scene view: where the animated elements of the segments the timeline marks travel,
// frame by frame, as points, a line or both. The positions are recorded once into the segments' element
// caches by stepping the scene through each segment's frames, and drawn from the caches afterwards.
#pragma once

class SceneX;
class ViewDisplayState;

// Records the paths that are missing and draws every shown one.
void glDrawMotionPaths(SceneX& scene, const ViewDisplayState& state);
