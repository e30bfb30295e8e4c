// The animation globals block: its writing, reading rules, rates and time code.
#include "animation/AnimGlobals.h"
#include "foundation/LastErrorText.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The cast is unchecked and relies on the scene's timing object being an AnimGlobals. The pointer
// refers to the scene's own block, so a setter called through it changes what that scene writes.
AnimGlobals* timingOf(SceneX& scene) {
    return static_cast<AnimGlobals*>(scene.timing());
}

// Counts line ends, so a last line without a newline is not counted. The comparison adds 1 or 0
// for each character.
int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(AnimGlobals, ANewSceneWritesNoBlockUntilASetterRuns) {
    SceneX scene;
    EXPECT_FALSE(contains(writeInUse(&scene), "AnimGlobals"));
    timingOf(scene)->setFrameEnd(300); // the value it already holds
    const std::string text = writeInUse(&scene);
    const size_t begin = text.find("begin AnimGlobals\n");
    const size_t end = text.find("end AnimGlobals\n");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The cut stops just before the "end" line, so the count below is the "begin" line plus one
    // for each of the nine fields.
    const std::string block = text.substr(begin, end - begin);
    EXPECT_EQ(countLines(block), 10) << block; // "begin" and nine lines
    // The whole-number frames are written with six decimals like the others, and the flag as 0 or
    // 1. The search respects case, so "frameStart" is not found inside "workFrameStart"; the line
    // count above guards against additional lines.
    for (const char* line : {"frameStart 0.000000\n", "frameEnd 300.000000\n", "currFrame 0.000000\n",
                             "workFrameStart 0.000000\n", "workFrameEnd 0.000000\n", "visibleFrameStart 0.000000\n",
                             "visibleFrameEnd 300.000000\n", "framesPerSecond 30.000000\n", "displayAsFrames 0\n"})
        EXPECT_TRUE(contains(block, line)) << line;
    EXPECT_FALSE(contains(block, "motionBlur"));
}

TEST(AnimGlobals, TheWorkRangeFollowsAStartItBeganWith) {
    SceneX scene;
    AnimGlobals* timing = timingOf(scene);
    // Both starts are 0 at first, so the work start moves along to 10. Once it is set to 5 it no
    // longer matches the frame start, and the later move to 20 leaves it alone.
    timing->setFrameStart(10);
    EXPECT_EQ(timing->workFrameStart(), 10);
    timing->setWorkFrameStart(5);
    timing->setFrameStart(20);
    EXPECT_EQ(timing->workFrameStart(), 5);
    timing->setFrameEnd(40);
    EXPECT_EQ(timing->workFrameEnd(), 0) << "the end never moves the work range";
}

TEST(AnimGlobals, ReadsValuesByTheListedRules) {
    // Each case lists all three results, with the defaults 0, 1 and false where the line does not
    // touch a field, so a line that changes the wrong field fails too. Fractions are cut toward
    // zero: 12.9 gives 12, and -2.5 gives -2 rather than -3. For the passes "on" means 1 and "off"
    // means 0, while a number is taken as it is; for the flag a 7 counts as true.
    struct Case {
        const char* line;
        int frameStart;
        int passes;
        bool displayAsFrames;
    } cases[] = {
        {"frameStart 12.9", 12, 1, false},    {"frameStart -2.5", -2, 1, false},
        {"motionBlurPasses on", 0, 1, false}, {"motionBlurPasses off", 0, 0, false},
        {"motionBlurPasses 7", 0, 7, false},  {"displayAsFrames 7", 0, 1, true},
        {"displayAsFrames off", 0, 1, false},
    };
    for (const Case& c : cases) {
        SceneX scene;
        AnimGlobals* timing = timingOf(scene);
        const ReadOutcome read = readBody(timing, std::string(c.line) + "\nend AnimGlobals\n");
        EXPECT_EQ(read.status, 0) << c.line;
        EXPECT_TRUE(read.notes.empty()) << c.line;
        EXPECT_EQ(timing->frameStart(), c.frameStart) << c.line;
        EXPECT_EQ(timing->motionBlurPasses(), c.passes) << c.line;
        EXPECT_EQ(timing->displayAsFrames(), c.displayAsFrames) << c.line;
        // Holds also where the value read is the default, as with "motionBlurPasses on": reading a
        // field marks the block, whether or not it changes anything.
        EXPECT_TRUE(timing->isModified()) << c.line;
    }
}

