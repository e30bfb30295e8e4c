// The pose and its two blocks as records: version lines, the settings' and fade's edge cases, copies and seeds,
// and whole poses written, read and written again.
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "foundation/UserAlert.h"
#include "scene/ObjectP.h"
#include "scene/WarpInstance.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The alert handler is a lambda that captures nothing, so its count has to live at namespace
// scope. CountAlerts zeroes it on construction.
int alertsShown = 0;

// Holds the counting handler for one scope: construction resets the count and installs it,
// destruction installs null again. Two of these must not overlap, because the inner one's end
// would drop the handler the outer one still relies on.
struct CountAlerts {
    CountAlerts() {
        alertsShown = 0;
        installUserAlert([](const char*) { ++alertsShown; });
    }
    ~CountAlerts() { installUserAlert(nullptr); }
};

// Stands in for the tick clock so that a seed taken from it can be compared exactly. 777 differs
// from the seeds the tests set by hand (0, 3, 5, 12), so it shows where a value came from.
uint32_t fixedClock() {
    return 777;
}

// The expected minor is not simply the digit after the point: 5.1 gives 5 and 0, 5.3 gives 5 and
// 2, and 5.6 gives 5 and 5, while 4.9 and 5.5 come through as written. A reader that rounded to
// the nearest tenth would break the 5.1 row. 5.7 is the lowest version here that is refused.
TEST(PoseRecord, VersionLinesSplitAsTheFilesWereWritten) {
    const struct {
        const char* version;
        bool accepted;
        int major;
        int minor;
    } cases[] = {
        {"5.5", true, 5, 5}, {"5.6", true, 5, 5}, {"5.7", false, 0, 0}, {"6.0", false, 0, 0},
        {"4.9", true, 4, 9}, {"5.1", true, 5, 0}, {"5.3", true, 5, 2},
    };
    for (const auto& c : cases) {
        // Made afresh for each case, so the expected count is 0 or 1 for this read alone and not a
        // running total.
        CountAlerts alerts;
        SceneX scene;
        AnimPose pose(&scene, nullptr);
        const std::string text = std::string("animVersion \"") + c.version + "\"\nend AnimPose\n";
        const int status = readBody(&pose, text).status;
        EXPECT_EQ(status == 0, c.accepted) << c.version;
        EXPECT_EQ(alertsShown, c.accepted ? 0 : 1) << c.version;
        // The 0, 0 columns of refused versions are fillers and are not compared.
        if (!c.accepted) continue;
        EXPECT_EQ(pose.versionMajor(), c.major) << c.version;
        EXPECT_EQ(pose.versionMinor(), c.minor) << c.version;
        // The blocks accept and refuse the same versions.
        AnimVis vis;
        // The version is passed to the blocks without quotes, while the pose above got it quoted;
        // both spellings have to parse.
        AnimPoseSettings settings;
        EXPECT_EQ(readBody(&vis, std::string("animVersion ") + c.version + "\nend AnimVis\n").status, 0);
        EXPECT_EQ(readBody(&settings, std::string("animVersion ") + c.version + "\nend AnimPoseSettings\n").status, 0);
    }
    // The loop's own counters are gone by now, so this one starts from zero and sees just the
    // refusal by the fade block.
    CountAlerts alerts;
    AnimVis vis;
    EXPECT_NE(readBody(&vis, "animVersion 5.7\nend AnimVis\n").status, 0);
    EXPECT_EQ(alertsShown, 1);
}

// The turn goes against the sign of the start: 30 gives 30 - 360 = -330, while -45 gives -45 + 360
// = 315. Zero counts with the negatives and gives 360, and so does a block with no angle lines. An
// end angle that was read, such as 100, is left alone.
TEST(PoseSettings, AnEndAngleNeverReadIsOneTurnFromTheStart) {
    const struct {
        const char* lines;
        double endAngle;
    } cases[] = {
        {"distributeParam2 30\n", -330},
        {"distributeParam2 -45\n", 315},
        {"distributeParam2 0\n", 360},
        {"", 360},
        {"distributeParam2 30\ndistributeParam2b 100\n", 100},
    };
    for (const auto& c : cases) {
        AnimPoseSettings s;
        ASSERT_EQ(readBody(&s, std::string(c.lines) + "end AnimPoseSettings\n").status, 0);
        EXPECT_EQ(s.distributeParam2b, c.endAngle) << c.lines;
    }
    // -10000 is the marker for an end angle nobody has set. Reading a block replaces it,
    // construction does not, so code that uses settings made in memory can still meet the marker.
    EXPECT_EQ(AnimPoseSettings().distributeParam2b, -10000) << "made in memory: unset until the panel sets it";
}

