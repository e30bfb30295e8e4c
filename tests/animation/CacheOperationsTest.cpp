// Animation cache operations: tweaks, scaling, samples, inheritance and refreshing.
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/TweakArithmetic.h"
#include "scene/Group.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

namespace {

// Tests the operations on AnimElementCache and on the pose that holds such caches. The first tests
// work on single caches, putting tweaks on transforms, taking them off and reading samples. The
// later ones fill an AnimPose with caches for objects and groups, then change the whole set
// through the pose or through one group's cache. This helper builds the transforms from pivot,
// translate, rotate and scale.
Transform placed(Vector3 pivot, Vector3 translate, Vector3 rotate, Vector3 scale) {
    Transform t;
    t.setPivot(pivot);
    t.setTranslate(translate);
    t.setRotate(rotate);
    t.setScale(scale);
    return t;
}

TEST(CacheOperations, TweaksAddAndComeOutAgain) {
    SceneX scene;
    AnimElementCache current(&scene, 5, 0);
    AnimElementCache older(&scene, 4, 2);
    const Transform tweak = placed({1, 0, 0}, {0, 2, 0}, {0, 0, 30}, {2, 2, 0.5});
    current.setTweak(tweak);
    older.setTweak(tweak);
    const Transform t = placed({0, 0, 1}, {1, 1, 1}, {10, 0, 0}, {1, 3, 4});
    // Pivot, translate and rotate add up while scale multiplies: translate y is 1 + 2 = 3 and
    // scale z is 4 * 0.5 = 2.
    const Transform applied = current.applyTweakTo(t);
    EXPECT_EQ(applied.pivot().x, 1.0);
    EXPECT_EQ(applied.translate().y, 3.0);
    EXPECT_EQ(applied.rotate().z, 30.0);
    EXPECT_EQ(applied.scale().z, 2.0);
    EXPECT_EQ(older.applyTweakTo(t).pivot().x, 0.0) << "before version 5 the tweak pivot is not applied";
    // A tolerance is needed because adding and then subtracting doubles can leave a rounding
    // error.
    EXPECT_TRUE(current.removeTweakFrom(applied).nearlyEquals(t, true, 1e-12));
    // Pivot x goes from 0 to 0 - 1 = -1, so for a version 4 cache applying and then removing a
    // tweak does not restore the pivot.
    EXPECT_EQ(older.removeTweakFrom(t).pivot().x, -1.0) << "taking it out counts the pivot whatever the version";
}

TEST(CacheOperations, AScaleWithAZeroFactorDividesNothing) {
    SceneX scene;
    AnimElementCache cache(&scene, 5, 0);
    cache.setTweak(placed({}, {}, {}, {1, 0, 1}));
    // Dividing 3 by the zero y factor would give infinity, so y keeps its value.
    EXPECT_EQ(cache.removeTweakFrom(placed({}, {}, {}, {2, 3, 4})).scale().y, 3.0);
    EXPECT_EQ(transformDifference(placed({}, {}, {}, {2, 3, 4}), placed({}, {}, {}, {1, 0.000001, 1})).scale().x, 2.0);
    EXPECT_EQ(transformDifference(placed({}, {}, {}, {2, 3, 4}), placed({}, {}, {}, {2, 3, 4})).scale().z, 1.0);
}

TEST(CacheOperations, SamplesAnswerTheirEnds) {
    SceneX scene;
    AnimElementCache cache(&scene, 5, 0);
    cache.setStartTransform(placed({}, {5, 0, 0}, {}, {1, 1, 1}));
    // Without samples the start transform stands in, but lastSample has no such fallback and
    // answers null.
    EXPECT_EQ(cache.firstSampleOrStart().translate().x, 5.0);
    EXPECT_EQ(cache.lastSample(), nullptr);
    cache.appendSample(placed({}, {1, 0, 0}, {}, {1, 1, 1}));
    cache.appendSample(placed({}, {2, 0, 0}, {}, {1, 1, 1}));
    EXPECT_EQ(cache.firstSampleOrStart().translate().x, 1.0);
    EXPECT_EQ(cache.lastSample()->translate().x, 2.0);
    AnimElementCache other(&scene, 5, 0);
    other.setAnimated(false);
    // The answer tells whether the flag changed: the first call turns it off, the second finds it
    // equal already.
    EXPECT_TRUE(cache.adoptAnimatedFrom(other));
    EXPECT_FALSE(cache.adoptAnimatedFrom(other));
    AnimElementCache assigned(&scene, 3, 0);
    // This sample must be replaced, not added to: the result is two samples, not three. The
    // version also changes from 3 to 5.
    assigned.appendSample(Transform());
    assigned.assignFrom(cache);
    EXPECT_EQ(assigned.sampleCount(), 2);
    EXPECT_EQ(assigned.versionMajor(), 5);
    EXPECT_FALSE(assigned.isAnimated());
}

// A group's cache passes its inherited flag to the caches of its members, through nested groups; groups that
// list each other end the walk instead of circling.
TEST(CacheOperations, InheritingPassesDownNestedGroupsOnce) {
    SceneX scene;
    auto* outer = new Group(&scene, "Outer");
    auto* inner = new Group(&scene, "Inner");
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    auto* loose = new ObjectP(&scene, "Loose");
    AnimPose pose(&scene, nullptr);
    pose.addGroup("Outer")->addMember(inner);
    AnimGroup* innerGroup = pose.addGroup("Inner");
    innerGroup->addMember(a);
    innerGroup->addMember(b);
    innerGroup->addMember(outer); // a loop
    AnimElementCache* caches[5];
    SceneMember* members[5] = {outer, inner, a, b, loose};
    for (int i = 0; i < 5; ++i) {
        caches[i] = pose.addElementCache();
        // The first two members are groups and are bound by setGroup; only such caches have
        // members to pass the flag on to.
        if (i < 2)
            caches[i]->setGroup(members[i]);
        else
            caches[i]->setObject(members[i]);
        // All flags start as true, so each cache the walk from Outer reaches is seen to change.
        caches[i]->setInheritedFlag(true);
    }
    caches[0]->setInherited(&pose, false);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(caches[i]->isInherited()) << i;
    EXPECT_TRUE(caches[4]->isInherited()) << "not in the group";
    pose.setElementsInherited();
    for (AnimElementCache* cache : pose.elementCaches()) EXPECT_TRUE(cache->isInherited());
}

TEST(CacheOperations, RefreshingMatchesTheOtherSegmentsCachesInOrder) {
    SceneX scene;
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    auto* c = new ObjectP(&scene, "C");
    auto* holder = new ObjectP(&scene, "Holder");
    AnimPose reference(&scene, nullptr);
    AnimPose pose(&scene, nullptr);
    for (SceneMember* object : {static_cast<SceneMember*>(b), static_cast<SceneMember*>(c)})
        reference.addElementCache()->setObject(object);
    reference.elementCaches()[1]->setParent(holder);
    reference.elementCaches()[1]->setAnimateBy(3);
    for (SceneMember* object : {static_cast<SceneMember*>(a), static_cast<SceneMember*>(b)})
        pose.addElementCache()->setObject(object);
    // Taken before the refresh, so the test can tell whether B's cache object itself survives or
    // is replaced by a copy.
    AnimElementCache* kept = pose.elementCaches()[1];
    // The pose held A and B and the reference holds B and C. Afterwards the pose has B and C in
    // that order, and A's cache is gone.
    pose.refreshElementCaches(reference);
    ASSERT_EQ(pose.elementCaches().count(), 2);
    EXPECT_EQ(pose.elementCaches()[0], kept) << "B's own cache moves to the front";
    EXPECT_EQ(pose.elementCaches()[1]->object(), c);
    EXPECT_EQ(pose.elementCaches()[1]->animateBy(), 3) << "a missing cache is a copy";
    EXPECT_EQ(pose.elementCaches()[1]->parent(), holder);
    pose.elementCaches()[0]->setTweak(placed({1, 1, 1}, {}, {}, {1, 1, 1}));
    // An older version is set so that the reset is seen to raise it to 5 as well as clear the
    // tweak.
    pose.elementCaches()[0]->setVersion(4, 1);
    pose.resetElementTweaks();
    EXPECT_TRUE(pose.elementCaches()[0]->tweak().equals(Transform()));
    EXPECT_EQ(pose.elementCaches()[0]->versionMajor(), 5);
}

} // namespace
