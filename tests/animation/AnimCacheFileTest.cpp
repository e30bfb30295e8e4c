// Cache and group blocks of animation files: defaults, reading rules, notes and preset placeholders.
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "shading/CameraX.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The whole body is compared as one string, so the order of the lines, the quotes and the double
// spaces between the camera number groups all count. A fresh cache names no object, parent or
// camera and has no groupType or animateBy line.
TEST(AnimCacheFile, AFreshCacheWritesItsDefaults) {
    SceneX scene;
    AnimElementCache cache(&scene, 5, 0);
    EXPECT_EQ(bodyText(&cache), " isInherited \"true\"\n"
                                " isAnimated \"true\"\n"
                                " startTranslate 0 0 0\n"
                                " startRotate 0 0 0\n"
                                " startRotateOrder xyz\n"
                                " startScale 1 1 1\n"
                                " startOrigin 0 0 0\n"
                                " tweakTranslate 0 0 0\n"
                                " tweakRotate 0 0 0\n"
                                " tweakScale 1 1 1\n"
                                " tweakOrigin 0 0 0\n"
                                " cameraCache  0 0 100  0 0 0  100 0 0 0\n"
                                " tweakCameraCacheUsed 0\n"
                                " tweakCameraCache  0 0 100  0 0 0  100 0 0 0\n"
                                " reverseArch 0\n");
}

TEST(AnimCacheFile, WordsReadByTheirExactSpelling) {
    // Each row expects a value for all three fields, so a line must set its own field and leave
    // the other two at their defaults (true, 0, 0). A word that is not matched exactly, such as
    // hard for HARD or an unquoted False, keeps the default, and the read still returns 0.
    struct Case {
        const char* line;
        bool animated;
        int groupType;
        int animateBy;
    } cases[] = {
        {"isAnimated \"no\"", true, 0, 0}, {"isAnimated \"false\"", false, 0, 0}, {"isAnimated False", true, 0, 0},
        {"groupType SOFT", true, 2, 0},    {"groupType HARD", true, 1, 0},        {"groupType hard", true, 0, 0},
        {"animateBy WORD", true, 0, 4},    {"animateBy CHARACTER", true, 0, 5},   {"animateBy word", true, 0, 0},
    };
    for (const Case& c : cases) {
        // A new scene and cache for each row keep one line's result from showing up in the next
        // row.
        SceneX scene;
        AnimElementCache cache(&scene, 5, 0);
        ASSERT_EQ(readBody(&cache, std::string(c.line) + "\nend AnimElementCache\n").status, 0) << c.line;
        EXPECT_EQ(cache.isAnimated(), c.animated) << c.line;
        EXPECT_EQ(cache.groupType(), c.groupType) << c.line;
        EXPECT_EQ(cache.animateBy(), c.animateBy) << c.line;
    }
}

// Tweak lines that say there is none leave a cache without a tweak; any other value, -0 among them, is kept
// and written back as it was read.
TEST(AnimCacheFile, TweakLinesOfNoneKeepNoTweakAndOthersAreWrittenBackAsRead) {
    // The tweak counts as a whole: in the last row the origin is none, but the scale 1 2 1 is
    // enough to make hasTweak true. In the third row the later line wins, so 0 15 0 followed by 0
    // 0 0 ends without a tweak. The row with -0 needs more than a comparison of numbers, because
    // -0 equals 0.
    struct Case {
        const char* lines;
        bool tweaked;
        const char* written;
    } cases[] = {
        {"tweakTranslate 0 0 0\ntweakRotate 0 0 0\ntweakScale 1 1 1\ntweakOrigin 0 0 0\n", false,
         " tweakTranslate 0 0 0\n tweakRotate 0 0 0\n tweakScale 1 1 1\n tweakOrigin 0 0 0\n"},
        {"tweakTranslate -0 0 0\n", true, " tweakTranslate -0 0 0\n"},
        {"tweakRotate 0 15 0\ntweakRotate 0 0 0\n", false, " tweakRotate 0 0 0\n"},
        {"tweakScale 1 2 1\ntweakOrigin 0 0 0\n", true, " tweakScale 1 2 1\n tweakOrigin 0 0 0\n"},
    };
    for (const Case& c : cases) {
        SceneX scene;
        AnimElementCache cache(&scene, 5, 0);
        ASSERT_EQ(readBody(&cache, std::string(c.lines) + "end AnimElementCache\n").status, 0) << c.lines;
        EXPECT_EQ(cache.hasTweak(), c.tweaked) << c.lines;
        // The expected text is searched for inside the body because the other lines are written
        // too; where it spans several lines, they must follow each other directly.
        EXPECT_NE(bodyText(&cache).find(c.written), std::string::npos) << c.lines << bodyText(&cache);
    }
}

