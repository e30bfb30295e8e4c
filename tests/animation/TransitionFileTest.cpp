// The transition's file form: its blocks written and read back byte for byte, the launch order's lines, the
// launch and smoothing blocks' own rules, and the copies between transitions.
#include <gtest/gtest.h>

#include <string>

#include "animation/AnimPath.h"
#include "animation/AnimPathAction.h"
#include "animation/AnimSequenceParams.h"
#include "animation/AnimVis.h"
#include "foundation/LastErrorText.h"
#include "foundation/UserAlert.h"
#include "tests/animation/AnimationFileSupport.h"
#include "tests/animation/TransitionTestSupport.h"

namespace {

// The body of a transition read into a fresh one over the same scene: its text after the read.
std::string reread(SceneX& scene, const std::string& body, ReadOutcome* outcome = nullptr) {
    AnimTransition copy(&scene, nullptr);
    // The body text stops short of its closing line, so the end line is added here for the reader
    // to finish on. The read's outcome leaves through the pointer, because the return value is
    // already taken by the text.
    const ReadOutcome read = readBody(&copy, body + "end AnimTransition\n");
    if (outcome) *outcome = read;
    return bodyText(&copy);
}

} // namespace

TEST(TransitionFile, WrittenReadAndWrittenAgainIdentically) {
    TransitionScene scene(3);
    AnimTransition* t = scene.addTransition(12);
    t->doAutoSmooth = true;
    t->smoothing.startSmooth = 40;
    // 33.25 here and 12.5 below are exact in binary, so neither single precision nor six written
    // decimals can shift them. A difference between the texts then comes from the file form and
    // not from rounding.
    t->path.bowAmount = 33.25;
    t->path.bowDirectionStyle = AnimPath::ThreePoint;
    t->path.bowAmountStyleSeed = 12;
    t->sequence.launchType = AnimSequenceParams::RightLeft;
    t->sequence.overlap = 12.5;
    t->sequence.launchSeed = 99;
    t->pathAction.actionType = AnimPathAction::Spin;
    t->vis.visType = AnimVis::FadeOn;
    // An order that is neither rising nor falling, so lines written sorted or reversed would not
    // match the text expected below.
    for (int i : {2, 0, 1}) t->launchOrderList().append(i);
    const std::string first = bodyText(t);
    EXPECT_TRUE(contains(first, "launchOrder 2\n launchOrder 0\n launchOrder 1\n doAutoSmooth 1\n"));
    EXPECT_TRUE(contains(first, "begin AnimPathAction"));
    // The copy is given no element caches, yet the three launchOrder lines must come back from it:
    // entries are not dropped merely because the transition has no elements while it is being
    // read.
    const std::string second = reread(scene.scene, first);
    EXPECT_EQ(second, first);
    EXPECT_EQ(reread(scene.scene, second), first);
}

TEST(TransitionFile, LaunchOrderLinesReplaceTheListAndKeepValidEntries) {
    TransitionScene scene(3);
    AnimTransition* t = scene.addTransition(12);
    // With three elements the valid entries are 0 to 2. So 7 is dropped as out of range and the
    // second 2 as a duplicate, which leaves 2, 0.
    const std::string body = "launchOrder 2\nlaunchOrder 7\nlaunchOrder 0\nlaunchOrder 2\nend AnimTransition\n";
    ASSERT_EQ(readBody(t, body).status, 0);
    ASSERT_EQ(readBody(t, body).status, 0); // read twice: not doubled
    ASSERT_EQ(t->launchOrder().count(), 2);
    EXPECT_EQ(t->launchOrder()[0], 2);
    EXPECT_EQ(t->launchOrder()[1], 0);
    // An unreadable entry is noted and passed over.
    const ReadOutcome bad = readBody(t, "launchOrder x1\nlaunchOrder 1\nend AnimTransition\n");
    EXPECT_EQ(bad.status, 0);
    EXPECT_FALSE(bad.notes.empty());
    // The count is 1 and not 3: the entries 2 and 0 of the earlier reads are gone, although the
    // first launchOrder line of this body could not be read.
    ASSERT_EQ(t->launchOrder().count(), 1);
    EXPECT_EQ(t->launchOrder()[0], 1);
}

