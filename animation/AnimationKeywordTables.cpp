// The start-up's making of the animation classes' keyword tables.
#include "animation/AnimationKeywordTables.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimGlobals.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPath.h"
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "animation/AnimPoseSettings.h"
#include "animation/AnimSequenceParams.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "animation/AnimVis.h"
#include "foundation/AnimSmoothingParams.h"

void makeAnimationKeywordTables() {
    AnimElementCache::table();
    AnimGlobals::table();
    AnimGroup::table();
    AnimPath::table();
    AnimPathAction::table();
    AnimPose::table();
    AnimPoseSettings::table();
    AnimSequenceParams::table();
    AnimSmoothingParams::table();
    AnimTrack::table();
    AnimTransition::table();
    AnimVis::table();
}