// A value that cannot be read keeps the field and is noted; a frame rate that is no number is refused the same
// way. The read goes on to the lines after it.
TEST(AnimGlobals, UnreadableValuesAndImpossibleRatesAreNotedAndKept) {
    // Besides plain text, the list has numbers that do not fit their field: 1e300 is beyond an int
    // and 1e39 is beyond the largest float, about 3.4e38.
    const char* lines[] = {
        "frameStart abc",      "frameEnd 1e300",        "currFrame x",
        "framesPerSecond nan", "framesPerSecond inf",   "framesPerSecond 1e39",
        "motionBlurShutter ?", "displayAsFrames maybe", "workFrameEnd nan",
    };
    for (const char* line : lines) {
        SceneX scene;
        AnimGlobals* timing = timingOf(scene);
        // The second line is valid and sets 77, which shows that the reader went past the bad line
        // instead of giving up. The status stays 0 and the trouble appears only as one note.
        const ReadOutcome read = readBody(timing, std::string(line) + "\nvisibleFrameEnd 77\nend AnimGlobals\n");
        EXPECT_EQ(read.status, 0) << line;
        EXPECT_EQ(read.notes.size(), 1u) << line;
        EXPECT_EQ(timing->frameStart(), 0) << line;
        EXPECT_EQ(timing->frameEnd(), 300) << line;
        EXPECT_EQ(timing->currentFrame(), 0.0) << line;
        EXPECT_EQ(timing->framesPerSecond(), 30.0f) << line;
        EXPECT_EQ(timing->motionBlurShutter(), 180.0) << line;
        EXPECT_FALSE(timing->displayAsFrames()) << line;
        EXPECT_EQ(timing->workFrameEnd(), 0) << line;
        EXPECT_EQ(timing->visibleFrameEnd(), 77) << line;
    }
}

// No field constrains another and no setter clamps: a zero or negative rate is stored and read back as written.
TEST(AnimGlobals, ZeroAndNegativeRatesAreStoredAsRead) {
    for (const char* line : {"framesPerSecond 0", "framesPerSecond -24", "framesPerSecond 0.001"}) {
        SceneX scene;
        AnimGlobals* timing = timingOf(scene);
        const ReadOutcome read = readBody(timing, std::string(line) + "\nend AnimGlobals\n");
        EXPECT_EQ(read.status, 0) << line;
        EXPECT_TRUE(read.notes.empty()) << line;
        // The number starts at position 16: "framesPerSecond" has 15 letters and one space
        // follows.
        EXPECT_EQ(timing->framesPerSecond(), std::stof(std::string(line).substr(16))) << line;
    }
    SceneX scene;
    AnimGlobals* timing = timingOf(scene);
    EXPECT_EQ(timing->setFramesPerSecond(0.0f), 0);
    EXPECT_EQ(timing->framesPerSecond(), 0.0f);
    EXPECT_EQ(timing->setFramesPerSecond(-1.0f), 0);
    EXPECT_EQ(timing->framesPerSecond(), -1.0f);
    // Written, read into another scene and written again: the same text.
    const std::string written = writeInUse(&scene);
    ASSERT_TRUE(contains(written, "framesPerSecond -1.000000\n")) << written;
    SceneX again;
    // The body reader expects the text after the "begin" line, so the cut starts behind it. The
    // "end" line, which closes the body, is added back by hand.
    const size_t begin = written.find("begin AnimGlobals\n") + std::string("begin AnimGlobals\n").size();
    const size_t end = written.find("end AnimGlobals\n");
    ASSERT_EQ(readBody(timingOf(again), written.substr(begin, end - begin) + "end AnimGlobals\n").status, 0);
    EXPECT_EQ(timingOf(again)->framesPerSecond(), -1.0f);
    EXPECT_EQ(writeInUse(&again), written);
}

TEST(AnimGlobals, TheRateSetterRefusesRatesThatAreNoNumber) {
    SceneX scene;
    AnimGlobals* timing = timingOf(scene);
    ASSERT_EQ(timing->setFramesPerSecond(25.0f), 0);
    // The accepted rate of 25 has marked the block as modified. The mark is taken off so that the
    // check at the end can tell whether a refused rate sets it again.
    timing->setModified(false);
    for (float rate : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Cleared in each round, so the text found afterwards must come from this refusal and not
        // from the one before.
        clearLastErrorText();
        EXPECT_EQ(timing->setFramesPerSecond(rate), -1) << rate;
        EXPECT_EQ(timing->framesPerSecond(), 25.0f);
        EXPECT_FALSE(lastErrorTextIsEmpty());
    }
    EXPECT_FALSE(timing->isModified());
    EXPECT_DOUBLE_EQ(timing->timecodeToSeconds("01:00"), 1.0);
}