TEST(TransitionFile, UnknownBlockFailsTheRead) {
    TransitionScene scene(1);
    AnimTransition* t = scene.addTransition(5);
    EXPECT_EQ(readBody(t, "begin AnimPose\nend AnimPose\nend AnimTransition\n").status, -1);
    // Block names are matched by case. The transition has a block AnimPath, but animpath counts as
    // unknown and fails the read, where an unreadable value would only be noted.
    EXPECT_EQ(readBody(t, "begin animpath\nend animpath\nend AnimTransition\n").status, -1);
}

TEST(TransitionFile, AWarpTransitionWritesNoActionOrFade) {
    // A pose that returns a warp instance. With one on either side the transition joins two warps,
    // and that is what keeps the action and fade blocks out of its text.
    class WarpPose : public HeldPose {
    public:
        using HeldPose::HeldPose;
        WarpInstance* warpInstance() override { return &warp; }
        WarpInstance warp;
    };
    TransitionScene scene(1);
    scene.adopt(new WarpPose(&scene.scene, 0, 10));
    AnimTransition* t = scene.addTransition(9);
    // The start is worked out by hand, since this pose does not go through addPose: 10 frames of
    // the first pose plus 9 of the transition put it at frame 19.
    scene.adopt(new WarpPose(&scene.scene, 19, 10));
    t->doAutoSmooth = true;
    // Spin is set on purpose. The missing action block must come from the warp neighbours and not
    // from an action that was never chosen.
    t->pathAction.actionType = AnimPathAction::Spin;
    t->setModified(true);
    // The text is taken after the evaluate, because the transition gets to see its neighbours
    // through the segment list passed here, where it stands at index 1.
    ASSERT_EQ(t->evaluate(scene.segments, 1), 0);
    const std::string text = bodyText(t);
    EXPECT_FALSE(contains(text, "AnimPathAction"));
    EXPECT_FALSE(contains(text, "AnimVis"));
    AnimTransition back(&scene.scene, nullptr);
    ASSERT_EQ(readBody(&back, text + "end AnimTransition\n").status, 0);
    EXPECT_EQ(back.pathAction.actionType, AnimPathAction::None);
}

TEST(AnimSequenceParams, FileFormAndItsRules) {
    AnimSequenceParams sequence;
    sequence.blendingRange = 0.6;
    // 42 is no launch type. The writer must still give a name the reader knows, and it falls back
    // to "Birth". The blendingRange set above does not appear in the text at all.
    sequence.launchType = static_cast<AnimSequenceParams::LaunchType>(42);
    const std::string text = bodyText(&sequence);
    EXPECT_EQ(text,
              " minimizeRotations 1\n launchType \"Birth\"\n launchSeed 0\n overlap 0.000000\n startGaps 0.000000\n"
              " endGaps 0.000000\n clumps 0.000000\n startEase 0.000000\n endEase 0.000000\n"
              " easeAmount 50.000000\n");
    AnimSequenceParams back;
    ASSERT_EQ(
        readBody(&back, "launchType \"TopDown\"\noverlap 33.3\nminimizeRotations off\nend AnimSequenceParams\n").status,
        0);
    // "TopDown" is not a known launch name. The read still returns 0 and the type ends up as
    // Birth.
    EXPECT_EQ(back.launchType, AnimSequenceParams::Birth);
    // 33.3 passes through single precision, and the nearest float is 33.299999237060547. At six
    // decimals that is written as 33.299999, as checked below, so the saved text can differ from
    // the typed one.
    EXPECT_EQ(back.overlap, 33.299999237060547);
    EXPECT_FALSE(back.minimizeRotations);
    // The range has no line in the file form, so a record that is read keeps the value it was
    // constructed with, whatever the written one held.
    EXPECT_EQ(back.blendingRange, 0.25);
    EXPECT_TRUE(contains(bodyText(&back), "overlap 33.299999\n"));
    const ReadOutcome unreadable = readBody(&back, "overlap many\nend AnimSequenceParams\n");
    EXPECT_EQ(unreadable.status, 0);
    EXPECT_EQ(back.overlap, 33.299999237060547);
    EXPECT_FALSE(unreadable.notes.empty());
}

