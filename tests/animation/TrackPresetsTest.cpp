// Track presets: what a save writes, where a load places the segments, the overlap question with its clearing
// and scaling, cut and foreign files.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "tests/animation/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kCategory[] = "Object Tracks";
constexpr char kNotEnoughSpace[] = "\rSorry. Not enough space to scale all incoming segments.";
constexpr char kOverlap[] = "\rThe selected animation preset will overlap existing animation segments.\r\rWould you "
                            "like to clear the existing segments\ror scale the incoming animation to fit in the open "
                            "space?";
constexpr char kIncompatible[] =
    "The animation information in this file is incompatible with this version of the software.";
constexpr int kTrack = 1, kSelected = 2;
constexpr int kClear = 1, kScale = 2, kCancel = 3;

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A scene whose track "Source" holds three segments from frame 30 (pose, transition, pose) and whose empty
// track "Target" animates its own node.
struct TwoTracks : ::testing::Test {
    PresetHome home;
    PresetScene s;
    AnimTrack* source = s.track("Source", s.object("Src"), {{30, 39}, {40, 59}, {60, 69}});
    AnimTrack* target = s.track("Target", s.object("Dst"), {});

    // Saves Source whole as the preset, then selects Target.
    void savePreset(const char* name = "Three") {
        s.select(source);
        DialogAnswers answers({kTrack});
        ASSERT_EQ(s.manager.saveTrackPreset(name, kCategory), 0);
        s.select(target);
    }
};

