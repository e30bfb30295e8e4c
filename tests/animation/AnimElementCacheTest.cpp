// Tests of AnimElementCache: a new cache has the documented defaults.
#include "animation/AnimElementCache.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "shading/CameraX.h"
#include "tests/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns -1 for a name with no entry in the table, so that a vanished entry cannot pass for one
// whose count has fallen to zero.
int countOn(SceneX& scene, const char* name) {
    NameEntry* entry = scene.nameTable().find(name);
    return entry ? entry->count : -1;
}

// Supplies one target for each of the four references a cache can hold. Members are built in the
// order they are declared, so the scene has to stay first: the other four take its address while
// they are constructed.
struct CacheScene {
    SceneX scene;
    TestObject* object = new TestObject(&scene, "Box");
    Group* group = new Group(&scene, "Set");
    CameraX* camera = new CameraX(&scene, "Cam");
    TestObject* parent = new TestObject(&scene, "Holder");
};

// Every field away from its default, so a field the copy forgets shows.
void fill(AnimElementCache& cache, CacheScene& s) {
    cache.setObject(s.object);
    cache.setGroup(s.group);
    cache.setCamera(s.camera);
    cache.setParent(s.parent);
    // Inherited and animated both start as true in a new cache, so false is the value that a
    // forgetful copy would lose.
    cache.setInheritedFlag(false);
    cache.setAnimated(false);
    cache.setGroupType(2);
    cache.setAnimateBy(5);
    cache.setReverseArch(true);
    // The rotation order is set apart from the default on purpose: the copy test looks for "zyx"
    // by name as well as comparing the whole transform.
    Transform start("trs", "zyx");
    start.setTranslate({1, 2, 3});
    start.setPivot({0, 0, 4});
    // The start has to be set before any sample is appended, because setting it drops the samples
    // already held.
    cache.setStartTransform(start);
    Transform tweak;
    tweak.setRotate({10, 20, 30});
    tweak.setScale({2, 1, 1});
    cache.setTweak(tweak);
    Transform sample;
    // The two samples differ in x, 7 and then 8, so a copy that repeats the first or reverses the
    // list is caught when sample 1 is expected to read 8.
    sample.setTranslate({7, 0, 0});
    cache.appendSample(sample);
    sample.setTranslate({8, 0, 0});
    cache.appendSample(sample);
    cache.appendPathPoint({1, 1, 1});
    cache.appendPathPoint({2, 2, 2});
    cache.appendPathPoint({3, 3, 3});
    // Three different coordinates, so that swapped axes would show: the copy test expects y to be
    // 6.
    cache.cameraCache().eye = {5, 6, 7};
    cache.cameraCache().mode = 3;
    cache.cameraCache().focusBlur = 0.25;
    cache.tweakCameraCache().roll = 15;
    cache.tweakCameraCache().orthoWidth = 12;
    // The flag is set by its own call; in a new cache it is false, so the copy has to carry a
    // true.
    cache.setTweakCameraCacheUsed(true);
}

TEST(AnimElementCache, ANewCacheHasTheDocumentedDefaults) {
    SceneX scene;
    AnimElementCache cache(&scene, 4, 2);
    EXPECT_STREQ(cache.className(), "AnimElementCache");
    EXPECT_TRUE(cache.isInherited());
    EXPECT_TRUE(cache.isAnimated());
    // The constructor's two numbers come back as the major and minor version, here 4 and 2; two
    // different values show that they are not swapped.
    EXPECT_EQ(cache.versionMajor(), 4);
    EXPECT_EQ(cache.versionMinor(), 2);
    EXPECT_EQ(cache.object(), nullptr);
    EXPECT_EQ(cache.parent(), nullptr);
    EXPECT_TRUE(cache.startTransform().equals(Transform()));
    EXPECT_TRUE(cache.tweak().equals(Transform()));
    EXPECT_DOUBLE_EQ(cache.cameraCache().eye.z, 100.0);
    EXPECT_DOUBLE_EQ(cache.cameraCache().distance, 100.0);
    EXPECT_DOUBLE_EQ(cache.tweakCameraCache().eye.z, 100.0);
    EXPECT_FALSE(cache.tweakCameraCacheUsed());
    EXPECT_EQ(cache.sampleCount(), 0);
    EXPECT_EQ(cache.pathPoints().count(), 0);
}