TEST(AnimSequenceParams, VersionsUpToFiveFiveAreRead) {
    // The bound lies between 5.6, which is still read, and 5.7, which fails with -1. Older
    // versions such as 4.2 pass. Both record types must agree on each row.
    struct Case {
        const char* version;
        int status;
    } cases[] = {{"5.5", 0}, {"5.6", 0}, {"5.7", -1}, {"6.0", -1}, {"4.2", 0}};
    for (const Case& c : cases) {
        AnimSequenceParams sequence;
        AnimSmoothingParams smoothing;
        const std::string line = std::string("animVersion ") + c.version + "\n";
        EXPECT_EQ(readBody(&sequence, line + "end AnimSequenceParams\n").status, c.status) << c.version;
        EXPECT_EQ(readBody(&smoothing, line + "end AnimSmoothingParams\n").status, c.status) << c.version;
    }
}

TEST(AnimPath, FileFormReadsBackAndRebuildsItsProfile) {
    AnimPath path;
    path.bowAmount = 100;
    path.bowAmountStyle = AnimPath::RandomStyle;
    const std::string text = bodyText(&path);
    EXPECT_TRUE(contains(text, "bowAmountStyle \"random\"\n bowAmountStyleSeed 0\n"));
    AnimPath back;
    ASSERT_EQ(readBody(&back, text + "end AnimPath\n").status, 0);
    EXPECT_EQ(bodyText(&back), text);
    // The profile is derived data: after a read it has to match the fields just taken in, without
    // a separate call by the reader's user.
    ASSERT_EQ(back.profile.pointCount(), 4);
    EXPECT_NEAR(back.profile.pointAt(1).y, 1.7182, 5e-5);
    EXPECT_TRUE(back.amountOrder.isEmpty());
    AnimPath odd;
    ASSERT_EQ(readBody(&odd, "bowDirectionStyle \"Even\"\nend AnimPath\n").status, 0);
    // An unknown style name gives Same and does not fail the read. A wrong end line, in the check
    // after it, does fail.
    EXPECT_EQ(odd.bowDirectionStyle, AnimPath::Same);
    EXPECT_EQ(readBody(&odd, "end AnimPathX\n").status, -1);
}

