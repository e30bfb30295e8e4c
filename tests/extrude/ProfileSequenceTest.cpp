// The member a profile sequence shows at each frame of its scene's clock, for every cycle option, and the
// switching of its ports.
#include "ProfileTestSupport.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/LastErrorText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace profiletest;

namespace {

// Every test starts with its own scene and a sequence that has no members yet. Tests that need
// members call addMembers first, then step the scene's clock and ask the sequence which member it
// shows.
class ProfileSequence : public ::testing::Test {
protected:
    // Declared before the sequence because members are initialised in declaration order and the
    // sequence's constructor takes the scene's address.
    SceneX scene{"sequences"};
    ProfileM* sequence = new ProfileM(&scene, "flip");

    // Member i is named by the i-th letter from 'A' and is a square with its left edge at 10 * i
    // and side 1 + i. Position and size thus tell which member a port delivers: B, for i = 1,
    // spans x from 10 to 12.
    void addMembers(int n) {
        for (int i = 0; i < n; ++i) {
            char name[8] = {static_cast<char>('A' + i), 0};
            auto* member = new ProfileI(&scene, name);
            member->profilePort().setProfile(outlineOf({square(i * 10.0, 0, 1 + i)}));
            sequence->appendMember(member);
        }
    }

    // The member index shown at each of the frames 0 .. count - 1.
    std::vector<int> indices(int count) {
        std::vector<int> out;
        for (int f = 0; f < count; ++f) {
            // Moves the shared clock of the fixture's scene and leaves it at the last frame asked
            // for. A frame beyond the scene's frame count is held at the last one, so a larger
            // count needs setProfileSequenceFrameCount first.
            setProfileSequenceFrame(&scene, f);
            out.push_back(sequence->currentMemberIndex());
        }
        return out;
    }
};

TEST_F(ProfileSequence, IndexRuleOfEveryCycleOption) {
    addMembers(3);
    struct Case {
        int option, counter, start, show;
        std::vector<int> expected;
    };
    // The step is (frame - start) / counter, rounded down. Looping with start 10, frame 13 gives
    // step 3, and 3 % 3 shows member 0 again. Ping-pong with counter 2 reaches step 3 at frame 6
    // and turns back to member 1, without showing the end member a second time. Before the start,
    // show 1 gives the member the option begins with (2 when reversed), and show 0 gives -1.
    const Case cases[] = {
        {ProfileM::kLoop, 1, 10, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}},
        {ProfileM::kLoop, 1, 10, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 0}},
        {ProfileM::kPlayOnce, 1, 0, 1, {0, 1, 2, -1, -1}},
        {ProfileM::kPlayThenHold, 1, 0, 1, {0, 1, 2, 2, 2}},
        {ProfileM::kPingPong, 2, 0, 1, {0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 1, 1}},
        {ProfileM::kReversePlayOnce, 1, 0, 1, {2, 1, 0, -1, -1}},
        {ProfileM::kReversePlayThenHold, 1, 0, 1, {2, 1, 0, 0, 0}},
        {ProfileM::kReverseLoop, 1, 0, 1, {2, 1, 0, 2, 1}},
        {ProfileM::kReversePlayThenHold, 1, 2, 1, {2, 2, 2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        sequence->setCycleOption(c.option);
        sequence->setChangeCounter(c.counter);
        // A start frame is accepted only inside the scene's frame count, so a refused one would
        // leave the previous case's start in force and make the comparison below meaningless.
        ASSERT_EQ(sequence->setStartFrame(c.start), 0);
        sequence->setShowBeforeStart(c.show);
        EXPECT_EQ(indices(static_cast<int>(c.expected.size())), c.expected) << "option " << c.option;
    }
}

TEST_F(ProfileSequence, RandomOrderShowsEveryMemberOncePerBlockAndRepeats) {
    addMembers(3);
    sequence->setCycleOption(ProfileM::kRandomize);
    sequence->setChangeCounter(2);
    sequence->setRandomSeed(11);
    std::vector<int> order = indices(30);
    // A block is 3 members * 2 frames each = 6 frames, so the 30 frames hold 5 whole blocks.
    for (int block = 0; block < 30; block += 6) {
        std::vector<int> seen(3, 0);
        for (int k = 0; k < 6; k += 2) {
            // Stops the test here because the value indexes the tally below, where -1 would write
            // in front of the vector.
            ASSERT_GE(order[block + k], 0);
            EXPECT_EQ(order[block + k], order[block + k + 1]);
            ++seen[order[block + k]];
        }
        EXPECT_EQ(seen, std::vector<int>(3, 1));
    }
    // The same seed gives the same order in another scene, and after a trip through the scene text.
    sequence->setRandomSeed(11);
    EXPECT_EQ(indices(30), order);
    // Has the writer put out the whole scene, so that the text holds the sequence together with
    // its members.
    scene.writeAll = 1;
    std::unique_ptr<SceneX> copy(readScene(sceneText(&scene)));
    ASSERT_TRUE(copy);
    auto* read = static_cast<ProfileM*>(copy->findProfile("flip"));
    std::vector<int> again;
    // Steps the copy's own clock; indices() would move the fixture's scene and ask the fixture's
    // sequence.
    for (int f = 0; f < 30; ++f) {
        setProfileSequenceFrame(copy.get(), f);
        again.push_back(read->currentMemberIndex());
    }
    EXPECT_EQ(again, order);
}

// The random order is kept per change of member: a counter of a billion frames, or a frame a billion frames
// on, answers at once (a file once made the order a list with an entry per frame), and the members still take
// turns by the counter.
TEST_F(ProfileSequence, RandomOrderOfHugeCountersAndFramesAnswersAtOnce) {
    addMembers(3);
    sequence->setCycleOption(ProfileM::kRandomize);
    sequence->setChangeCounter(1000000000);
    const std::vector<int> order = indices(5);
    // Frames 0 to 4 all divide to step 0 by the huge counter, so one member stays on show.
    for (int index : order) EXPECT_EQ(index, order[0]);
    EXPECT_GE(order[0], 0);
    sequence->setChangeCounter(1);
    // The count has to rise first: 2000000000 is a valid start only when it is at most the last
    // frame, count - 1. Both numbers still fit a 32-bit int.
    setProfileSequenceFrameCount(&scene, 2000000001);
    ASSERT_EQ(sequence->setStartFrame(2000000000), 0);
    sequence->setShowBeforeStart(1);
    setProfileSequenceFrame(&scene, 0);
    const int before = sequence->currentMemberIndex();
    EXPECT_TRUE(before >= 0 && before < 3);
}

TEST_F(ProfileSequence, RandomOrderGrowsWithTheFrameCount) {
    addMembers(2);
    sequence->setCycleOption(ProfileM::kRandomize);
    // Runs through the default 30 frames first, so that the random order has been in use before
    // the count is raised.
    indices(30);
    setProfileSequenceFrameCount(&scene, 500);
    std::vector<int> order = indices(500);
    for (int index : order) EXPECT_TRUE(index == 0 || index == 1);
}

TEST_F(ProfileSequence, DegenerateListsAndCountersEnd) {
    // Counts through the option codes as integers. With no members there is nothing to index, and
    // each must answer -1.
    for (int option = ProfileM::kPlayOnce; option <= ProfileM::kReverseLoop; ++option) {
        sequence->setCycleOption(option);
        EXPECT_EQ(indices(3), std::vector<int>(3, -1)) << option;
    }
    addMembers(1);
    sequence->setCycleOption(ProfileM::kPingPong);
    // With one member a there-and-back cycle of 2 * (n - 1) steps has length 0; the sequence must
    // still settle on member 0.
    EXPECT_EQ(indices(4), std::vector<int>(4, 0));
    sequence->setChangeCounter(0);
    EXPECT_EQ(sequence->changeCounter(), 1);
    sequence->setCycleOption(ProfileM::kRandomize);
    EXPECT_EQ(indices(4), std::vector<int>(4, 0));
    // An unknown option code shows no member, even though the list holds one.
    sequence->setCycleOption(42);
    EXPECT_EQ(indices(2), std::vector<int>(2, -1));
}

TEST_F(ProfileSequence, ClockBelongsToItsScene) {
    SceneX other("other");
    EXPECT_EQ(setProfileSequenceFrame(&scene, 100), 1);
    // The default count is 30, so a request for frame 100 ends at 29.
    EXPECT_EQ(scene.sequenceClock().frame, 29);
    EXPECT_EQ(other.sequenceClock().frame, 0);
    setProfileSequenceFrameCount(&other, 5);
    EXPECT_EQ(scene.sequenceClock().frameCount, 30);
    EXPECT_EQ(sequence->setStartFrame(30), -1);
    EXPECT_EQ(sequence->setStartFrame(-1), -1);
    // Shrinking the count pulls the current frame along, from 29 to the new last frame 9.
    setProfileSequenceFrameCount(&scene, 10);
    EXPECT_EQ(scene.sequenceClock().frame, 9);
}

TEST_F(ProfileSequence, StartFrameLineRaisesTheFrameCountUntilTotalFrames) {
    std::string text = "name \"s\"\nbegin ProfileM\n name \"m\"\n startFrame 40\nend ProfileM\n";
    std::unique_ptr<SceneX> read(readScene(text));
    ASSERT_TRUE(read);
    // Frame 40 needs the frames 0 to 40, hence 41. Reading raises the count here, whereas
    // setStartFrame refuses a frame outside it.
    EXPECT_EQ(read->sequenceClock().frameCount, 41);
    EXPECT_EQ(static_cast<ProfileM*>(read->findProfile("m"))->startFrame(), 40);
}

TEST_F(ProfileSequence, SwitchPortsFollowTheClock) {
    addMembers(2);
    setProfileSequenceFrame(&scene, 0);
    auto* flat = static_cast<ProfileGeometry*>(sequence->findPort("RenderFlattenedProfile")->evaluate());
    ASSERT_NE(flat, nullptr);
    EXPECT_DOUBLE_EQ(flat->loopBounds(0).xmin, 0);
    uint32_t serial = sequence->findPort("RenderFlattenedProfile")->serial();
    setProfileSequenceFrame(&scene, 1);
    // The serial must differ as soon as the clock moves, before anything is evaluated again;
    // otherwise a holder of the old serial would keep A's outline.
    EXPECT_NE(sequence->findPort("RenderFlattenedProfile")->serial(), serial);
    flat = sequence->flattenedProfile(kVariantRender);
    ASSERT_NE(flat, nullptr);
    EXPECT_DOUBLE_EQ(flat->loopBounds(0).xmin, 10);
    EXPECT_DOUBLE_EQ(sequence->bounds2D().xmax, 12);
    // A member that names nothing leaves the switches without a target.
    sequence->clearMembers();
    sequence->appendMemberName("missing");
    setProfileSequenceFrame(&scene, 0);
    EXPECT_EQ(sequence->findPort("PreviewBounds")->evaluate(), nullptr);
    EXPECT_EQ(sequence->inputProfile(), nullptr);
}

TEST_F(ProfileSequence, ADestroyedMemberLeavesTheSwitchesWithoutTarget) {
    addMembers(2);
    setProfileSequenceFrame(&scene, 0);
    OutputPort* port = sequence->findPort("PreviewBounds");
    ASSERT_NE(port->evaluate(), nullptr);
    // Deletes the member on show while the port pointer is held. The port belongs to the sequence,
    // so it stays usable and must answer null.
    delete scene.findProfile("A");
    EXPECT_EQ(port->evaluate(), nullptr);
    EXPECT_EQ(sequence->inputProfile(), nullptr);
    setProfileSequenceFrame(&scene, 1);
    EXPECT_NE(port->evaluate(), nullptr);
}

TEST_F(ProfileSequence, MarkingReachesTheMembers) {
    addMembers(2);
    // Clears earlier marks, so that those found below can only come from markUsed.
    scene.clearMarks();
    sequence->markUsed();
    EXPECT_TRUE(scene.findProfile("A")->isMarked());
    EXPECT_TRUE(scene.findProfile("B")->isMarked());
}

TEST_F(ProfileSequence, CopyIntoAnotherSceneCopiesTheMembers) {
    addMembers(2);
    sequence->setCycleOption(ProfileM::kReverseLoop);
    SceneX target("target");
    // Declared after the target scene and therefore destroyed before it.
    ProfileM copy(&target, sequence, 0);
    EXPECT_EQ(copy.cycleOption(), ProfileM::kReverseLoop);
    ASSERT_EQ(copy.memberCount(), 2);
    // Looks the member up by the name the copy holds, in the target scene, so a match proves that
    // the outline exists there and is not merely linked to the source.
    auto* member = static_cast<ProfileI*>(target.findProfile(copy.memberName(1)));
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->outline().equals(static_cast<ProfileI*>(scene.findProfile("B"))->outline()));
}

} // namespace