// A cache holds its tweak only while it differs from none: one that differs in nothing but an order, or in a
// matrix set directly, is kept whole, and one set back to none reads as none again.
TEST(AnimElementCache, ATweakIsKeptExactlyAndSetBackToNoneReadsAsNone) {
    SceneX scene;
    AnimElementCache cache(&scene, 5, 0);
    Transform turned;
    turned.setRotate(Vector3(0, 30, 0));
    // This tweak moves nothing: its matrix is the identity and only the order "rts" sets it apart
    // from none. A test for "no tweak" that looked at the matrix alone would throw it away.
    Transform reordered("rts", "xyz");
    Matrix4 sheared;
    // One element off the diagonal gives a shear, which is set as a matrix because translation,
    // rotation and scale on their own axes do not describe it.
    sheared.m[0][1] = 0.5;
    Transform skewed;
    skewed.setMatrix(sheared);
    Transform negativeZero;
    // Minus zero compares equal to zero, so an ordinary comparison takes this tweak for none. Only
    // the sign bit tells them apart, which is why the loop below checks it separately.
    negativeZero.setTranslate(Vector3(-0.0, 0, 0));
    for (const Transform* tweak : {&turned, &reordered, &skewed, &negativeZero}) {
        cache.setTweak(*tweak);
        // Both ways of copying are covered: the plain copy constructor and the one that is also
        // given a scene. Each has to carry the tweak as exactly as the cache itself holds it.
        AnimElementCache copy(cache);
        AnimElementCache intoAnother(&scene, cache);
        for (const AnimElementCache* read : {&cache, &copy, &intoAnother}) {
            EXPECT_STREQ(read->tweak().transformOrder(), tweak->transformOrder());
            EXPECT_TRUE(read->tweak().matrix().equals(tweak->matrix()));
            EXPECT_TRUE(read->tweak().equals(*tweak));
            EXPECT_EQ(std::signbit(read->tweak().translate().x), std::signbit(tweak->translate().x));
        }
    }
    // The last tweak set was the one with minus zero, so this also shows that a held tweak is let
    // go and that its order reads as "trs" again.
    cache.setTweak(Transform());
    EXPECT_TRUE(cache.tweak().equals(Transform()));
    EXPECT_STREQ(cache.tweak().transformOrder(), "trs");
    EXPECT_TRUE(cache.tweak().matrix().isIdentity());
    AnimElementCache copy(cache);
    EXPECT_TRUE(copy.tweak().equals(Transform()));
}

