// Tests of AnimTrack: segment lookup follows the gap and search back rules.
#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "shading/CameraX.h"
#include "tests/animation/AnimationTestSupport.h"
#include "tests/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks how AnimTrack picks the segment for a frame and which scene members follow from that
// choice. Most tests build a scene, a track and segments whose element caches name objects, then
// ask the track for objects, cameras or parents at a time. A per-track track answers from its
// associated list, a per-segment track from the caches of the governing segment. Tracks refer to
// members by name, so several tests delete, rename or create members after the lists are set and
// look at the result again.
DynArray<SceneMember*> listOf(std::initializer_list<SceneMember*> members) {
    DynArray<SceneMember*> list;
    for (SceneMember* member : members) list.append(member);
    return list;
}

// Poses at [0, 29] and [70, 99] around a transition at [30, 59].
struct ThreeSegments {
    // Members are initialised in declaration order, so the scene must come before the track, and
    // the track before the segments that take it.
    SceneX scene;
    AnimTrack* track = new AnimTrack(&scene, "T", 0);
    TestSegment* first = new TestSegment(&scene, track, 0, 30);
    // Ends at frame 59, which leaves frames 60 to 69 as a gap before the last segment.
    TestSegment* transition = new TestSegment(&scene, track, 30, 30, true);
    TestSegment* last = new TestSegment(&scene, track, 70, 30);
    ThreeSegments() {
        track->appendSegment(first);
        track->appendSegment(transition);
        track->appendSegment(last);
    }
};

// A frame inside a segment finds it. In a gap the lookup goes forward, or backward with
// searchBack: frame 65 gives 2 or 1. Past the end, frame 120 gives -1 or 2. An excluded segment
// counts as a gap, so frame 45 without the transition gives 2 or 0.
TEST(AnimTrack, SegmentLookupFollowsTheGapAndSearchBackRules) {
    ThreeSegments t;
    struct Case {
        int frame;
        bool searchBack;
        bool excludeTransition;
        int expected;
    } cases[] = {
        {-5, false, false, 0}, {-5, true, false, 0},    {45, false, false, 1},   {45, true, false, 1},
        {65, false, false, 2}, {65, true, false, 1},    {120, false, false, -1}, {120, true, false, 2},
        {45, false, true, 2},  {45, true, true, 0},     {29, false, false, 0},   {30, false, false, 1},
        {99, false, false, 2}, {100, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " back " << c.searchBack << " excl "
                                        << c.excludeTransition);
        // No case expects 99, so a call that fails to write the index shows up.
        int index = 99;
        AnimTrackSegment* found =
            t.track->segmentAtFrame(c.frame, c.searchBack, &index, c.excludeTransition ? t.transition : nullptr);
        EXPECT_EQ(index, c.expected);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : t.track->segment(c.expected));
    }
}

TEST(AnimTrack, AFrameBeforeTheFirstSegmentFindsItEvenWhenExcluded) {
    ThreeSegments t;
    int index = -7;
    // The excluded segment is the first one itself, yet it is still the answer for a frame before
    // it.
    EXPECT_EQ(t.track->segmentAtFrame(-1, false, &index, t.first), t.first);
    EXPECT_EQ(index, 0);
}

