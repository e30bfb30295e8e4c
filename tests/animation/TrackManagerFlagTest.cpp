// A flag on a track, simulated through the track manager as its scene's clock: the cloth records the track's
// placements over the frame range and waves as the manager moves the time.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "effects/FlagUnit.h"
#include "effects/VellFlagUnitManager.h"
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

namespace {

// The current unit's recorded wind at a frame: the frame's entry truncated, the last one past the recording, and
// nothing changed by a table left empty or by a manager without a current unit.
TEST(TrackManagerFlags, TheTimeChangeShowsTheRecordedWindOfTheFrame) {
    SceneX scene("wind");
    VellTrackManager manager;
    manager.attachScene(&scene);
    manager.setFrameEnd(100);
    VellFlagUnitManager units;
    manager.setFlagUnits(&units);
    manager.setCurrentTime(5.0);
    EXPECT_EQ(manager.flagWindDisplay().speed, 0.0) << "no current unit";

    FlagUnit unit;
    for (int i = 0; i < 10; ++i) unit.windSpeedTable.append(10.0 + i);
    units.setCurrent(&unit, nullptr);
    const struct {
        double frame;
        double speed;
    } cases[] = {{3.7, 13.0}, {25.0, 19.0}, {0.0, 10.0}, {9.0, 19.0}};
    for (const auto& c : cases) {
        manager.setCurrentTime(c.frame, true);
        EXPECT_EQ(manager.flagWindDisplay().speed, c.speed) << c.frame;
    }
    const Vector3 before = manager.flagWindDisplay().target;
    unit.windDirectionTable.append(Vector3(1, 2, 3));
    unit.windDirectionTable.append(Vector3(4, 5, 6));
    manager.setCurrentTime(0.5, true);
    EXPECT_EQ(manager.flagWindDisplay().target.x, 1.0);
    manager.setCurrentTime(40.0, true);
    EXPECT_EQ(manager.flagWindDisplay().target.z, 6.0) << "past the recording, its last entry";
    EXPECT_EQ(before.x, 0.0);

    unit.windSpeedTable.setCount(0);
    manager.setCurrentTime(2.0, true);
    EXPECT_EQ(manager.flagWindDisplay().speed, 19.0) << "an empty table leaves the last shown speed";
    units.setCurrent(nullptr, nullptr);
}

} // namespace
