#pragma once

class WarpInstance;
class WarpTrackObjects;

// Sets a new warp's limits (or its spherify size and amount) from the bounds of the objects its track animates,
// and puts its smoothing, centre, direction and rotation back to 0. The objects lose their applied warps
// first, so that the bounds are those of the unwarped objects. A track without a node object, or whose
// objects have no extent, leaves the warp as it was.
void fitWarpToTrack(WarpInstance& warp, WarpTrackObjects& track);