TEST_F(TwoTracks, SelectedSegmentsWriteExactlyThoseBlocksBetweenTheNameAndTheEnd) {
    AnimTrack* five = s.track("Five", s.object("F"), {{0, 9}, {10, 19}, {20, 29}, {30, 39}, {40, 49}});
    five->segment(1)->setDescription("second");
    five->segment(3)->setDescription("fourth");
    s.select(five, {1, 3});
    DialogAnswers answers({kSelected});
    ASSERT_EQ(s.manager.saveTrackPreset("Two", kCategory), 0);
    EXPECT_TRUE(answers.said("\rSave the entire track or just the selected segments?"));
    const std::string text = PresetHome::read(home.preset(kCategory, "Two"));
    EXPECT_EQ(text.rfind(" animVersion \"5.0\"\n lensType \"", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("\nend CameraX\n\n"), std::string::npos);
    EXPECT_NE(text.find("\nend AnimGlobals\n\n name \"Five\"\n begin AnimTransition\n"), std::string::npos);
    const std::string tracks = text.substr(text.find(" name \"Five\""));
    EXPECT_EQ(countOf(tracks, " begin AnimTransition\n"), 2);
    EXPECT_EQ(countOf(tracks, " begin AnimPose\n"), 0);
    EXPECT_NE(tracks.find("description \"second\""), std::string::npos);
    EXPECT_NE(tracks.find("description \"fourth\""), std::string::npos);
    const std::string ending = " end AnimTransition\nend AnimTrack\n\n";
    EXPECT_EQ(tracks.substr(tracks.size() - ending.size()), ending);
}

TEST_F(TwoTracks, SavingIsRefusedWithoutASingleTrackOrSelectedSegments) {
    s.select(nullptr);
    source->setSelected(true);
    target->setSelected(true);
    {
        DialogAnswers answers;
        EXPECT_EQ(s.manager.saveTrackPreset("x", kCategory), -1);
        EXPECT_EQ(answers.shown(), std::vector<std::string>{"\rPlease select a single track first."});
    }
    s.select(source);
    DialogAnswers answers({kSelected, kCancel});
    EXPECT_EQ(s.manager.saveTrackPreset("x", kCategory), -1);
    EXPECT_TRUE(answers.said("\rThere are no selected segments."));
    EXPECT_EQ(s.manager.saveTrackPreset("x", kCategory), -1); // cancelled
    EXPECT_FALSE(std::filesystem::exists(home.preset(kCategory, "x")));
}

TEST_F(TwoTracks, LoadedAtAFractionalFrameTheFirstSegmentStartsAtItsWholeFrame) {
    savePreset();
    s.manager.setCurrentTime(100.7, true);
    DialogAnswers answers;
    ASSERT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_EQ(spansOf(*target), (std::vector<std::pair<int, int>>{{100, 109}, {110, 129}, {130, 139}}));
    EXPECT_FALSE(target->segment(0)->isTransition());
    EXPECT_TRUE(target->segment(1)->isTransition());
    EXPECT_TRUE(target->isSelected());
    EXPECT_FALSE(source->isSelected());
    // The full path of a listed entry loads the same preset.
    std::vector<std::string> names, paths;
    ASSERT_EQ(s.manager.listPresets(kCategory, &names, &paths), 0);
    ASSERT_EQ(names, std::vector<std::string>{"Three"});
    s.manager.setCurrentTime(300.0, true);
    ASSERT_EQ(s.manager.loadTrackPreset(nullptr, nullptr, paths[0].c_str()), 0);
    EXPECT_EQ(target->segmentCount(), 6);
    EXPECT_EQ(target->segment(3)->frameStart(), 300);
}

// While a preset is read, a parent it names is that member of the preset's own scene ("cam" is its camera, when
// the file leaves the camera its name); laid onto the track, the parent is the member of that name in the track's
// scene, if any, since the preset's scene is gone once the preset is laid on.
TEST_F(TwoTracks, AParentTheFileNamesIsLookedUpInTheTracksScene) {
    savePreset();
    const std::string path = home.preset(kCategory, "Three");
    std::string text = PresetHome::read(path);
    const std::string cameraName = " name \"Cam\"\n", unparented = "parentNode \"\" 1\n";
    ASSERT_LT(text.find(cameraName), text.find("end CameraX")) << text;
    text.erase(text.find(cameraName), cameraName.size());
    // The first segment's parent matrix is blank: it was never computed.
    ASSERT_NE(text.find(unparented + "  parentMatrix   \n      0   0   0   0   \n"), std::string::npos) << text;
    text.replace(text.find(unparented), unparented.size(), "parentNode \"cam\" 1\n");
    PresetHome::write(path, text);
    s.manager.setCurrentTime(100.0, true);
    DialogAnswers answers;
    ASSERT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_EQ(spansOf(*target), (std::vector<std::pair<int, int>>{{100, 109}, {110, 129}, {130, 139}}));
    EXPECT_STREQ(target->segment(0)->parentNodeRef().name(), "cam");
    EXPECT_EQ(target->segment(0)->parentNode(), nullptr);
    EXPECT_TRUE(target->segment(1)->parentNodeRef().isEmpty());
    // With a member of that name in the track's scene, a segment laid on follows that member.
    ObjectP* cam = s.object("cam");
    ASSERT_STREQ(cam->name(), "cam");
    s.manager.setCurrentTime(300.0, true);
    ASSERT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    ASSERT_EQ(target->segmentCount(), 6);
    EXPECT_EQ(target->segment(3)->frameStart(), 300);
    EXPECT_EQ(target->segment(3)->parentNode(), cam);
}

// Too little space before the next segment says so and changes nothing; Cancel changes nothing either.
TEST_F(TwoTracks, TooLittleSpaceOrCancelLeavesTheTrackAsItWas) {
    savePreset();
    delete target;
    target = s.track("Target", static_cast<ObjectP*>(s.scene.findObject("Dst")), {{102, 120}});
    s.select(target);
    s.manager.setCurrentTime(100.0, true);
    const auto before = spansOf(*target);
    DialogAnswers answers({kScale, kCancel});
    EXPECT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    EXPECT_TRUE(answers.said(kOverlap));
    EXPECT_TRUE(answers.said(kNotEnoughSpace));
    EXPECT_EQ(spansOf(*target), before);
    answers.clear();
    EXPECT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    EXPECT_EQ(answers.shown(), std::vector<std::string>{kOverlap});
    EXPECT_EQ(spansOf(*target), before);
}

// Scaling fits the incoming segments into the space between the current frame and the next segment, also when
// the current frame lies inside a segment.
TEST_F(TwoTracks, ScaleFitsTheSegmentsIntoTheOpenSpace) {
    savePreset();
    struct Case {
        std::vector<std::pair<int, int>> existing;
        std::vector<std::pair<int, int>> after;
    } cases[] = {
        // 19 frames free before 120: the 39-frame preset is scaled by 19/39.
        {{{120, 150}}, {{100, 104}, {105, 114}, {115, 119}, {120, 150}}},
        // Inside 90..104: the first segment moves past it, the others follow scaled into 49 frames.
        {{{90, 104}, {150, 160}}, {{90, 104}, {105, 111}, {112, 136}, {137, 149}, {150, 160}}},
    };
    for (const Case& c : cases) {
        delete target;
        target = s.track("Target", static_cast<ObjectP*>(s.scene.findObject("Dst")), c.existing);
        s.select(target);
        s.manager.setCurrentTime(100.0, true);
        DialogAnswers answers({kScale});
        EXPECT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
        EXPECT_FALSE(answers.said(kNotEnoughSpace));
        EXPECT_EQ(spansOf(*target), c.after);
    }
}

TEST_F(TwoTracks, ClearRemovesTheExistingSegmentsFirst) {
    savePreset();
    delete target;
    target = s.track("Target", static_cast<ObjectP*>(s.scene.findObject("Dst")), {{0, 200}});
    s.select(target);
    s.manager.setCurrentTime(50.0, true);
    DialogAnswers answers({kClear});
    EXPECT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    EXPECT_EQ(spansOf(*target), (std::vector<std::pair<int, int>>{{50, 59}, {60, 79}, {80, 89}}));
}

TEST_F(TwoTracks, AFileCutBeforeItsLastEndLineAppliesWhatWasRead) {
    savePreset();
    const std::string path = home.preset(kCategory, "Three");
    std::string text = PresetHome::read(path);
    text = text.substr(0, text.rfind("end AnimTrack"));
    PresetHome::write(path, text);
    s.manager.setCurrentTime(200.0, true);
    DialogAnswers answers;
    EXPECT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    EXPECT_EQ(spansOf(*target), (std::vector<std::pair<int, int>>{{200, 209}, {210, 229}, {230, 239}}));
}

// The head's version must not be above 5.0, and the head must name the lens.
TEST_F(TwoTracks, TheHeadRefusesVersionsAboveFive) {
    savePreset();
    const std::string path = home.preset(kCategory, "Three");
    const std::string text = PresetHome::read(path);
    const std::string body = text.substr(text.find("\n") + 1);
    struct Case {
        std::string head;
        bool read;
    } cases[] = {
        {" animVersion \"4.0\"\n", true},  {" animVersion \"5.0\"\n", true},   {" animVersion \"5\"\n", true},
        {" animVersion \"5.1\"\n", false}, {" animVersion \"5.01\"\n", false}, {" animVersion \"5.6\"\n", false},
        {" animVersion \"6.0\"\n", false}, {" animVersion \"x\"\n", false},    {" animVersion \"nan\"\n", false},
        {" version \"5.0\"\n", false},
    };
    for (const Case& c : cases) {
        PresetHome::write(path, c.head + body);
        DialogAnswers answers({kClear});
        const int result = s.manager.loadTrackPreset("Three", kCategory, nullptr);
        EXPECT_EQ(result, c.read ? 0 : -1) << c.head;
        EXPECT_EQ(answers.said(kIncompatible), !c.read) << c.head;
    }
    PresetHome::write(path, text.substr(0, text.find("\n") + 1) + body.substr(body.find("\n") + 1));
    DialogAnswers answers;
    EXPECT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), -1);
    EXPECT_TRUE(answers.said(kIncompatible));
}