// Reading and writing are not mirror images here. "Circle" is taken as CircleZ and written back
// under the longer name, whereas a wrong case such as "circlex" falls to None without failing the
// read.
TEST(PoseSettings, TypeNamesAndSwitchesReadAsStored) {
    const struct {
        const char* token;
        int code;
        const char* written;
    } types[] = {
        {"Circle", AnimPoseSettings::CircleZ, "CircleZ"},        {"CircleZ", AnimPoseSettings::CircleZ, "CircleZ"},
        {"DepthLine", AnimPoseSettings::DepthLine, "DepthLine"}, {"circlex", AnimPoseSettings::None, "None"},
        {"Cylinder", AnimPoseSettings::Cylinder, "Cylinder"},    {"Bogus", AnimPoseSettings::None, "None"},
    };
    for (const auto& t : types) {
        AnimPoseSettings s;
        ASSERT_EQ(readBody(&s, std::string("distributeType \"") + t.token + "\"\nend AnimPoseSettings\n").status, 0);
        EXPECT_EQ(s.distributeType, t.code) << t.token;
        EXPECT_TRUE(contains(bodyText(&s), std::string("distributeType \"") + t.written + "\"")) << t.token;
    }
    // These codes are put straight into the field, past the reader. The writer has no name for
    // them and puts "None", so such a code is lost once the text is read back.
    for (int unnamed : {10203, 10207, 0, 12345}) {
        AnimPoseSettings s;
        s.distributeType = unnamed;
        EXPECT_TRUE(contains(bodyText(&s), "distributeType \"None\"")) << unnamed;
    }
    // One body carries several odd values at once: a capitalised "False" that still switches on, a
    // check given as 0 that switches off, and numbers far out of range that must arrive unclamped.
    AnimPoseSettings s;
    ASSERT_EQ(readBody(&s, "moveToCenter \"False\"\ndistributeMenu1 \"YAxis\"\ndistributeCheck1 0\n"
                           "distributeParam1 -9000\ndistributeSize 5e9\nend AnimPoseSettings\n")
                  .status,
              0);
    EXPECT_TRUE(s.moveToCenter) << "only the exact token false is false";
    EXPECT_EQ(s.distributeMenu1, AnimPoseSettings::YAxis);
    EXPECT_FALSE(s.distributeCheck1);
    EXPECT_EQ(s.distributeParam1, -9000) << "stored as read";
    EXPECT_EQ(s.distributeSize, 5e9);
}

// Sizes and shapes beyond what the panel's sliders offer read back exactly and are written again the same.
TEST(PoseSettings, SizesAndShapesBeyondThePanelReadBackAsWritten) {
    // -720 and 1440 are whole turns, two back and four forward, so any folding of angles into one
    // turn would turn them into 0. The end angle is given, which keeps the one-turn rule from
    // replacing it.
    const std::string body = "distributeSize 2000\ndistributeParam1 -600\ndistributeParam2 -720\n"
                             "distributeParam2b 1440\nend AnimPoseSettings\n";
    AnimPoseSettings s;
    ASSERT_EQ(readBody(&s, body).status, 0);
    EXPECT_EQ(s.distributeSize, 2000);
    EXPECT_EQ(s.distributeParam1, -600);
    EXPECT_EQ(s.distributeParam2, -720);
    EXPECT_EQ(s.distributeParam2b, 1440);
    // Comparing the two texts also covers the written fields that the four checks above do not
    // name.
    const std::string written = bodyText(&s);
    AnimPoseSettings again;
    ASSERT_EQ(readBody(&again, written + "end AnimPoseSettings\n").status, 0);
    EXPECT_EQ(bodyText(&again), written);
}

