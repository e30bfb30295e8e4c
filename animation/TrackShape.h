#pragma once

#include <string>

class AnimTrack;

// Whether a track has the shape every edit keeps: segments in order without overlaps, poses of at least one
// frame, no negative length, and every transition between two poses, touching both. A fault is described in the
// text when one is given.
bool trackShapeIsValid(AnimTrack& track, std::string* fault = nullptr);