TEST(AnimCacheFile, UnreadableVectorsKeepTheirValuesAndAreNoted) {
    SceneX scene;
    AnimElementCache cache(&scene, 5, 0);
    const ReadOutcome read =
        readBody(&cache, "startTranslate 1 x 3\ntweakScale 2 2 2\ncameraCache 1 2 3 4 5 6 7 8 9 ?\n"
                         "reverseArch maybe\nend AnimElementCache\n");
    EXPECT_EQ(read.status, 0);
    // One note for each bad line: the x in startTranslate, the ? in cameraCache and the word
    // maybe. The good tweakScale line between them adds none.
    EXPECT_EQ(read.notes.size(), 3u);
    // A vector is taken whole or not at all: the leading 1 was readable, yet x stays 0.
    EXPECT_EQ(cache.startTransform().translate().x, 0.0);
    EXPECT_EQ(cache.tweak().scale().y, 2.0) << "the line after a bad one is read";
    // Nine of the ten camera numbers are good, but the bad last one keeps even the eye at its
    // default.
    EXPECT_EQ(cache.cameraCache().eye.x, 0.0);
    EXPECT_FALSE(cache.reverseArch());
}

// Scene with objects o0..o4 (o3 at index 3), a camera and a group.
struct IndexedScene {
    SceneX scene;
    Object* objects[5];
    IndexedScene() {
        // Created in this order in an empty scene, the objects have names that match their
        // indices, which the preset tests rely on when they expect "3" for o3. Objects made later
        // by a test come after these five.
        for (int i = 0; i < 5; ++i) objects[i] = new ObjectP(&scene, ("o" + std::to_string(i)).c_str());
        new CameraX(&scene, "Cam");
        new Group(&scene, "Set");
    }
};

TEST(AnimCacheFile, APresetNamesObjectsByIndexAndReadsThemBackAsPlaceholders) {
    IndexedScene s;
    AnimElementCache cache(&s.scene, 5, 0);
    cache.setObject(s.objects[3]);
    cache.setParent(s.objects[1]);
    const std::string preset = bodyText(&cache, StreamMode::Preset);
    EXPECT_TRUE(contains(preset, " object \"3\"\n")) << preset;
    EXPECT_TRUE(contains(preset, " parent \"1\"\n")) << preset;
    EXPECT_TRUE(contains(bodyText(&cache), " object \"o3\"\n"));

    // The target scene is empty, so index 3 cannot stand for an object there, and the placeholder
    // bears the index itself as its name.
    SceneX target;
    AnimElementCache read(&target, 5, 0);
    ASSERT_EQ(readBody(&read, preset + "end AnimElementCache\n", StreamMode::Preset).status, 0);
    ASSERT_NE(read.object(), nullptr);
    EXPECT_STREQ(read.object()->name(), "3");
    EXPECT_EQ(target.objectCount(), 1) << "only the placeholder; a parent is never made up";
    EXPECT_EQ(read.parent(), nullptr);
}