// The source's seeds are left as constructed and count as zero, so both come out as the clock's
// 777 in the target. A seed that is not zero is copied as it is.
TEST(PoseSettings, ZeroSeedsTakeTheClockWhenCopied) {
    AnimPoseSettings source, target;
    source.distributeType = 0;
    target.distributeType = AnimPoseSettings::Square;
    target.assignFrom(source, fixedClock);
    EXPECT_EQ(target.shuffleSeed, 777);
    EXPECT_EQ(target.randomizeSeed, 777);
    EXPECT_EQ(target.distributeType, AnimPoseSettings::Square) << "a type of 0 keeps the target's";
    // The target already holds 777 from the first copy, so getting 5 shows that the source's seed
    // wins over both the old value and the clock.
    source.randomizeSeed = 5;
    source.distributeType = AnimPoseSettings::CircleY;
    target.assignFrom(source, fixedClock);
    EXPECT_EQ(target.randomizeSeed, 5);
    EXPECT_EQ(target.distributeType, AnimPoseSettings::CircleY);
}

// The ramp takes a position from 0 to 1, while startTime and endTime are percentages of the same
// span. Opacity then follows from the fade type and the ramp.
TEST(PoseVis, TheRampAndItsOpacity) {
    AnimVis vis;
    vis.visType = AnimVis::FadeOff;
    EXPECT_EQ(vis.poseOpacity(0.0), 1.0);
    EXPECT_EQ(vis.poseOpacity(1.0), 0.0);
    // With start and end equal there is no width to divide by, so the ramp becomes a step. Exactly
    // 0.5 still gives 0 and the first value past it gives 1.
    vis.startTime = 50, vis.endTime = 50;
    const struct {
        double e;
        double ramp;
    } steps[] = {{0.0, 0.0}, {0.5, 0.0}, {0.5000001, 1.0}, {1.0, 1.0}};
    for (const auto& s : steps) EXPECT_EQ(vis.poseRamp(s.e), s.ramp) << s.e;
    // Position 0.4 is 40 percent, and (40 - 20) / (60 - 20) = 0.5.
    vis.startTime = 20, vis.endTime = 60;
    EXPECT_DOUBLE_EQ(vis.poseRamp(0.4), 0.5);
    const struct {
        int type;
        // FadeOn passes the ramp through and FadeOff gives 1 - 0.25 = 0.75. The code 9 belongs to
        // no listed type and leaves the pose fully opaque.
        double factor;
    } factors[] = {
        {AnimVis::On, 1.0}, {AnimVis::Off, 0.0}, {AnimVis::FadeOn, 0.25}, {AnimVis::FadeOff, 0.75}, {9, 1.0}};
    for (const auto& f : factors) {
        vis.visType = f.type;
        EXPECT_EQ(vis.opacityFactor(0.25), f.factor) << f.type;
    }
}

TEST(PoseVis, ReadValuesPassSinglePrecision) {
    AnimVis vis;
    ASSERT_EQ(readBody(&vis, "visType fadeon\nstartTime 0.1\nendTime 90\nend AnimVis\n").status, 0);
    EXPECT_EQ(vis.visType, AnimVis::On) << "names are exact";
    // 0.1 has no exact binary form, and its float differs from its double. Comparing with plain
    // 0.1 would fail here, although the text written with six decimals looks the same for both.
    EXPECT_EQ(vis.startTime, static_cast<double>(0.1f));
    EXPECT_EQ(bodyText(&vis), " visType On\n startTime 0.100000\n endTime 90.000000\n");
    ASSERT_EQ(readBody(&vis, "visType FadeOff\nend AnimVis\n").status, 0);
    EXPECT_EQ(vis.visType, AnimVis::FadeOff);
}