TEST(AnimTrack, AnEmptySegmentHoldsNoFrameButSearchBackFindsIt) {
    SceneX scene;
    auto* track = new AnimTrack(&scene, "T", 0);
    // With duration 0 the range is [10, 9], which contains no frame. Frame 10 therefore goes on to
    // the segment at 20, while a search back accepts the marker because it starts no later than
    // the frame.
    auto* marker = new TestSegment(&scene, track, 10, 0);
    auto* after = new TestSegment(&scene, track, 20, 5);
    track->appendSegment(marker);
    track->appendSegment(after);
    EXPECT_EQ(track->segmentAtFrame(10, false, nullptr, nullptr), after);
    EXPECT_EQ(track->segmentAtFrame(10, true, nullptr, nullptr), marker);
    auto* empty = new AnimTrack(&scene, "Empty", 0);
    int index = 5;
    // With no segments the lookup answers null and still overwrites the index with -1.
    EXPECT_EQ(empty->segmentAtFrame(0, true, &index, nullptr), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(AnimTrack, APerTrackTrackAnimatesItsAssociatedObjectsNodeFirst) {
    SceneX scene;
    auto* node = new TestObject(&scene, "Node");
    auto* a = new TestObject(&scene, "A");
    auto* b = new TestObject(&scene, "B");
    auto* track = new AnimTrack(&scene, "T", 0);
    track->setTrackNodeByName("Node");
    // The node is left out of this list, so its place at the front of the result comes from the
    // track node alone.
    track->setAssociatedObjects(listOf({a, b}));
    DynArray<SceneMember*> result;
    result.append(b); // stale content goes
    track->collectObjects(result, 12.0);
    ASSERT_EQ(result.count(), 3);
    EXPECT_EQ(result[0], node);
    EXPECT_EQ(result[1], a);
    EXPECT_EQ(result[2], b);
    // Listing the node again keeps it first and once.
    track->setAssociatedObjects(listOf({node, a}));
    track->collectObjects(result, -1.0);
    ASSERT_EQ(result.count(), 2);
    EXPECT_EQ(result[0], node);
}

TEST(AnimTrack, ANameNoMemberBearsCollectsAsNull) {
    SceneX scene;
    auto* a = new TestObject(&scene, "A");
    auto* track = new AnimTrack(&scene, "T", 0);
    track->setAssociatedObjects(listOf({a}));
    // The list keeps an entry for the deleted member, which collects as null, so callers must be
    // ready for null elements.
    delete a;
    DynArray<SceneMember*> result;
    track->collectObjects(result, 0.0);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result[0], nullptr);
}

TEST(AnimTrack, APerSegmentTrackAnimatesTheObjectsOfTheSegmentInForce) {
    ThreeSegments t;
    auto* a = new TestObject(&t.scene, "A");
    auto* b = new TestObject(&t.scene, "B");
    auto* c = new TestObject(&t.scene, "C");
    t.track->setAnimType(AnimTrack::kPerSegment);
    // Only C is associated, which tells this list apart from the objects held by the caches.
    t.track->setAssociatedObjects(listOf({c}));
    t.first->addElementCache()->setObject(a);
    // Two caches for A and one without an object must still collect as a single A.
    t.first->addElementCache()->setObject(a);
    t.first->addElementCache(); // no object
    t.transition->addElementCache()->setObject(b);
    t.last->addElementCache()->setObject(b);
    t.last->addElementCache()->setObject(c);
    DynArray<SceneMember*> result;
    struct Case {
        double time;
        std::vector<SceneMember*> expected;
    } cases[] = {
        {10.7, {a}},         {-0.0, {a}},     {45.0, {b}},       {65.0, {b}}, // a gap looks back to the transition
        {75.0, {b, c}},      {500.0, {b, c}}, {-1.0, {a, b, c}}, {std::numeric_limits<double>::infinity(), {b, c}},
        {std::nan(""), {a}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.time);
        t.track->collectObjects(result, k.time);
        ASSERT_EQ(result.count(), static_cast<int>(k.expected.size()));
        for (int i = 0; i < result.count(); ++i) EXPECT_EQ(result[i], k.expected[i]);
    }
    // The last argument asks for the associated list even on a per-segment track, so the caches
    // holding B play no part.
    t.track->collectObjects(result, 75.0, true);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result[0], c);
}

TEST(AnimTrack, APerSegmentTrackBeforeAnyGoverningSegmentUsesTheFirst) {
    SceneX scene;
    auto* a = new TestObject(&scene, "A");
    auto* track = new AnimTrack(&scene, "T", 0);
    track->setAnimType(AnimTrack::kPerSegment);
    // The segment covers frames 50 to 59, so at time 5 a search back has nothing to find and the
    // first segment steps in.
    appendSegmentWith(track, 50, 10, a);
    DynArray<SceneMember*> result;
    track->collectObjects(result, 5.0);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result[0], a);
    auto* empty = new AnimTrack(&scene, "E", 0);
    empty->setAnimType(AnimTrack::kPerSegment);
    // The result still holds A from the call before; a track without segments must empty it.
    empty->collectObjects(result, 5.0);
    EXPECT_EQ(result.count(), 0);
}

TEST(AnimTrack, TheCameraListAnswersItsMembersAndNullForMissingOnes) {
    SceneX scene;
    auto* one = new CameraX(&scene, "One");
    auto* two = new CameraX(&scene, "Two");
    auto* track = new AnimTrack(&scene, "T", 1);
    track->setCameraList(listOf({one, two}));
    delete two;
    DynArray<SceneMember*> out;
    // Three old entries against a list of two show that the output is replaced and shrinks. The
    // deleted camera keeps its position as null, so the positions of the others do not shift.
    out.append(one);
    out.append(one);
    out.append(one);
    track->cameraObjects(out);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(out[0], one);
    EXPECT_EQ(out[1], nullptr);
}

