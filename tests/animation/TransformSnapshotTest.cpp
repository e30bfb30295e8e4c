// The transform snapshot every scene evaluation takes: what counts as a move since the last one.
#include <gtest/gtest.h>

#include "tests/animation/TimelineFixture.h"

namespace {

// The shift is relative to where the object stands, so successive calls add up. The transform is
// written back whole, without marking a change.
void moveBy(ObjectP* object, double dx) {
    Transform moved = object->transform();
    moved.setTranslate(moved.translate() + Vector3(dx, 0.0, 0.0));
    object->transform() = moved;
}

} // namespace

TEST(TransformSnapshot, AMoveCountsBeyondATenthAndPendingChangesAlways) {
    TimelineScene t;
    ObjectP* k = t.object("K");
    EXPECT_EQ(t.manager.snapshotFrame(), -1.0) << "never taken";
    ASSERT_EQ(t.manager.setCurrentTime(3.0, true, 0, false), 0);
    EXPECT_EQ(t.manager.snapshotFrame(), 3.0);
    EXPECT_TRUE(t.manager.snapshotMoved()) << "the first snapshot";
    EXPECT_EQ(t.manager.transformSnapshot().count(), 2) << "the camera and the one object";
    // A pending change counts as a move whatever the distance, so the bits have to be clear before
    // distances can be tested.
    k->clearChangeBits(~0u);
    // Distances run from the snapshot just before: 0.05 and then 0.08 make 0.13 together, yet
    // neither counts, as the comparison point moves on with each evaluation. Direction plays no
    // part: -0.5 counts as 0.25 does.
    struct Step {
        double by;
        bool moved;
    } steps[] = {{0.0, false}, {0.05, false}, {0.08, false}, {0.25, true}, {-0.09, false}, {-0.5, true}};
    double frame = 4.0;
    for (const Step& step : steps) {
        moveBy(k, step.by);
        t.manager.setCurrentTime(frame, true, 0, false);
        EXPECT_EQ(t.manager.snapshotMoved(), step.moved) << step.by;
        EXPECT_EQ(t.manager.snapshotFrame(), frame);
        frame += 1.0;
    }
    k->markChanged(1u);
    EXPECT_TRUE(t.manager.takeTransformSnapshot(20.0)) << "changes pending";
    k->clearChangeBits(~0u);
    EXPECT_FALSE(t.manager.takeTransformSnapshot(21.0));
    t.object("L");
    EXPECT_TRUE(t.manager.takeTransformSnapshot(22.0)) << "a new object";
}