// A pose with a bit of everything: groups, caches, settings, an action and a fade.
void fillPose(AnimPose& pose, SceneX& scene) {
    // Start 10 and duration 20, which the copy test checks again. The second argument is a length,
    // not an end frame.
    pose.setFrames(10, 20);
    pose.setDescription("held");
    auto* a = new ObjectP(&scene, "A");
    pose.addGroup("G")->addMember(a);
    AnimElementCache* cache = pose.addElementCache();
    cache->setObject(a);
    pose.setStartCenter(Vector3(1, 2, 3));
    // Two opposite corners are enough to fix the box, and they come out in the startBounds line as
    // its minimum followed by its maximum.
    Bounds3 box;
    box.extendByPoint(Vector3(-1, -2, -3));
    box.extendByPoint(Vector3(4, 5, 6));
    pose.setStartBounds(box);
    AnimPoseSettings& s = pose.settings();
    s.distributeType = AnimPoseSettings::CircleY;
    s.distributeParam2b = 270;
    // The seeds are not zero, so copying keeps them. The copy test clears shuffleSeed itself when
    // it wants the clock to step in.
    s.shuffleSeed = 12, s.shuffleType = -1, s.randomizeSeed = 3, s.randomizeDistance = 4.5;
    s.globalCenterRotation = Vector3(10, 20, 30);
    pose.action().actionType = AnimPathAction::PoseSpin;
    pose.action().amount1 = 360;
    pose.action().randomSeed = 9;
    pose.vis().visType = AnimVis::FadeOn;
    pose.vis().startTime = 25;
}

// The text holds the body lines without the closing line, which is why callers append "end
// AnimPose" before reading it back.
std::string poseText(AnimPose& pose) {
    return bodyText(&pose);
}

// The pose is filled the same way in both passes. With a warp set, the start centre, start bounds
// and settings block are left out of the text and a WarpInstance block is written instead, so
// those values do not survive a save of a warped pose.
TEST(PoseRecord, APoseReadsBackAndWritesTheSameText) {
    for (bool withWarp : {false, true}) {
        SceneX scene;
        AnimPose pose(&scene, nullptr);
        fillPose(pose, scene);
        if (withWarp) {
            WarpInstance warp;
            warp.amount = 42;
            pose.setWarpInstance(warp);
        }
        const std::string text = poseText(pose);
        EXPECT_EQ(contains(text, "startCenter 1 2 3\n"), !withWarp);
        EXPECT_EQ(contains(text, "startBounds -1 -2 -3  4 5 6\n"), !withWarp);
        EXPECT_EQ(contains(text, "begin AnimPoseSettings"), !withWarp);
        EXPECT_EQ(contains(text, "begin WarpInstance"), withWarp);
        // Reads into the same scene, where the object A named by the text already exists and can
        // be found.
        AnimPose back(&scene, nullptr);
        ASSERT_EQ(readBody(&back, text + "end AnimPose\n").status, 0) << text;
        EXPECT_EQ(poseText(back), text);
        EXPECT_TRUE(back.isModified()) << "a pose read is arranged once at its first evaluation";
        if (withWarp) {
            ASSERT_NE(back.warpInstance(), nullptr);
            EXPECT_EQ(back.warpInstance()->amount, 42.0);
            EXPECT_EQ(back.settings().distributeType, AnimPoseSettings::None) << "blocks stay at their defaults";
        } else {
            EXPECT_TRUE(back.settings().sameSettings(pose.settings()));
            EXPECT_TRUE(back.action().sameSettings(pose.action()));
            EXPECT_TRUE(back.vis().sameSettings(pose.vis()));
        }
    }
}

// Structure is strict and values are lenient. An unknown block, or a fade block closed by the
// pose's end line, fails the read; a number that will not parse does not.
TEST(PoseRecord, DamagedBlocksFailOrKeepTheirDefaults) {
    const struct {
        const char* text;
        bool fails;
    } cases[] = {
        {"begin Nonsense\n", true},
        {"begin AnimVis\nend AnimPose\n", true},
        {"begin AnimVis\nstartTime banana\nend AnimVis\nend AnimPose\n", false},
        {"frameEnd 9\nframeStart 5\nend AnimPose\n", false},
    };
    for (const auto& c : cases) {
        // Needed for its handler rather than its count, which this test does not look at.
        CountAlerts quiet;
        SceneX scene;
        AnimPose pose(&scene, nullptr);
        EXPECT_EQ(readBody(&pose, c.text).status != 0, c.fails) << c.text;
    }
    SceneX scene;
    AnimPose older(&scene, nullptr);
    ASSERT_EQ(readBody(&older, "frameStart 0\nframeEnd 9\nend AnimPose\n").status, 0);
    // The angle is filled in although no settings block was read. The first save therefore already
    // holds 360, and the second has nothing left to change.
    EXPECT_EQ(older.settings().distributeParam2b, 360) << "older files without a settings block save stably";
    const std::string once = bodyText(&older);
    AnimPose twice(&scene, nullptr);
    ASSERT_EQ(readBody(&twice, once + "end AnimPose\n").status, 0);
    EXPECT_EQ(bodyText(&twice), once);

    AnimPose pose(&scene, nullptr);
    // The end is turned into a length as soon as it is read: with the start still at 0, 9 - 0 + 1
    // = 10. The later frameStart moves the pose to 5 and keeps that length.
    ASSERT_EQ(readBody(&pose, "frameEnd 9\nframeStart 5\nend AnimPose\n").status, 0);
    EXPECT_EQ(pose.frameStart(), 5);
    EXPECT_EQ(pose.duration(), 10) << "frameEnd before frameStart counts from the old start";
}

