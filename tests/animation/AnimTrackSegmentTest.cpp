// Tests of AnimTrackSegment: takes the track type and starts at version five; new caches carry the segments version.
#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "tests/animation/AnimationTestSupport.h"
#include "tests/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimTrackSegment, TakesTheTrackTypeAndStartsAtVersionFive) {
    SceneX scene;
    auto* track = new AnimTrack(&scene, "T", 3);
    TestSegment onTrack(&scene, track, 0, 10);
    TestSegment alone(&scene, nullptr, 0, 10);
    EXPECT_EQ(onTrack.trackType(), 3);
    EXPECT_EQ(alone.trackType(), 0);
    EXPECT_EQ(onTrack.versionMajor(), 5);
    EXPECT_EQ(onTrack.versionMinor(), 0);
    EXPECT_FALSE(onTrack.isModified());
}

TEST(AnimTrackSegment, NewCachesCarryTheSegmentsVersion) {
    SceneX scene;
    TestSegment segment(&scene, nullptr, 0, 10);
    // Version 3 differs from the starting 5, so the cache can only get it from the segment at the
    // time it is added.
    segment.setVersion(3, 0);
    AnimElementCache* cache = segment.addElementCache();
    ASSERT_EQ(segment.elementCaches().count(), 1);
    EXPECT_EQ(segment.elementCaches()[0], cache);
    EXPECT_EQ(cache->versionMajor(), 3);
    EXPECT_EQ(cache->scene(), &scene);
}

TEST(AnimTrackSegment, TheDefaultObjectEvaluationChangesNothing) {
    SceneX scene;
    auto* object = new TestObject(&scene, "Box");
    TestSegment segment(&scene, nullptr, 0, 10);
    AnimElementCache* cache = segment.addElementCache();
    cache->setObject(object);
    Transform moved;
    moved.setTranslate({5, 5, 5});
    object->transform() = moved;
    DynArray<SceneMember*> objects;
    objects.append(object);
    DynArray<Transform> transforms;
    transforms.append(moved);
    for (bool asTweak : {false, true}) {
        EXPECT_EQ(segment.evaluateObjects(4.0, &objects, &transforms, asTweak), 0);
        // A null transform list is accepted too, and both calls answer 0.
        EXPECT_EQ(segment.evaluateObjects(4.0, &objects, nullptr, asTweak), 0);
    }
    EXPECT_TRUE(cache->startTransform().equals(Transform()));
    EXPECT_TRUE(cache->tweak().equals(Transform()));
    EXPECT_FALSE(segment.isModified());
}

TEST(AnimTrackSegment, DestroyingTheSegmentReleasesItsCachesNames) {
    SceneX scene;
    auto* object = new TestObject(&scene, "Box");
    // The object's own use of its name may already count, so the test compares with this figure
    // instead of a fixed number.
    const int before = scene.nameTable().find("Box")->count;
    {
        // The inner scope ends the segment while the scene still lives, so the name table can be
        // read afterwards.
        TestSegment segment(&scene, nullptr, 0, 10);
        segment.addElementCache()->setObject(object);
        segment.addElementCache()->setObject(object);
        EXPECT_EQ(scene.nameTable().find("Box")->count, before + 2);
    }
    EXPECT_EQ(scene.nameTable().find("Box")->count, before);
}

} // namespace
