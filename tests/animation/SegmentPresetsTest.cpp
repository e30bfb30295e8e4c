// Segment presets: the blocks a pose or transition preset writes, and loading them into the first selected
// segment of the matching kind only.
#include "animation/AnimPathAction.h"
#include "animation/AnimPose.h"
#include "animation/AnimPoseSettings.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "tests/animation/PresetTestSupport.h"

#include <gtest/gtest.h>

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
