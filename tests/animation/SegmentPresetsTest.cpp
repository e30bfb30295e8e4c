// Segment presets: the blocks a pose or transition preset writes, and loading them into the first selected
// segment of the matching kind only.
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "animation/AnimPoseSettings.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "tests/animation/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct SegmentPresets : ::testing::Test {
    PresetHome home;
    PresetScene s;
    // pose, transition, pose, transition, pose
    AnimTrack* track = s.track("Title", s.object("T"), {{0, 9}, {10, 19}, {20, 29}, {30, 39}, {40, 49}});
    AnimPose& pose(int i) { return static_cast<AnimPose&>(*track->segment(i)); }
    AnimTransition& transition(int i) { return static_cast<AnimTransition&>(*track->segment(i)); }
};

TEST_F(SegmentPresets, APosePresetWritesSettingsAnEndLineAndTheAction) {
    pose(0).settings().spread = 42.0;
    pose(0).action().amount1 = 3.0;
    s.select(track, {0});
    ASSERT_EQ(s.manager.savePosePreset(track, "Spread"), 0);
    const std::string text = PresetHome::read(home.preset("Pose Presets", "Spread"));
    EXPECT_EQ(text.rfind(" moveToCenter", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find(" spread 42.000000\n"), std::string::npos);
    const std::size_t end = text.find("\nend AnimPoseSettings\n\n ");
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(text.find(" amount1 3.000000\n", end), std::string::npos);
    EXPECT_EQ(text.find("end AnimPathAction"), std::string::npos); // the last block has no end line
}

// Only the first selected pose takes the preset; a transition selected first takes nothing.
TEST_F(SegmentPresets, APosePresetChangesOnlyTheFirstSelectedPose) {
    pose(0).settings().spread = 42.0;
    pose(0).action().amount2 = 7.0;
    s.select(track, {0});
    ASSERT_EQ(s.manager.savePosePreset(track, "Spread"), 0);
    s.select(track, {2, 4});
    DialogAnswers answers;
    ASSERT_EQ(s.manager.loadPosePreset(track, "Spread"), 0);
    EXPECT_DOUBLE_EQ(pose(2).settings().spread, 42.0);
    EXPECT_DOUBLE_EQ(pose(2).action().amount2, 7.0);
    EXPECT_DOUBLE_EQ(pose(4).settings().spread, 0.0);
    s.select(track, {1, 4});
    ASSERT_EQ(s.manager.loadPosePreset(track, "Spread"), 0);
    EXPECT_DOUBLE_EQ(pose(4).settings().spread, 0.0);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(SegmentPresets, TransitionAndPathActionPresetsRoundTrip) {
    transition(1).sequence.overlap = 25.0;
    transition(1).path.twist = 90.0;
    transition(1).pathAction.amount3 = 5.0;
    s.select(track, {1});
    ASSERT_EQ(s.manager.saveTransitionPreset(track, "Twist"), 0);
    ASSERT_EQ(s.manager.savePathActionPreset(track, "Five"), 0);
    // A transition preset is not saved from a pose.
    s.select(track, {0});
    EXPECT_EQ(s.manager.saveTransitionPreset(track, "FromPose"), 0);
    EXPECT_FALSE(std::filesystem::exists(home.preset("Transition Presets", "FromPose")));
    s.select(track, {3});
    ASSERT_EQ(s.manager.loadTransitionPreset(track, "Twist"), 0);
    EXPECT_DOUBLE_EQ(transition(3).sequence.overlap, 25.0);
    EXPECT_DOUBLE_EQ(transition(3).path.twist, 90.0);
    EXPECT_DOUBLE_EQ(transition(3).pathAction.amount3, 5.0);
    transition(3).pathAction.amount3 = 0.0;
    ASSERT_EQ(s.manager.loadPathActionPreset(track, "Five"), 0);
    EXPECT_DOUBLE_EQ(transition(3).pathAction.amount3, 5.0);
}

TEST_F(SegmentPresets, AFileCutShortAppliesTheValuesRead) {
    s.select(track, {1});
    transition(1).sequence.overlap = 25.0;
    transition(1).path.twist = 90.0;
    ASSERT_EQ(s.manager.saveTransitionPreset(track, "Twist"), 0);
    const std::string path = home.preset("Transition Presets", "Twist");
    const std::string text = PresetHome::read(path);
    PresetHome::write(path, text.substr(0, text.find("end AnimSequenceParams")));
    s.select(track, {3});
    DialogAnswers answers;
    ASSERT_EQ(s.manager.loadTransitionPreset(track, "Twist"), 0);
    EXPECT_DOUBLE_EQ(transition(3).sequence.overlap, 25.0);
    EXPECT_DOUBLE_EQ(transition(3).path.twist, 0.0); // never reached
}

TEST_F(SegmentPresets, AMissingFileOrRowLoadsNothing) {
    s.select(track, {0});
    DialogAnswers answers;
    EXPECT_EQ(s.manager.loadPosePreset(track, "Nothing"), -1);
    EXPECT_EQ(s.manager.loadPosePreset(nullptr, "Nothing"), -1);
    EXPECT_EQ(s.manager.savePosePreset(nullptr, "Nothing"), -1);
    EXPECT_TRUE(answers.shown().empty());
}

// A reader error ends the load and leaves the segment as it was.
TEST_F(SegmentPresets, AReaderErrorChangesNothing) {
    PresetHome::write(home.preset("Pose Action Presets", "Broken"), " amount1 4\nend AnimPoseSettings\n amount2 1\n");
    s.select(track, {0});
    DialogAnswers answers;
    EXPECT_NE(s.manager.loadPoseActionPreset(track, "Broken"), 0);
    EXPECT_DOUBLE_EQ(pose(0).action().amount1, 0.0);
}

} // namespace

namespace {

bool toldCut(const DialogAnswers& answers) {
    for (const std::string& text : answers.shown())
        if (text.find("cut short") != std::string::npos) return true;
    return false;
}

} // namespace

// A preset of any kind cut anywhere inside its blocks tells the user, or loads nothing; the whole file says
// nothing.
TEST_F(SegmentPresets, ACutPresetOfEveryKindIsReported) {
    s.select(track, {0});
    ASSERT_EQ(s.manager.savePosePreset(track, "Pose"), 0);
    s.select(track, {1});
    ASSERT_EQ(s.manager.saveTransitionPreset(track, "Move"), 0);
    s.select(track, {0, 1});
    {
        DialogAnswers answers({1});
        ASSERT_EQ(s.manager.saveTrackPreset("Whole", "Object Tracks"), 0);
    }
    struct Kind {
        std::string path;
        std::function<int()> load;
        // A track preset replaces the track: nothing of the old one is selected again after it.
        bool selects;
    } kinds[] = {
        {home.preset("Pose Presets", "Pose"), [&] { return s.manager.loadPosePreset(track, "Pose"); }, true},
        {home.preset("Transition Presets", "Move"), [&] { return s.manager.loadTransitionPreset(track, "Move"); },
         true},
        {home.preset("Object Tracks", "Whole"),
         [&] { return s.manager.loadTrackPreset("Whole", "Object Tracks", nullptr); }, false},
    };
    for (const Kind& kind : kinds) {
        const std::string whole = PresetHome::read(kind.path);
        ASSERT_FALSE(whole.empty()) << kind.path;
        {
            if (kind.selects) s.select(track, {0, 1});
            DialogAnswers answers({1, 1, 1});
            ASSERT_EQ(kind.load(), 0) << kind.path;
            EXPECT_FALSE(toldCut(answers)) << kind.path;
        }
        // Cuts between the last block's opening and its end cannot be told from a whole file of a format whose
        // last block has no end line; every cut before it can.
        const std::size_t lastEnd = whole.rfind("\nend ");
        for (int part = 1; part < 8; ++part) {
            const std::size_t at = whole.size() * part / 8;
            if (kind.path.find("Tracks") == std::string::npos && at > lastEnd) continue;
            PresetHome::write(kind.path, whole.substr(0, at));
            if (kind.selects) s.select(track, {0, 1});
            DialogAnswers answers({1, 1, 1});
            const int result = kind.load();
            EXPECT_TRUE(result != 0 || toldCut(answers)) << kind.path << " cut at " << at;
        }
        PresetHome::write(kind.path, whole);
    }
}