TEST(AnimTrack, TheNodeMemberFollowsRenamesAndIsNullWhenUnbound) {
    SceneX scene;
    auto* track = new AnimTrack(&scene, "T", 0);
    EXPECT_EQ(track->trackNodeMember(), nullptr);
    // The name may be set before a member bears it. The node resolves once such a member exists,
    // follows its rename, and is null again after its deletion.
    track->setTrackNodeByName("Later");
    EXPECT_EQ(track->trackNodeMember(), nullptr);
    auto* node = new TestObject(&scene, "Later");
    EXPECT_EQ(track->trackNodeMember(), node);
    node->rename("Renamed");
    EXPECT_EQ(track->trackNodeMember(), node);
    EXPECT_STREQ(track->trackNode().name(), "Renamed");
    delete node;
    EXPECT_EQ(track->trackNodeMember(), nullptr);
}

TEST(AnimTrack, ACopyIntoAnotherSceneRefersToThatScenesMembers) {
    SceneX source;
    auto* a = new TestObject(&source, "A");
    auto* cam = new CameraX(&source, "Cam");
    auto* track = new AnimTrack(&source, "T", 1);
    track->setAnimType(AnimTrack::kPerSegment);
    track->setAssociatedObjects(listOf({a}));
    track->setCameraList(listOf({cam}));
    SceneX target;
    auto* targetA = new TestObject(&target, "A");
    // The copy takes over names, not pointers, so "A" resolves to the object of that name in the
    // target scene.
    auto* copy = new AnimTrack(&target, "T", track);
    EXPECT_EQ(copy->animType(), AnimTrack::kPerSegment);
    DynArray<SceneMember*> result;
    // Passing true reads the associated list, since the copy is per-segment and has been given no
    // caches here.
    copy->collectObjects(result, 0.0, true);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result[0], targetA);
    copy->cameraObjects(result);
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result[0], nullptr); // the name came along; no camera bears it there yet
    auto* targetCam = new CameraX(&target, "Cam");
    copy->cameraObjects(result);
    EXPECT_EQ(result[0], targetCam);
}

TEST(AnimTrack, MarkingAPerSegmentTrackMarksItsCacheObjects) {
    SceneX scene;
    auto* a = new TestObject(&scene, "A");
    auto* track = new AnimTrack(&scene, "T", 0);
    track->setAnimType(AnimTrack::kPerSegment);
    appendSegmentWith(track, 0, 10, a);
    auto* b = new TestObject(&scene, "B");
    auto* perTrack = new AnimTrack(&scene, "P", 0);
    // B is named only by a cache and never associated, so marking this track must not reach it.
    appendSegmentWith(perTrack, 0, 10, b);
    ASSERT_FALSE(a->isMarked());
    track->markUsed();
    perTrack->markUsed();
    EXPECT_TRUE(track->isMarked());
    EXPECT_TRUE(a->isMarked());
    EXPECT_FALSE(b->isMarked()); // a per-track track's objects are its associated ones
}

} // namespace

namespace {

// The index follows the order in which the caches were added and must be below their count.
SceneMember* cacheParent(TestSegment* segment, int index) {
    return segment->elementCaches()[index]->parent();
}

} // namespace

