// A warp pose's values set from the objects it bends.
#include "effects/WarpAutoValues.h"

#include "effects/WarpFitting.h"
#include "effects/WarpTrackObjects.h"

bool autoSetWarpValues(WarpInstance& warp, WarpTrackObjects& objectTrack) {
    if (objectTrack.nodeObject() == nullptr) return false;
    // The same measure a new warp takes from its track: the pose is fitted as if its warp had just been made.
    fitWarpToTrack(warp, objectTrack);
    return true;
}
