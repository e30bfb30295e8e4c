// The track's element settings in the segments in force at a time (animated flags, group types, origins under a
// new parent) and the average placement the timeline shows, on hand-placed cubes whose boxes are worked out here.
#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "tests/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

namespace {

void expectAt(const Vector3& got, const Vector3& wanted, const char* what = "") {
    EXPECT_NEAR(got.x, wanted.x, 1e-9) << what;
    EXPECT_NEAR(got.y, wanted.y, 1e-9) << what;
    EXPECT_NEAR(got.z, wanted.z, 1e-9) << what;
}

// Poses at [0, 29] and [70, 99] around a transition at [30, 59], each with one element per object.
struct Segments {
    SceneX scene;
    AnimTrack* track = new AnimTrack(&scene, "T", AnimTrack::kObjectTrack);
    ObjectP* node = ObjectP::createNullObject(&scene, "Node", 0);
    TestSegment* first = new TestSegment(&scene, track, 0, 30);
    TestSegment* transition = new TestSegment(&scene, track, 30, 30, true);
    TestSegment* last = new TestSegment(&scene, track, 70, 30);
    std::vector<ObjectP*> objects;

    explicit Segments(int animType) {
        track->setTrackNode(node);
        track->setAnimType(animType);
        for (TestSegment* segment : {first, transition, last}) track->appendSegment(segment);
    }
    ObjectP* cube(const char* name, double size, const Vector3& at) {
        ObjectP* object = ObjectP::createCubeObject(&scene, name, size, size, size);
        object->setParentByName("Node");
        object->transform().setTranslate(at);
        for (TestSegment* segment : {first, transition, last}) segment->addElementCache()->setObject(object);
        objects.push_back(object);
        return object;
    }
    AnimElementCache* element(TestSegment* segment, SceneMember* object) {
        return AnimTrackSegment::findCacheByObject(segment->elementCaches(), object, nullptr);
    }
};

} // namespace

