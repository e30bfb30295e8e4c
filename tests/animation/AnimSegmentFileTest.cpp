// Animation segment blocks: their lines, versions, reading rules and notes.
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTransition.h"
#include "foundation/UserAlert.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The alert the reader shows for a file too new to read, caught instead of shown.
struct AlertCatcher {
    // The handler lambda captures nothing, so the text and the count are static. They outlive any
    // one catcher, which is why the constructor clears both.
    static inline std::string last;
    static inline int shown = 0;
    AlertCatcher() {
        last.clear();
        shown = 0;
        installUserAlert([](const char* message) {
            last = message;
            ++shown;
        });
    }
    ~AlertCatcher() { installUserAlert(nullptr); }
};

// The end frame is the last one inside the segment, start + duration - 1. A new segment has no
// length, so a start of 10 writes an end of 9, one before the start.
TEST(AnimSegmentFile, ANewSegmentWritesTheCommonLines) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    pose.setFrameStart(10);
    const std::string text = bodyText(&pose);
    EXPECT_EQ(text.substr(0, text.find(" parentMatrix")),
              " animVersion \"5.0\"\n frameStart 10.000000\n frameEnd 9.000000\n parentNode \"\" 1\n");
    // Every piece of the matrix is indented as a line of its own.
    EXPECT_TRUE(contains(text, " parentMatrix  \n    0  0  0  0  \n    0  0  0  0  \n")) << text;
    EXPECT_TRUE(contains(text, " description \"\"\n"));
}

// A minor part may come out one lower than written: 4.3 reads as 4 and 2. "3" without a point is
// 3.0, and 1e300, far beyond what an int can hold, is refused like any newer version.
TEST(AnimSegmentFile, VersionsUpToFiveFiveAreReadAndNewerOnesRefused) {
    struct Case {
        const char* version;
        int status;
        int major;
        int minor;
    } cases[] = {
        {"5.5", 0, 5, 5}, {"5.6", 0, 5, 5},  {"5.1", 0, 5, 0},  {"4.3", 0, 4, 2},
        {"3", 0, 3, 0},   {"5.7", -1, 9, 9}, {"6.0", -1, 9, 9}, {"1e300", -1, 9, 9},
    };
    for (const Case& c : cases) {
        AlertCatcher alert;
        SceneX scene;
        AnimTransition segment(&scene, nullptr);
        // 9.9 is a marker that no accepted row expects. Finding it after a refused read shows that
        // the refusal left the version alone.
        segment.setVersion(9, 9);
        const ReadOutcome read =
            readBody(&segment, std::string("animVersion \"") + c.version + "\"\nend AnimTransition\n");
        EXPECT_EQ(read.status, c.status) << c.version;
        EXPECT_EQ(segment.versionMajor(), c.major) << c.version;
        EXPECT_EQ(segment.versionMinor(), c.minor) << c.version;
        EXPECT_EQ(AlertCatcher::shown, c.status == 0 ? 0 : 1) << c.version;
        if (c.status != 0) {
            EXPECT_TRUE(contains(AlertCatcher::last, "incompatible")) << AlertCatcher::last;
        }
    }
}

// The length is fixed at the frameEnd line: 129 - 100 + 1 = 30 with the start set beforehand.
// frameStart 0 then shifts the segment without changing it, so swapping the two lines would give
// 130.
TEST(AnimSegmentFile, TheEndIsCountedFromTheStartReadSoFar) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    pose.setFrameStart(100);
    ASSERT_EQ(readBody(&pose, "frameEnd 129\nframeStart 0\nend AnimPose\n").status, 0);
    EXPECT_EQ(pose.frameStart(), 0);
    EXPECT_EQ(pose.duration(), 30);
    EXPECT_TRUE(pose.isModified());
}

TEST(AnimSegmentFile, AParentNodeNamingNoMemberLeavesItEmpty) {
    SceneX scene;
    auto* box = new ObjectP(&scene, "Box");
    AnimPose pose(&scene, nullptr);
    ASSERT_EQ(readBody(&pose, "parentNode \"Box\" 0\nend AnimPose\n").status, 0);
    EXPECT_EQ(pose.parentNode(), box);
    EXPECT_FALSE(pose.parentFlag());
    // The flag is read even though the name finds nothing. The earlier Box is cleared too, unlike
    // a track's node, which stays when its name is unknown.
    ASSERT_EQ(readBody(&pose, "parentNode \"Nobody\" 1\nend AnimPose\n").status, 0);
    EXPECT_TRUE(pose.parentNodeRef().isEmpty());
    EXPECT_TRUE(pose.parentFlag());
}

// A double quote would end the token early, so it becomes a single one, and the tab becomes an
// underscore. This happens when the description is set, as the getter already returns the changed
// text.
TEST(AnimSegmentFile, DescriptionsStayOneStringToken) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    pose.setDescription("say \"hi\"\tnow");
    EXPECT_STREQ(pose.description(), "say 'hi'_now");
    EXPECT_TRUE(contains(bodyText(&pose), " description \"say 'hi'_now\"\n"));
}

