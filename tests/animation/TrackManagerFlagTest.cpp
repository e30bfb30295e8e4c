// A flag on a track, simulated through the track manager as its scene's clock: the cloth records the track's
// placements over the frame range and waves as the manager moves the time.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "tests/effects/FlagSceneSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<float> surface(FlagCluster* flag) {
    flag->evaluateGeometry(0, nullptr);
    std::vector<float> values;
    Object* cloth = flag->flagObject();
    PackedObjDB* mesh = cloth ? cloth->evaluateGeometry(0, nullptr) : nullptr;
    if (!mesh) return values;
    for (int i = 0; i < mesh->vertexCount(); ++i)
        values.insert(values.end(), {mesh->vertex(i).x, mesh->vertex(i).y, mesh->vertex(i).z});
    return values;
}

TEST(TrackManagerFlags, AFlagOnATrackWavesAsTheManagerMovesTheTime) {
    SceneX scene("flags");
    FlagSceneServices services(&scene);
    VellTrackManager manager;
    manager.attachScene(&scene);
    services.forces.setClock(&manager.clock());
    manager.setFrameEnd(12);
    auto* flag = new FlagCluster(&scene, "Flag.1");
    flag->unit().PreRollFrames = 3;
    auto* track = new AnimTrack(&scene, "Flag.1_AnimTrack", AnimTrack::kObjectTrack);
    track->setTrackNode(flag);
    DynArray<SceneMember*> flags;
    flags.append(flag);
    track->setAssociatedObjects(flags);
    track->insertSegment(flags, {}, AnimTrack::kPoseSegment, 0, 12);
    ASSERT_TRUE(manager.clock().hasTrack(flag));

    manager.setCurrentTime(2.0);
    const std::vector<float> early = surface(flag);
    manager.setCurrentTime(11.0);
    const std::vector<float> late = surface(flag);
    ASSERT_FALSE(early.empty());
    ASSERT_EQ(early.size(), late.size());
    EXPECT_NE(early, late) << "the cloth moves between frames";
    manager.setCurrentTime(2.0);
    EXPECT_EQ(surface(flag), early) << "going back shows the same cloth";
}

} // namespace