// A time names the one segment governing it (looking back over gaps); kEverySegment names them all.
TEST(TrackElementSettings, AnimatedFlagsChangeInTheGoverningSegmentOrInEvery) {
    const struct {
        double time;
        bool first, transition, last;
    } cases[] = {{10.0, false, true, true},
                 {45.0, true, false, true},
                 {65.0, true, false, true},
                 {150.0, true, true, false},
                 {AnimTrack::kEverySegment, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        Segments s(AnimTrack::kPerSegment);
        ObjectP* a = s.cube("A", 2, {});
        s.track->setElementAnimated(a, c.time, false);
        EXPECT_EQ(s.element(s.first, a)->isAnimated(), c.first);
        EXPECT_EQ(s.element(s.transition, a)->isAnimated(), c.transition);
        EXPECT_EQ(s.element(s.last, a)->isAnimated(), c.last);
    }
}

// Per segment: the segment governing the time, the first before any; per track: every segment.
TEST(TrackElementSettings, GroupTypesCopyIntoTheSegmentsInForce) {
    const struct {
        int animType;
        double time;
        int first, transition, last;
    } cases[] = {{AnimTrack::kPerSegment, 80.0, 0, 0, 3},
                 {AnimTrack::kPerSegment, -20.0, 3, 0, 0},
                 {AnimTrack::kPerTrack, 80.0, 3, 3, 3}};
    for (const auto& c : cases) {
        Segments s(c.animType);
        ObjectP* a = s.cube("A", 2, {});
        a->setGroupType(3);
        s.track->copyGroupTypeToElements(a, c.time);
        EXPECT_EQ(s.element(s.first, a)->groupType(), c.first) << c.time;
        EXPECT_EQ(s.element(s.transition, a)->groupType(), c.transition) << c.time;
        EXPECT_EQ(s.element(s.last, a)->groupType(), c.last) << c.time;
    }
}

// Without a list the given pivot is the origin; with one, the new parent's own box centre is, and the listed
// objects hang under it starting from where they stand.
TEST(TrackElementSettings, ReparentingSetsTheOriginAndHangsTheListedElements) {
    Segments s(AnimTrack::kPerSegment);
    ObjectP* holder = s.cube("Holder", 4, {});
    // What the holder holds decides its centre: a cube standing 6 units along x in its frame.
    ObjectP* inside = ObjectP::createCubeObject(&s.scene, "Inside", 2, 2, 2);
    inside->setParentByName("Holder");
    inside->transform().setTranslate({6, 0, 0});
    ObjectP* a = s.cube("A", 2, {5, 0, 0});
    s.track->reparentInSegments(holder, {1, 2, 3}, nullptr, 10.0);
    expectAt(s.element(s.first, holder)->startTransform().pivot(), Vector3(1, 2, 3));
    expectAt(s.element(s.last, holder)->startTransform().pivot(), Vector3(), "not in force at frame 10");
    EXPECT_EQ(s.element(s.first, a)->parent(), nullptr) << "no list, no parents";

    DynArray<SceneMember*> listed;
    listed.append(a);
    s.track->reparentInSegments(holder, {1, 2, 3}, &listed, 80.0);
    // The holder's own cube spans -2 .. 2 along x and the one inside it 5 .. 7: the box's centre is at 2.5.
    EXPECT_NEAR(s.element(s.last, holder)->startTransform().pivot().x, 2.5, 1e-9);
    EXPECT_EQ(s.element(s.last, a)->parent(), holder);
    expectAt(s.element(s.last, a)->startTransform().translate(), Vector3(5, 0, 0));
    EXPECT_EQ(s.element(s.first, a)->parent(), nullptr);
}

// Two cubes under the track's node: the translation is the centre of both boxes in the node's frame, the
// rotation and scale their means. A null adds no box of its own, and a track of nothing is the identity.
TEST(TrackElementSettings, AveragePlacementIsTheCentreOfTheBoxesAndTheMeanTurnAndScale) {
    Segments s(AnimTrack::kPerTrack);
    ObjectP* a = s.cube("A", 2, {10, 0, 0});
    ObjectP* b = s.cube("B", 2, {-4, 6, 0});
    a->transform().setRotate({0, 0, 40});
    b->transform().setScale({3, 3, 3});
    DynArray<SceneMember*> both;
    both.append(a);
    both.append(b);
    s.track->setAssociatedObjects(both);
    const Bounds3 boxA = a->boundsInParent(0);
    const Bounds3 boxB = b->boundsInParent(0);
    const Vector3 centre((std::min(boxA.xmin, boxB.xmin) + std::max(boxA.xmax, boxB.xmax)) / 2,
                         (std::min(boxA.ymin, boxB.ymin) + std::max(boxA.ymax, boxB.ymax)) / 2,
                         (std::min(boxA.zmin, boxB.zmin) + std::max(boxA.zmax, boxB.zmax)) / 2);
    EXPECT_NEAR(boxB.xmax - boxB.xmin, 6.0, 1e-9) << "three times a cube of side 2";

    const Transform average = Transform::fromMatrix(s.track->averagePlacement(20.0), Vector3(), "trs", "xyz");
    EXPECT_NEAR(average.translate().x, centre.x, 1e-9);
    EXPECT_NEAR(average.translate().y, centre.y, 1e-9);
    EXPECT_NEAR(average.translate().z, centre.z, 1e-9);
    EXPECT_NEAR(average.rotate().z, 20.0, 1e-6);
    EXPECT_NEAR(average.scale().x, 2.0, 1e-9);
    EXPECT_NEAR(average.scale().y, 2.0, 1e-9);

    Segments empty(AnimTrack::kPerTrack);
    const Matrix4 identity = empty.track->averagePlacement(0.0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(identity.m[r][c], r == c ? 1.0 : 0.0);
}