// Out-of-range indices make their placeholder and nothing else; a name another kind of member bears is never
// taken over.
TEST(AnimCacheFile, PresetReferencesMakeNothingBeyondTheirPlaceholder) {
    IndexedScene s;
    // A group takes the name "7" first, so the reference to object "7" below meets a name that is
    // already in use by another kind of member.
    new Group(&s.scene, "7");
    AnimElementCache cache(&s.scene, 5, 0);
    ASSERT_EQ(readBody(&cache, "object \"99\"\nobject \"7\"\ncamera \"-4\"\nend AnimElementCache\n", StreamMode::Preset)
                  .status,
              0);
    // The count covers objects only, not the camera or the groups: the five of the scene plus the
    // placeholder "99". The refused "7" adds nothing, and the cache keeps "99" as its object.
    EXPECT_EQ(s.scene.objectCount(), 6);
    EXPECT_STREQ(cache.object()->name(), "99");
    EXPECT_EQ(s.scene.findGroup("7")->scene(), &s.scene);
    EXPECT_STREQ(cache.camera()->name(), "Cam") << "a preset's camera is the scene's first";
    // The same kind of references read without preset mode: names are looked up and no placeholder
    // is made, so the count below is still 6.
    AnimElementCache outside(&s.scene, 5, 0);
    ASSERT_EQ(readBody(&outside, "object \"98\"\ncamera \"x\"\nend AnimElementCache\n").status, 0);
    EXPECT_EQ(outside.object(), nullptr) << "outside presets a missing name changes nothing";
    EXPECT_EQ(outside.camera(), nullptr);
    EXPECT_EQ(s.scene.objectCount(), 6);
}

TEST(AnimGroupFile, WritesAndReadsItsLines) {
    IndexedScene s;
    AnimGroup group(&s.scene, "Set", AnimGroup::kHard);
    group.addMember(s.objects[2]);
    group.addMember(s.objects[4]);
    group.setAutoGroup(true);
    EXPECT_EQ(bodyText(&group),
              " groupName \"Set\"\n groupType \"hard\"\n autoGroup 1\n groupObject \"o2\"\n groupObject \"o4\"\n");
    // In a preset only the members turn into indices; the group itself is still written by its
    // name.
    EXPECT_EQ(bodyText(&group, StreamMode::Preset),
              " groupName \"Set\"\n groupType \"hard\"\n autoGroup 1\n groupObject \"2\"\n groupObject \"4\"\n");
}

TEST(AnimGroupFile, ReadsByTheListedRules) {
    IndexedScene s;
    AnimGroup group(&s.scene, "__grp", AnimGroup::kHard);
    // The group starts hard under another name, so the checks below show that the lines replaced
    // both. The unknown "nobody" is passed over without failing the read.
    ASSERT_EQ(readBody(&group, "groupName \"Set\"\ngroupType \"HARD\"\ngroupObject \"o1\"\ngroupObject \"o1\"\n"
                               "groupObject \"nobody\"\nend AnimGroup\n")
                  .status,
              0);
    EXPECT_STREQ(group.groupMember()->name(), "Set");
    EXPECT_EQ(group.groupType(), AnimGroup::kSoft) << "only the exact word hard is hard";
    ASSERT_EQ(group.members().count(), 1) << "an object listed twice is a member once";
    EXPECT_EQ(group.members()[0].target(), s.objects[1]);
    // A value that cannot be read keeps the field, and the read goes on.
    const bool autoGroup = group.autoGroup();
    EXPECT_EQ(readBody(&group, "autoGroup maybe\nend AnimGroup\n").status, 0);
    EXPECT_EQ(group.autoGroup(), autoGroup);
}

TEST(AnimGroupFile, IndexModeMakesPlaceholdersThatMapBackToTheScenesObjects) {
    IndexedScene s;
    AnimGroup group(&s.scene, "__grp", AnimGroup::kSoft);
    ASSERT_EQ(readBody(&group, "groupName \"NewSet\"\ngroupObject \"3\"\ngroupObject \"99\"\nend AnimGroup\n",
                       StreamMode::Preset)
                  .status,
              0);
    // In preset mode a group name that the scene lacks is created, unlike a plain read's missing
    // object.
    EXPECT_NE(s.scene.findGroup("NewSet"), nullptr);
    EXPECT_NE(s.scene.findObject("3"), nullptr);
    // Five objects of the scene plus the placeholders "3" and "99".
    EXPECT_EQ(s.scene.objectCount(), 7);
    DynArray<Object*> mapped;
    // The placeholders' names are read as indices into the scene's objects: "3" leads to o3, the
    // real object, and not to the placeholder called "3".
    group.membersFromIndexes(mapped);
    ASSERT_EQ(mapped.count(), 1) << "index 99 is out of range and maps to nothing";
    EXPECT_EQ(mapped[0], s.objects[3]);
}

} // namespace