TEST(TransitionCopies, ParametersCarryTheLaunchOrderOverToEveryElement) {
    // The target has three elements. From 4, 2, 3, 0, 1 the entries 4 and 3 are dropped, leaving
    // 2, 0, 1. From a lone 1 the missing elements follow in rising order: 1, 0, 2. An empty order
    // gives 0, 1, 2.
    struct Case {
        std::vector<int> other;
        std::vector<int> expected;
    } cases[] = {
        {{2, 0, 1}, {2, 0, 1}},
        {{4, 2, 3, 0, 1}, {2, 0, 1}},
        {{1}, {1, 0, 2}},
        {{}, {0, 1, 2}},
    };
    TransitionScene scene(3);
    AnimTransition* target = scene.addTransition(10);
    // One target serves all the cases, so each copy must also replace the order that the case
    // before left behind.
    for (const Case& c : cases) {
        AnimTransition source(&scene.scene, nullptr);
        for (int e : c.other) source.launchOrderList().append(e);
        source.doAutoSmooth = true;
        source.sequence.overlap = 70;
        source.path.bowAmount = 0.1;
        target->copyParametersFrom(source);
        ASSERT_EQ(target->launchOrder().count(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(target->launchOrder()[i], c.expected[i]);
        EXPECT_TRUE(target->doAutoSmooth);
        EXPECT_EQ(target->sequence.overlap, 70);
        // The source holds the double 0.1 as assigned, but the copy passes through single
        // precision, so the target holds the float nearest to 0.1. The overlap of 70 is exact and
        // shows no such change.
        EXPECT_EQ(target->path.bowAmount, static_cast<double>(0.1f));
    }
}

TEST(TransitionCopies, SettingsKeepTheSpanAndAWholeCopyTakesIt) {
    TransitionScene scene(2);
    AnimTransition* a = scene.addTransition(10);
    AnimTransition* b = scene.addTransition(20);
    b->sequence.clumps = 3;
    b->setSelected(true);
    ASSERT_EQ(a->copySettingsFrom(*b), 0);
    EXPECT_EQ(a->duration(), 10);
    EXPECT_EQ(a->sequence.clumps, 3);
    EXPECT_FALSE(a->isSelected());
    // Unlike the settings copy above, this one takes the frames too: the target moves from frame 0
    // with 10 frames to b's start at 10 with 20 frames.
    ASSERT_EQ(a->copyFrom(0, *b), 0);
    EXPECT_EQ(a->duration(), 20);
    EXPECT_EQ(a->frameStart(), b->frameStart());
    EXPECT_TRUE(a->isModified());
    a->resetToDefaults();
    EXPECT_EQ(a->sequence.clumps, 0);
    EXPECT_TRUE(a->launchOrder().isEmpty());
    DynArray<SceneMember*> objects;
    objects.append(scene.objects[1]);
    // The objects choose the elements: only E1 is in the list, so the cache at index 1 flips and
    // the one at index 0 stays as it was.
    EXPECT_TRUE(a->toggleReverseArch(objects));
    EXPECT_TRUE(a->elementCaches()[1]->reverseArch());
    EXPECT_FALSE(a->elementCaches()[0]->reverseArch());
}

// The reals kept in single precision take any number a float holds; one beyond that range (1e308) would turn
// infinite and be saved back as "inf": it is noted and the field keeps its value, and the read goes on.
TEST(SinglePrecisionReals, ANumberBeyondTheFloatRangeIsNotedAndTheFieldKept) {
    AnimSequenceParams sequence;
    AnimPath path;
    AnimVis vis;
    AnimPathAction action;
    // The field pointers look straight into the four records above, so the stored double is
    // checked itself and not its rounded text.
    struct Case {
        CommandEnabler* record;
        const char* keyword;
        const double* field;
        const char* endLine;
    } cases[] = {
        {&sequence, "overlap", &sequence.overlap, "end AnimSequenceParams\n"},
        {&path, "bowAmount", &path.bowAmount, "end AnimPath\n"},
        {&vis, "startTime", &vis.startTime, "end AnimVis\n"},
        {&action, "amount1", &action.amount1, "end AnimPathAction\n"},
    };
    for (const Case& c : cases) {
        const double before = *c.field;
        // The largest float is about 3.4e38. 3.5e38 lies just beyond it and 3.0e38, tried after
        // this loop, just inside, so the limit is tested closely and not only with far larger
        // numbers.
        for (const char* value : {"1e308", "-1e308", "3.5e38"}) {
            const ReadOutcome read = readBody(c.record, std::string(c.keyword) + " " + value + "\n" + c.endLine);
            EXPECT_EQ(read.status, 0) << c.keyword << " " << value;
            EXPECT_EQ(*c.field, before) << c.keyword << " " << value;
            EXPECT_FALSE(read.notes.empty()) << c.keyword << " " << value;
            EXPECT_FALSE(contains(bodyText(c.record), "inf")) << c.keyword << " " << value;
        }
        ASSERT_EQ(readBody(c.record, std::string(c.keyword) + " 3.0e38\n" + c.endLine).status, 0);
        EXPECT_EQ(*c.field, static_cast<double>(3.0e38f)) << c.keyword;
    }
}