// A per-segment track sets the parent only in the segment governing the time; a per-track track in every
// segment. No parent means the track's node, and an object no segment in force animates changes nothing.
TEST(AnimTrack, ElementParentsAreSetInTheSegmentsInForce) {
    for (int type : {AnimTrack::kPerSegment, AnimTrack::kPerTrack}) {
        SCOPED_TRACE(type);
        ThreeSegments t;
        auto* node = new TestObject(&t.scene, "Node");
        auto* holder = new TestObject(&t.scene, "Holder");
        auto* a = new TestObject(&t.scene, "A");
        auto* b = new TestObject(&t.scene, "B");
        // The node has to be bound before a null parent is passed, because null is stored as the
        // track's node.
        t.track->setTrackNode(node);
        t.track->setAnimType(type);
        for (TestSegment* segment : {t.first, t.transition, t.last}) {
            // B goes in first, so B is element 0 and A is element 1 in each segment.
            segment->addElementCache()->setObject(b);
            segment->addElementCache()->setObject(a);
        }
        // Time 75 lies in the last segment [70, 99], so a per-segment track leaves A's parent in
        // the first segment null.
        EXPECT_TRUE(t.track->setObjectElementParent(a, holder, 75.0));
        const bool perSegment = type == AnimTrack::kPerSegment;
        EXPECT_EQ(cacheParent(t.last, 1), holder);
        EXPECT_EQ(cacheParent(t.first, 1), perSegment ? nullptr : holder);
        EXPECT_EQ(cacheParent(t.last, 0), nullptr) << "the other element keeps its parent";

        EXPECT_TRUE(t.track->setObjectElementParent(a, nullptr, 75.0));
        EXPECT_EQ(cacheParent(t.last, 1), node);

        // This call picks the element by index: 0 is B, and time 10 selects the first segment on a
        // per-segment track.
        t.track->setElementParent(0, holder, 10.0);
        EXPECT_EQ(cacheParent(t.first, 0), holder);
        EXPECT_EQ(cacheParent(t.last, 0), perSegment ? nullptr : holder);

        auto* stranger = new TestObject(&t.scene, "Stranger");
        EXPECT_FALSE(t.track->setObjectElementParent(stranger, holder, 75.0));
        EXPECT_FALSE(t.track->setObjectElementParent(nullptr, holder, 75.0));
    }
}

namespace {

// The members a track lists, by name, node first.
std::vector<std::string> listedNames(const AnimTrack& track) {
    // Reads the names straight from the references without looking up members, so leftover names,
    // duplicates and order all count in the comparison.
    std::vector<std::string> names;
    for (const NameRef& entry : track.associatedObjects()) names.emplace_back(entry.name());
    return names;
}

} // namespace

// Taking members off in place leaves what rebuilding the list from the kept members left: the others in their
// order, the node first, names no member bears any more dropped, a renamed member under its new name.
TEST(AnimTrack, TakingMembersOffInPlaceLeavesWhatRebuildingTheListLeft) {
    struct Case {
        const char* what;
        std::vector<int> listed; // indices into the objects; 0 is the node
        std::vector<int> taken;
        // An index into the objects, as is the next field; -1 means that none is deleted or
        // renamed. A case must not delete an object it also takes, since the taken list holds
        // plain pointers.
        int deleted = -1;
        int renamed = -1;
    };
    const Case cases[] = {
        {"nothing taken", {0, 1, 2, 3}, {}},
        {"one from the middle", {0, 1, 2, 3}, {2}},
        {"the first and the last", {0, 1, 2, 3}, {1, 3}},
        {"one not listed", {0, 1, 2}, {3}},
        {"a member listed twice", {0, 1, 2, 1}, {2}},
        {"the node itself", {0, 1, 2}, {0}},
        {"beside a deleted member", {0, 1, 2, 3}, {1}, 2},
        {"beside a renamed member", {0, 1, 2, 3}, {3}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneX scene;
        std::vector<SceneMember*> objects;
        for (const char* name : {"Node", "A", "B", "C"}) objects.push_back(new TestObject(&scene, name));
        // One track is rebuilt from its kept members and serves as the expected result for the
        // other, which is changed in place.
        AnimTrack* tracks[2] = {new AnimTrack(&scene, "Rebuilt", 0), new AnimTrack(&scene, "InPlace", 0)};
        DynArray<SceneMember*> listed, taken;
        for (int i : c.listed) listed.append(objects[i]);
        for (int i : c.taken) taken.append(objects[i]);
        for (AnimTrack* track : tracks) {
            track->setTrackNodeByName("Node");
            track->setAssociatedObjects(listed);
        }
        // Deleting and renaming come after both lists are set, so the tracks hold references to
        // members that then change.
        if (c.deleted >= 0) delete objects[c.deleted];
        if (c.renamed >= 0) objects[c.renamed]->rename("Renamed");
        DynArray<SceneMember*> kept;
        tracks[0]->collectObjects(kept, -1.0, true);
        // Runs from the end because removing an entry moves the later ones down. A deleted member
        // collected as null is not among the taken ones, so it stays in the kept list: with B
        // deleted and A taken, Node, null and C are handed back.
        for (int k = kept.count() - 1; k >= 0; --k)
            if (taken.indexOf(kept[k]) >= 0) kept.removeAt(k, 1);
        tracks[0]->setAssociatedObjects(kept);
        tracks[1]->removeAssociatedObjects(taken);
        EXPECT_EQ(listedNames(*tracks[1]), listedNames(*tracks[0]));
    }
}