namespace {

TEST(AnimCacheFile, AnElementAttachedToItsOwnObjectReadsBackUnderTheRoot) {
    SceneX scene;
    auto* box = new ObjectP(&scene, "Box");
    AnimElementCache cache(&scene, 5, 0);
    cache.setObject(box);
    // Object and parent are the same member here, which the written text replaces with the root,
    // so an element is not read back as its own parent.
    cache.setParent(box);
    const std::string text = bodyText(&cache);
    EXPECT_TRUE(contains(text, " parent \"root\"\n")) << text;
    AnimElementCache read(&scene, 5, 0);
    ASSERT_EQ(readBody(&read, text + "end AnimElementCache\n").status, 0);
    EXPECT_EQ(read.parent(), scene.root());
    EXPECT_EQ(bodyText(&read), text);
}

} // namespace

namespace {

// A cache built as a copy into another scene writes what a new cache given copyFrom writes, for an object's cache
// and for a camera's with placements of its own; and a cache read with default camera lines writes them back.
TEST(AnimCacheFile, ACopyBuiltIntoAnotherSceneWritesWhatANewCacheCopiedIntoWrites) {
    SceneX source, target;
    new TestObject(&source, "Box");
    // The target has members of the same names, so a copy can name the same object and camera as
    // its original and the texts can be equal.
    new TestObject(&target, "Box");
    new CameraX(&source, "Cam");
    new CameraX(&target, "Cam");
    AnimElementCache object(&source, 5, 0);
    object.setObject(source.findMember("Box"));
    Transform tweak;
    tweak.setTranslate({1, 2, 3});
    object.setTweak(tweak);
    AnimElementCache camera(&source, 4, 1);
    camera.setCamera(source.findMember("Cam"));
    // The non-const accessors return references into the cache, so these assignments change the
    // cache itself.
    camera.cameraCache().eye = {5, 6, 7};
    camera.tweakCameraCache().roll = 15;
    camera.setTweakCameraCacheUsed(true);
    for (AnimElementCache* original : {&object, &camera}) {
        AnimElementCache built(&target, *original);
        // This cache starts from other constructor numbers than both originals, so equal text
        // shows that copyFrom leaves none of the starting state in what is written.
        AnimElementCache copied(&target, 1, 0);
        copied.copyFrom(*original);
        EXPECT_EQ(bodyText(&built), bodyText(&copied));
        EXPECT_EQ(bodyText(&built), bodyText(original));
        // The copy belongs to the scene it was built for, not to the original's scene.
        EXPECT_EQ(built.scene(), &target);
    }
    AnimElementCache read(&target, 5, 0);
    // These are the default values spelled out; reading them must leave a cache that writes the
    // same text as one that read nothing.
    const std::string lines = " cameraCache  0 0 100  0 0 0  100 0 0 0\n tweakCameraCache  0 0 100  0 0 0  100 0 0 0\n";
    ASSERT_EQ(readBody(&read, lines + "end AnimElementCache\n").status, 0);
    AnimElementCache fresh(&target, 5, 0);
    EXPECT_EQ(bodyText(&read), bodyText(&fresh));
    AnimElementCache placed(&target, 5, 0);
    ASSERT_EQ(readBody(&placed, " cameraCache  1 2 3  0 0 0  50 10 20 30\nend AnimElementCache\n").status, 0);
    EXPECT_DOUBLE_EQ(placed.cameraCache().eye.y, 2.0);
    // The const reference selects the const accessor, which must see the placement just read: the
    // last of the ten numbers, 30, is the roll.
    EXPECT_DOUBLE_EQ(static_cast<const AnimElementCache&>(placed).cameraCache().roll, 30.0);
    // Only the cameraCache line was read, so the tweak camera keeps its default distance of 100
    // and does not pick up the 50.
    EXPECT_DOUBLE_EQ(static_cast<const AnimElementCache&>(placed).tweakCameraCache().distance, 100.0);
}

} // namespace