TEST_F(TwoTracks, AMissingPresetLoadsNothingAndSaysNothing) {
    s.select(target);
    DialogAnswers answers;
    EXPECT_EQ(s.manager.loadTrackPreset("Nothing", kCategory, nullptr), -1);
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_EQ(target->segmentCount(), 0);
}

// Frames far beyond what a track holds are skipped with one message; the segments after them are still placed.
TEST_F(TwoTracks, SegmentsBeyondTheFramesATrackHoldsAreSkippedOnce) {
    savePreset();
    const std::string path = home.preset(kCategory, "Three");
    std::string text = PresetHome::read(path);
    // The second segment moves to the far end of the frames a file may hold, the third stays where it was.
    const std::size_t second = text.find("frameStart 40.000000");
    ASSERT_NE(second, std::string::npos);
    text.replace(second, std::string("frameStart 40.000000").size(), "frameStart 2147483000");
    const std::size_t secondEnd = text.find("frameEnd 59.000000");
    text.replace(secondEnd, std::string("frameEnd 59.000000").size(), "frameEnd 2147483600");
    PresetHome::write(path, text);
    s.manager.setCurrentTime(100.0, true);
    DialogAnswers answers({kClear});
    EXPECT_EQ(s.manager.loadTrackPreset("Three", kCategory, nullptr), 0);
    EXPECT_EQ(answers.count("\rSome segments were skipped due to lack of space after scaling."), 1);
    EXPECT_EQ(spansOf(*target), (std::vector<std::pair<int, int>>{{100, 109}, {130, 139}}));
}

} // namespace
