/*
 * Exercises the ordered list of element caches that a pose keeps for scene objects, along with the
 * parent, start transform, tweak, group type and path points held in each cache. The tests build a
 * small scene with a pose on it, change the list through the pose and read the result back by
 * index. Where order matters it is mostly compared as one string of object names, so a misplaced,
 * missing or extra cache shows up in a single check. Steps within a test build on each other, so
 * an index expected late depends on the calls before it.
 */
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "foundation/BusyCursor.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DynArray<SceneMember*> listOf(std::initializer_list<SceneMember*> members) {
    DynArray<SceneMember*> list;
    for (SceneMember* member : members) list.append(member);
    return list;
}

// A cache without an object adds a dash and so still takes up a place. With one-character names, a
// character's position in the string is the index of its cache.
std::string objectNames(const AnimTrackSegment& segment) {
    std::string names;
    for (const AnimElementCache* cache : segment.elementCaches())
        names += cache->object() ? cache->object()->name() : "-";
    return names;
}

TEST(ElementList, ObjectCachesAttachRootLevelObjectsToTheFirst) {
    SceneX scene;
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    auto* c = new ObjectP(&scene, "C");
    new Group(&scene, "Holder");
    auto* d = new ObjectP(&scene, "D");
    d->setParentByName("Holder");
    AnimPose pose(&scene, nullptr);
    pose.addElementCache()->setObject(d); // replaced, and deleted with the list
    pose.addObjectCaches(listOf({a, b, c, d}));
    ASSERT_EQ(objectNames(pose), "ABCD");
    // A, B and C stand at root level: the first cache gets no parent, and the next two hang from
    // A.
    EXPECT_EQ(pose.elementCaches()[0]->parent(), nullptr);
    EXPECT_EQ(pose.elementCaches()[1]->parent(), a);
    EXPECT_EQ(pose.elementCaches()[2]->parent(), a);
    EXPECT_EQ(pose.elementCaches()[3]->parent(), scene.findGroup("Holder")) << "a nested object keeps its parent";
    pose.addObjectCaches(DynArray<SceneMember*>());
    EXPECT_EQ(pose.elementCaches().count(), 4) << "no objects change nothing";
}

TEST(ElementList, AddingAnObjectPlacesItsCacheByTheAnchor) {
    SceneX scene;
    new Group(&scene, "Track");
    auto* a = new ObjectP(&scene, "A");
    auto* child = new ObjectP(&scene, "a");
    auto* b = new ObjectP(&scene, "B");
    auto* n = new ObjectP(&scene, "N");
    a->setParentByName("Track");
    child->setParentByName("A");
    AnimPose pose(&scene, nullptr);
    for (SceneMember* each :
         {static_cast<SceneMember*>(a), static_cast<SceneMember*>(child), static_cast<SceneMember*>(b)})
        pose.addElementCache()->setObject(each);
    // The pivot x of 3 marks B's cache, which is still the last one when Z is added below and
    // takes over its tweak.
    pose.elementCaches()[2]->setTweak(Transform::fromMatrix(Matrix4(), Vector3(3, 0, 0)));
    EXPECT_EQ(pose.addObject(b, nullptr, true, false), 2) << "an element already there";
    EXPECT_EQ(pose.elementCaches().count(), 3);
    // A is at 0 and its child at 1, so N goes in at 2 and pushes B to 3. Index 1 would part A from
    // its child.
    EXPECT_EQ(pose.addObject(n, a, true, false), 2) << "after the anchor's whole subtree";
    EXPECT_EQ(objectNames(pose), "AaNB");
    auto* m = new ObjectP(&scene, "M");
    EXPECT_EQ(pose.addObject(m, a, false, false), 0) << "before the anchor";
    auto* z = new ObjectP(&scene, "Z");
    // With M in front the list is MAaNB, five caches, so the end is index 5. A null anchor appends
    // even though the third argument asks for a place before.
    EXPECT_EQ(pose.addObject(z, nullptr, false, true), 5) << "without an anchor: at the end";
    EXPECT_EQ(pose.elementCaches()[5]->tweak().pivot().x, 3.0) << "the tweak of the last cache";
    auto* y = new ObjectP(&scene, "Y");
    // Unlike a null anchor, an anchor that the pose does not hold sends the new cache to the
    // front.
    EXPECT_EQ(pose.addObject(y, new ObjectP(&scene, "Loose"), true, false), 0) << "an anchor without a cache";
}