// Each reference a cache holds counts once on the name it points to. The nested scopes end the
// copy first and the original second, so each destructor's effect on the counts can be read
// separately.
TEST(AnimElementCache, TheCopyCountsOnceMoreOnEachNameAndGivesItBack) {
    CacheScene s;
    const char* names[] = {"Box", "Set", "Cam", "Holder"};
    int before[4];
    {
        AnimElementCache original(&s.scene, 5, 0);
        fill(original, s);
        // Taken after the fill, so these numbers already include the original's own references.
        // The copy must therefore add exactly one to each, and the destroyed original must leave
        // one less.
        for (int i = 0; i < 4; ++i) before[i] = countOn(s.scene, names[i]);
        {
            AnimElementCache copy(original);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(countOn(s.scene, names[i]), before[i] + 1) << names[i];
            EXPECT_EQ(copy.object(), s.object);
            EXPECT_EQ(copy.group(), s.group);
            EXPECT_EQ(copy.camera(), s.camera);
            EXPECT_EQ(copy.parent(), s.parent);
        }
        // The copy is gone here and the original still lives, so the counts must be back where
        // they were before copying. A count given back twice would show as one too few.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(countOn(s.scene, names[i]), before[i]) << names[i];
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(countOn(s.scene, names[i]), before[i] - 1) << names[i];
}

TEST(AnimElementCache, TheCopyCarriesEveryField) {
    CacheScene s;
    AnimElementCache original(&s.scene, 3, 1);
    fill(original, s);
    AnimElementCache copy(original);
    EXPECT_EQ(copy.scene(), &s.scene);
    EXPECT_FALSE(copy.isInherited());
    EXPECT_FALSE(copy.isAnimated());
    EXPECT_EQ(copy.versionMajor(), 3);
    EXPECT_EQ(copy.versionMinor(), 1);
    // Compared with the original and not with a fixed value, since the fill never sets this one
    // directly.
    EXPECT_EQ(copy.parentIsTextNull(), original.parentIsTextNull());
    EXPECT_EQ(copy.groupType(), 2);
    EXPECT_EQ(copy.animateBy(), 5);
    EXPECT_TRUE(copy.reverseArch());
    EXPECT_TRUE(copy.startTransform().equals(original.startTransform()));
    EXPECT_STREQ(copy.startTransform().rotationOrder(), "zyx");
    EXPECT_TRUE(copy.tweak().equals(original.tweak()));
    // Stops the test on a wrong count, because sampleAt gives null past the end and the next line
    // dereferences sample 1.
    ASSERT_EQ(copy.sampleCount(), 2);
    EXPECT_DOUBLE_EQ(copy.sampleAt(1)->translate().x, 8.0);
    ASSERT_EQ(copy.pathPoints().count(), 3);
    EXPECT_DOUBLE_EQ(copy.pathPoints()[2].y, 3.0);
    // A copy made by construction keeps the projection part that assignment would leave alone.
    EXPECT_DOUBLE_EQ(copy.cameraCache().eye.y, 6.0);
    EXPECT_EQ(copy.cameraCache().mode, 3);
    EXPECT_DOUBLE_EQ(copy.cameraCache().focusBlur, 0.25);
    EXPECT_DOUBLE_EQ(copy.tweakCameraCache().roll, 15.0);
    EXPECT_DOUBLE_EQ(copy.tweakCameraCache().orthoWidth, 12.0);
    EXPECT_TRUE(copy.tweakCameraCacheUsed());
    // The lists are the copy's own: changing them leaves the original alone.
    copy.clearSamples();
    copy.clearPathPoints();
    EXPECT_EQ(original.sampleCount(), 2);
    EXPECT_EQ(original.pathPoints().count(), 3);
}

// The reference is set while the object is still called "Box", and the copy is made after the
// rename. It must reach the same object and report "Crate", so a copy working from a remembered
// old name would fail.
TEST(AnimElementCache, ACopyAfterARenameFollowsTheNewName) {
    CacheScene s;
    AnimElementCache original(&s.scene, 5, 0);
    original.setObject(s.object);
    s.object->rename("Crate");
    AnimElementCache copy(original);
    EXPECT_EQ(copy.object(), s.object);
    EXPECT_STREQ(copy.objectRef().name(), "Crate");
    EXPECT_TRUE(copy.objectRef().equals(original.objectRef()));
}

TEST(AnimElementCache, AnEmptyReferenceStaysEmptyInTheCopy) {
    CacheScene s;
    AnimElementCache original(&s.scene, 5, 0);
    // Only the object is set, so the copy has three empty references to pass over without turning
    // them into references to something.
    original.setObject(s.object);
    AnimElementCache copy(original);
    EXPECT_TRUE(copy.groupRef().isEmpty());
    EXPECT_TRUE(copy.cameraRef().isEmpty());
    EXPECT_TRUE(copy.parentRef().isEmpty());
}

TEST(AnimElementCache, ItsOwnObjectAsParentMeansTheSceneRoot) {
    CacheScene s;
    AnimElementCache cache(&s.scene, 5, 0);
    cache.setObject(s.object);
    // An object cannot be its own parent, so the cache stores the scene root instead. Passing null
    // is a different case: it leaves the reference empty and does not fall back to the root.
    cache.setParent(s.object);
    EXPECT_EQ(cache.parent(), s.scene.root());
    cache.setParent(nullptr);
    EXPECT_TRUE(cache.parentRef().isEmpty());
}

TEST(AnimElementCache, SettingTheStartDropsTheSamples) {
    SceneX scene;
    AnimElementCache cache(&scene, 5, 0);
    cache.appendSample(Transform());
    // One sample makes 0 the only valid index. Both the index just past the end and a negative one
    // give null, so callers can test the pointer instead of the range.
    EXPECT_NE(cache.sampleAt(0), nullptr);
    EXPECT_EQ(cache.sampleAt(1), nullptr);
    EXPECT_EQ(cache.sampleAt(-1), nullptr);
    // The new start equals the default the cache already had, and the samples are dropped all the
    // same: the call itself clears them, not a change of value.
    cache.setStartTransform(Transform());
    EXPECT_EQ(cache.sampleCount(), 0);
}

} // namespace
