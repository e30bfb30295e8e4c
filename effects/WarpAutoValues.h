#pragma once

class WarpInstance;
class WarpTrackObjects;

// A warp pose's "Auto Set Values": the warp's limits (or its spherify size) measured along its axis on the world
// bounds of the objects of the object track the warp bends, as they stand at the current frame. False, with the
// warp left as it was, when that track has no node object to measure.
bool autoSetWarpValues(WarpInstance& warp, WarpTrackObjects& objectTrack);