// A name longer than its field is cut to 255 characters and the cut noted; the read goes on.
TEST(AnimSegmentFile, LongNamesAreCutToTheirFieldAndNoted) {
    SceneX scene;
    const std::string name(300, 'n');
    // The object carries the name as it will be after the cut. Without it the lookup would find
    // nothing and the reference would end up empty.
    new ObjectP(&scene, name.substr(0, 255).c_str());
    AnimPose pose(&scene, nullptr);
    const ReadOutcome read =
        readBody(&pose, "parentNode \"" + name + "\" 1\ndescription \"" + name + "\"\nframeStart 4\nend AnimPose\n");
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.notes.size(), 2u);
    EXPECT_EQ(std::string(pose.parentNodeRef().name()), name.substr(0, 255));
    EXPECT_EQ(std::string(pose.description()), name.substr(0, 255));
    EXPECT_EQ(pose.frameStart(), 4);
}

// One note for each of the three bad lines. The matrix fails at its fourth number, and m[0][0]
// staying 0 shows that the good numbers before it were not stored.
TEST(AnimSegmentFile, MalformedNumbersKeepTheirFieldsAndAreNoted) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    pose.setFrames(5, 10);
    const ReadOutcome read = readBody(
        &pose, "frameStart five\nframeEnd ?\nparentMatrix 1 2 3 x 5 6 7 8 9 10 11 12 13 14 15 16\nend AnimPose\n");
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.notes.size(), 3u);
    EXPECT_EQ(pose.frameStart(), 5);
    EXPECT_EQ(pose.duration(), 10);
    EXPECT_EQ(pose.parentMatrix().m[0][0], 0.0) << "a matrix is taken whole or not at all";
}

TEST(AnimSegmentFile, TimelineStatesAreNotWritten) {
    SceneX scene;
    AnimTransition segment(&scene, nullptr);
    segment.setSelected(true);
    segment.setActive(true);
    const std::string text = bodyText(&segment);
    // The first letters are left off so that the search catches both "Selected" and "selected",
    // and likewise for active.
    EXPECT_FALSE(contains(text, "elect"));
    EXPECT_FALSE(contains(text, "ctive"));
}

TEST(AnimSegmentFile, UnknownNestedBlocksFailTheRead) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    EXPECT_EQ(readBody(&pose, "begin Material\nend AnimPose\n").status, -1);
    // The group opens inside a cache block, so the failure has to travel from the nested reader up
    // through the pose.
    EXPECT_EQ(readBody(&pose, "begin AnimElementCache\nbegin AnimGroup\nend AnimElementCache\nend AnimPose\n").status,
              -1);
}

// The cache takes the version the segment holds when its block begins, so the version line must
// come first. Under version 4 the third tweakOrigin number, 3, is dropped and the pivot's z reads
// 0.
TEST(AnimSegmentFile, CachesReadAfterTheVersionLineCarryIt) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    ASSERT_EQ(readBody(&pose, "animVersion \"4.2\"\nbegin AnimElementCache\n tweakOrigin 1 2 3\nend AnimElementCache\n"
                              "end AnimPose\n")
                  .status,
              0);
    ASSERT_EQ(pose.elementCaches().count(), 1);
    const AnimElementCache* cache = pose.elementCaches()[0];
    EXPECT_EQ(cache->versionMajor(), 4);
    EXPECT_EQ(cache->tweak().pivot().z, 0.0) << "a version 4 tweak pivot reads as 0";
}

TEST(AnimSegmentFile, AnAssignedSegmentCopiesGroupsAndCachesByName) {
    SceneX scene;
    auto* box = new ObjectP(&scene, "Box");
    AnimPose pose(&scene, nullptr);
    pose.setFrames(3, 7);
    pose.setDescription("held");
    pose.addGroup("Set")->addMember(box);
    pose.addElementCache()->setObject(box);
    // The second scene has a Box of its own. The copy must point at that one, since a pointer
    // carried over from the first scene would tie the two scenes together.
    SceneX other;
    auto* otherBox = new ObjectP(&other, "Box");
    AnimPose copy(&other, nullptr);
    copy.assign(pose);
    EXPECT_EQ(copy.frameStart(), 3);
    EXPECT_EQ(copy.duration(), 7);
    EXPECT_STREQ(copy.description(), "held");
    ASSERT_EQ(copy.groups().count(), 1);
    EXPECT_STREQ(copy.groups()[0]->groupMember()->name(), "Set");
    EXPECT_EQ(copy.groups()[0]->groupMember()->scene(), &other);
    ASSERT_EQ(copy.elementCaches().count(), 1);
    EXPECT_EQ(copy.elementCaches()[0]->object(), otherBox);
}

} // namespace