TEST(AnimGlobals, ConvertsTimeCodeAtItsRate) {
    SceneX scene;
    AnimGlobals* timing = timingOf(scene);
    char text[32];
    // At 30 frames per second, 95 frames are 3 seconds (90 frames) and 5 more frames. With the
    // last argument true, as below, the hours and minutes are written as well.
    timing->formatTimecode(95, text, sizeof text, false);
    EXPECT_STREQ(text, "03:05");
    // 3.17 seconds at 30 frames per second are 95.1 frames, so this lands on frame 95, the same as
    // above.
    timing->formatSecondsAsTimecode(3.17, text, sizeof text, true);
    EXPECT_STREQ(text, "0:00:03:05");
    EXPECT_EQ(timing->parseTimecode("00:03:05"), 95);
    EXPECT_EQ(timing->parseTimecode("99999999999999999999"), 0) << "a text naming no frame";
    timing->setFramesPerSecond(25.0f);
    // The last field counts frames, not hundredths: 2 seconds and 5 frames at 25 per second are 2
    // + 5/25 = 2.2.
    EXPECT_DOUBLE_EQ(timing->timecodeToSeconds("02:05"), 2.2);
}

TEST(AnimGlobals, AnotherClassNameAtTheEndFailsTheRead) {
    SceneX scene;
    // The value line itself is fine; the read fails with -1 because the closing line names another
    // class than the one being read.
    EXPECT_EQ(readBody(timingOf(scene), "frameEnd 10\nend AnimTrack\n").status, -1);
}

TEST(AnimGlobals, TheSceneTextCarriesTheBlockBackWhole) {
    SceneX scene;
    AnimGlobals* timing = timingOf(scene);
    timing->setFrameStart(-5);
    timing->setFrameEnd(250);
    timing->setCurrentFrame(12.5);
    timing->setWorkFrameEnd(99);
    timing->setVisibleFrameStart(3);
    // Survives the six decimals of the text: floats near 30 lie about 0.0000019 apart, so a
    // rounding error of at most 0.0000005 still reads back as the same float.
    timing->setFramesPerSecond(29.97f);
    timing->setDisplayAsFrames(true);
    const std::string text = writeInUse(&scene);
    SceneX again;
    ASSERT_EQ(readSceneText(&again, text).status, 0);
    AnimGlobals* read = timingOf(again);
    EXPECT_EQ(read->frameStart(), -5);
    // Never set directly. It followed the frame start from 0 to -5, and must still be -5 after the
    // round trip.
    EXPECT_EQ(read->workFrameStart(), -5);
    EXPECT_EQ(read->frameEnd(), 250);
    EXPECT_EQ(read->currentFrame(), 12.5);
    EXPECT_EQ(read->workFrameEnd(), 99);
    EXPECT_EQ(read->visibleFrameStart(), 3);
    EXPECT_EQ(read->framesPerSecond(), 29.97f);
    EXPECT_TRUE(read->displayAsFrames());
    EXPECT_EQ(writeInUse(&again), text);
}

TEST(AnimGlobals, CopiesCarryEveryFieldAndTheModifiedFlag) {
    SceneX scene;
    AnimGlobals* timing = timingOf(scene);
    timing->setMotionBlurPasses(4);
    timing->setMotionBlurShutter(90.0);
    timing->setFrameEnd(120);
    SceneX other;
    // Covers copying into another scene by construction, and then assigning to a block that
    // already exists. The motion blur values are part of the copy, and the modified flag comes
    // from the source, where the setters turned it on.
    AnimGlobals copy(&other, "aGlobals", timing);
    EXPECT_EQ(copy.motionBlurPasses(), 4);
    EXPECT_EQ(copy.motionBlurShutter(), 90.0);
    EXPECT_EQ(copy.frameEnd(), 120);
    EXPECT_TRUE(copy.isModified());
    AnimGlobals fresh(&other, "fresh");
    fresh.assign(copy);
    EXPECT_EQ(fresh.frameEnd(), 120);
    EXPECT_TRUE(fresh.isModified());
}

} // namespace