TEST(ElementList, RemovingHandsChildrenOverAndMovingKeepsTheRest) {
    SceneX scene;
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    auto* c = new ObjectP(&scene, "C");
    b->setParentByName("A");
    c->setParentByName("A");
    AnimPose pose(&scene, nullptr);
    pose.addGroup("G")->addMembers(listOf({a, b}));
    pose.addObjectCaches(listOf({a}));
    pose.replaceChildCaches(a);
    ASSERT_EQ(objectNames(pose), "ABC") << "the children follow in child order";
    EXPECT_EQ(pose.elementCaches()[2]->parent(), a);
    pose.moveCacheOfObject(c, 2);
    EXPECT_EQ(objectNames(pose), "ABC") << "to its own index: nothing changes";
    pose.moveCacheOfObject(c, 0);
    EXPECT_EQ(objectNames(pose), "CAB");
    // The target is the index the cache has after the move: C leaves CAB, and index 2 of the
    // finished list is the end.
    pose.moveCache(0, 2);
    EXPECT_EQ(objectNames(pose), "ABC");
    pose.removeObjects(listOf({a}));
    EXPECT_EQ(objectNames(pose), "BC");
    EXPECT_EQ(pose.elementCaches()[0]->parent(), scene.root()) << "A's parent takes its children";
    EXPECT_FALSE(pose.groups()[0]->contains(a));
    EXPECT_TRUE(pose.groups()[0]->contains(b));
}

TEST(ElementList, PresetIndexesOrderTheObjects) {
    SceneX scene;
    auto* one = new ObjectP(&scene, "1");
    auto* zero = new ObjectP(&scene, "0");
    auto* x = new ObjectP(&scene, "X");
    auto* y = new ObjectP(&scene, "Y");
    auto* z = new ObjectP(&scene, "Z");
    AnimPose pose(&scene, nullptr);
    pose.addElementCache()->setObject(one);
    pose.addElementCache()->setObject(zero);
    DynArray<SceneMember*> ordered;
    // The caches hold objects named 1 and 0, in that order, which swaps X and Y. Z has no cache to
    // match it and stays last.
    pose.orderObjectsByPresetIndex(ordered, listOf({x, y, z}));
    ASSERT_EQ(ordered.count(), 3);
    EXPECT_EQ(ordered[0], y);
    EXPECT_EQ(ordered[1], x);
    EXPECT_EQ(ordered[2], z);
}