namespace {

// Sequences that hold each other, as a nine-line file gives them: the ring is refused with the reader's message.
TEST(ProfileSequenceRings, AFileWhoseSequencesHoldEachOtherIsRefused) {
    // Adjacent literals join, so this is two texts: a ring of two sequences and a ring of three.
    // The first block names a sequence that comes later, so the ring is closed only by a later
    // block.
    for (const char* text : {"begin ProfileM\n name \"A\"\n profileName \"B\"\nend ProfileM\n"
                             "begin ProfileM\n name \"B\"\n profileName \"A\"\nend ProfileM\n",
                             "begin ProfileM\n name \"A\"\n profileName \"B\"\nend ProfileM\n"
                             "begin ProfileM\n name \"B\"\n profileName \"C\"\nend ProfileM\n"
                             "begin ProfileM\n name \"C\"\n profileName \"A\"\nend ProfileM\n"}) {
        std::string message;
        std::unique_ptr<SceneX> scene(readScene(std::string("name \"s\"\n") + text, &message));
        EXPECT_EQ(scene, nullptr) << text;
        EXPECT_NE(message.find("profileName"), std::string::npos) << message;
    }
}

TEST(ProfileSequenceRings, EditsThatWouldCloseARingAreRefusedAndRenamesCannotCloseOne) {
    SceneX scene{"rings"};
    auto* a = new ProfileM(&scene, "A");
    auto* b = new ProfileM(&scene, "B");
    auto* c = new ProfileM(&scene, "C");
    auto* shape = new ProfileI(&scene, "shape");
    EXPECT_EQ(a->appendMember(b), 0);
    EXPECT_EQ(b->appendMember(c), 0);
    // A holds B and B holds C, so C holding A would close the ring; the check has to follow the
    // chain and not just the direct members.
    EXPECT_EQ(c->appendMember(a), -1);
    EXPECT_NE(std::string(lastErrorText()).find("<<C>> cannot hold <<A>>"), std::string::npos) << lastErrorText();
    EXPECT_EQ(c->memberCount(), 0);
    EXPECT_EQ(a->appendMember(a), -1);
    // A name that names nothing yet is taken; a rename that makes it close the ring shows nothing, and the next
    // relinking drops a link of the ring with a warning.
    EXPECT_EQ(c->appendMemberName("later"), 0);
    // The rename itself succeeds, and C's waiting name now finds A: later -> B -> C -> later.
    ASSERT_EQ(a->rename("later"), 0);
    EXPECT_EQ(c->currentMember(), nullptr);
    EXPECT_EQ(c->profileSerial(), 0);
    // Empties the error text, so that the warning found below must come from relinking.
    clearLastErrorText();
    scene.relinkAll();
    // Each of the three held one link; one is dropped and two remain. The sum is compared because
    // the test leaves open which sequence loses its link.
    EXPECT_EQ(a->memberCount() + b->memberCount() + c->memberCount(), 2);
    EXPECT_NE(std::string(lastErrorText()).find("no longer holds"), std::string::npos) << lastErrorText();
    EXPECT_EQ(c->appendMember(shape), 0);
}

} // namespace