TEST(PoseRecord, CopiesNameTheirGroupsByKindAndSeedFromTheClock) {
    for (int kind : {0, 1, 2, 3}) {
        SceneX scene;
        AnimPose source(&scene, nullptr);
        fillPose(source, scene);
        source.settings().shuffleSeed = 0;
        AnimPose copy(&scene, nullptr);
        // The clock has to be set before copyFrom, since that is the call which replaces the zero
        // seed.
        copy.setTickClock(fixedClock);
        copy.copyFrom(kind, source);
        ASSERT_EQ(copy.groups().count(), 1);
        EXPECT_EQ(copy.frameStart(), 10);
        EXPECT_EQ(copy.duration(), 20);
        EXPECT_EQ(copy.elementCaches().count(), 1);
        EXPECT_EQ(copy.settings().shuffleSeed, 777) << kind;
        EXPECT_EQ(copy.settings().distributeType, AnimPoseSettings::CircleY);
        EXPECT_EQ(copy.action().actionType, AnimPathAction::PoseSpin);
        EXPECT_EQ(copy.vis().visType, AnimVis::FadeOn);
        EXPECT_TRUE(copy.isModified());
    }
    SceneX scene;
    AnimPose source(&scene, nullptr);
    fillPose(source, scene);
    source.setSelected(true);
    // Copying just the settings leaves the target's span and selection as they were, yet the
    // element cache still comes across.
    AnimPose settingsOnly(&scene, nullptr);
    settingsOnly.setFrames(50, 5);
    settingsOnly.copySettingsFrom(source);
    EXPECT_EQ(settingsOnly.frameStart(), 50) << "the span stays";
    EXPECT_FALSE(settingsOnly.isSelected());
    EXPECT_EQ(settingsOnly.elementCaches().count(), 1);
}

// The flag decides whether the pose keeps its own style. With true, style stays 3 while sizeLeft
// becomes 5; with false, style becomes 7 as well. The amount stays 10 in both cases, whatever the
// track holds.
TEST(PoseRecord, TheWarpKeepsItsAmountsWhenTheTrackWarpChanges) {
    SceneX scene;
    AnimPose pose(&scene, nullptr);
    WarpInstance own;
    own.amount = 10;
    own.style = 3;
    pose.setWarpInstance(own);
    WarpInstance track;
    track.amount = 99;
    track.style = 7;
    track.sizeLeft = 5;
    pose.adoptWarpSettings(track, true);
    EXPECT_EQ(pose.warpInstance()->style, 3) << "kind kept";
    EXPECT_EQ(pose.warpInstance()->sizeLeft, 5.0);
    pose.adoptWarpSettings(track, false);
    EXPECT_EQ(pose.warpInstance()->style, 7);
    EXPECT_EQ(pose.warpInstance()->amount, 10.0) << "the amounts stay the pose's own";
    pose.settings().distributeType = AnimPoseSettings::Square;
    pose.vis().visType = AnimVis::Off;
    // The reset keeps a warp instance on the pose and gives it the amount of a newly made one, so
    // the pointer can be followed afterwards.
    pose.resetToDefaults();
    EXPECT_EQ(pose.settings().distributeType, AnimPoseSettings::None);
    EXPECT_EQ(pose.vis().visType, AnimVis::On);
    EXPECT_EQ(pose.warpInstance()->amount, WarpInstance().amount);
}

} // namespace