TEST(ElementList, ReferenceObjectsAndStartsComeFromTheCaches) {
    SceneX scene;
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    auto* loose = new ObjectP(&scene, "Loose");
    AnimPose pose(&scene, nullptr);
    pose.addObjectCaches(listOf({a, b}));
    // The parent is both input and output, so the order of the calls matters: what one call leaves
    // here is what the next one starts from.
    SceneMember* parent = nullptr;
    EXPECT_EQ(pose.pickReferenceObject(b, &parent, false), b);
    EXPECT_EQ(parent, a) << "the parent of B's cache";
    parent = b;
    EXPECT_EQ(pose.pickReferenceObject(a, &parent, false), a);
    EXPECT_EQ(parent, b) << "an element parent stays";
    EXPECT_EQ(pose.pickReferenceObject(loose, &parent, true), a);
    EXPECT_EQ(parent, nullptr) << "the first cache's parent";
    // Without the fallback flag an object outside the list yields no reference, but the parent is
    // still filled in, here from null to A.
    EXPECT_EQ(pose.pickReferenceObject(loose, &parent, false), nullptr);
    EXPECT_EQ(parent, a) << "the first cache's object";

    b->transform().setTranslate(Vector3(4, 0, 0));
    pose.resetStartOfObject(b);
    EXPECT_EQ(pose.elementCaches()[1]->startTransform().translate().x, 4.0);
    pose.setElementOrigin(a, Vector3(1, 2, 3), listOf({b}));
    EXPECT_EQ(pose.elementCaches()[0]->startTransform().pivot().z, 3.0);
    EXPECT_EQ(pose.elementCaches()[1]->parent(), a);
    b->setGroupType(1);
    pose.setGroupTypeFromObject(b);
    pose.setAnimatedOfObject(b, false);
    EXPECT_EQ(pose.elementCaches()[1]->groupType(), 1);
    EXPECT_FALSE(pose.elementCaches()[1]->isAnimated());
    // A tweak other than the identity is set first, so that the reset can be seen to clear it as
    // well as to copy the node's translation.
    pose.elementCaches()[0]->setTweak(Transform::fromMatrix(Matrix4(), Vector3(9, 0, 0)));
    a->transform().setTranslate(Vector3(6, 0, 0));
    pose.resetStartsToNodeTransforms();
    EXPECT_EQ(pose.elementCaches()[0]->startTransform().translate().x, 6.0);
    EXPECT_TRUE(pose.elementCaches()[0]->tweak().equals(Transform()));
    delete scene.findGroup("G");
    AnimGroup* group = pose.addGroup("Lost");
    delete scene.findGroup("Lost");
    pose.createMissingGroupNodes();
    EXPECT_NE(group->groupMember(), nullptr);
}

// Frames x caches above 2000 poll for an abort; an abort leaves no point anywhere.
TEST(ElementList, LongPathComputationsPollForAnAbort) {
    // 100 x 30 is 3000 and polls; 50 x 40 is exactly 2000, which is not above the limit, and does
    // not.
    struct Case {
        int frames;
        int caches;
        bool busy;
    } cases[] = {{100, 30, true}, {50, 40, false}};
    for (const Case& c : cases) {
        SceneX scene;
        AnimPose pose(&scene, nullptr);
        pose.setFrames(0, c.frames);
        AnimTrackSegment::PathPointRequest request;
        for (int i = 0; i < c.caches; ++i) {
            auto* object = new ObjectP(&scene, ("O" + std::to_string(i)).c_str());
            // Each object stands at x equal to its index, so the path point of cache 3 must have x
            // 3.
            object->transform().setTranslate(Vector3(i, 0, 0));
            pose.addElementCache()->setObject(object);
            // Both lists need one entry per cache, in cache order.
            request.include.append(1);
            request.clear.append(1);
        }
        int polls = 0;
        request.aborted = [&polls] {
            ++polls;
            return false;
        };
        EXPECT_TRUE(pose.computePathPoints(0, request));
        EXPECT_EQ(polls > 0, c.busy) << c.frames << "x" << c.caches;
        EXPECT_EQ(pose.elementCaches()[3]->pathPoints()[0].x, 3.0);
        // The clear entries are still set, yet the point from the first call stays and the count
        // reaches 2.
        EXPECT_TRUE(pose.computePathPoints(1, request));
        EXPECT_EQ(pose.elementCaches()[3]->pathPoints().count(), 2) << "points add up over the frames";
        EXPECT_TRUE(pose.hasPathPoints(3));
        if (!c.busy) continue;
        request.aborted = [] { return true; };
        EXPECT_FALSE(pose.computePathPoints(2, request));
        // The abort also drops the points that the two earlier, completed calls had gathered.
        for (const AnimElementCache* cache : pose.elementCaches()) EXPECT_EQ(cache->pathPoints().count(), 0);
        EXPECT_FALSE(pose.hasPathPoints(3));
        EXPECT_EQ(shownCursorResource(), -1) << "the arrow is back";
    }
}

} // namespace
