// Alt with the arrows in the set-up window and the 3D Preview: the application steps the selection to the segment
// before or after the current one on its row, each step one undo step of every track.
#include "tests/app/ObjectManagerFixture.h"
#include "tests/app/TrackSegmentsFixture.h"

#include "app/AppSetupActions.h"

namespace {

using tracksegments::laidOut;
using tracksegments::selectedOf;

class SegmentStepTest : public AnsweredObjectManagerTest {
protected:
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        // A row above the stepped one, so that the row is found from the selection and not taken as the first.
        other = laidOut(app.trackManager(), scene.get(), "Other", {{'P', 0, 9}, {'P', 20, 29}, {'T', 10, 19}});
        stepped = laidOut(app.trackManager(), scene.get(), "Stepped",
                          {{'P', 0, 9}, {'P', 20, 29}, {'P', 40, 49}, {'T', 10, 19}, {'T', 30, 39}});
        ASSERT_EQ(stepped->segmentCount(), 5);
        app.trackManager().clearTimelineSelection();
    }
    // Selects the segments, the first of them current.
    void selectSegments(std::initializer_list<int> indices) {
        bool first = true;
        for (int index : indices) {
            app.trackManager().selectSegmentControl(stepped->segment(index), true, !first);
            first = false;
        }
    }

    AnimTrack* other = nullptr;
    AnimTrack* stepped = nullptr;
};

TEST_F(SegmentStepTest, ArrowsStepToTheNeighbourExtendAndStopAtTheEnds) {
    struct Case {
        std::initializer_list<int> selected;
        bool next, extend;
        const char* after;
    } cases[] = {
        {{1}, true, false, "2*"},   {{2}, false, false, "1*"},   {{1}, true, true, "1*,2"},
        {{2}, false, true, "1,2*"}, {{1, 2}, true, false, "3*"}, {{1, 2}, false, false, "0*"},
        {{4}, true, false, "4*"},  // nothing follows the last segment
        {{0}, false, false, "0*"}, // nor comes before the first
        {{}, true, false, ""},     // no selected segment, no row to step on
    };
    for (const Case& c : cases) {
        app.trackManager().clearTimelineSelection();
        selectSegments(c.selected);
        const std::string from = selectedOf(stepped);
        app.setupActions().selectNeighbourSegment(c.next, c.extend);
        EXPECT_EQ(selectedOf(stepped), c.after)
            << "from " << from << (c.next ? " next" : " previous") << (c.extend ? " extended" : "");
        EXPECT_EQ(selectedOf(other), "") << "the other row is left alone";
    }
}

TEST_F(SegmentStepTest, EachStepIsOneUndoStepThatGivesTheSelectionBack) {
    selectSegments({0});
    const int before = undoSteps();
    app.setupActions().selectNeighbourSegment(true, false);
    app.setupActions().selectNeighbourSegment(true, false);
    ASSERT_EQ(selectedOf(stepped), "2*");
    EXPECT_EQ(undoSteps(), before + 2);
    app.setupActions().undo();
    EXPECT_EQ(selectedOf(stepped), "1*");
    app.setupActions().undo();
    EXPECT_EQ(selectedOf(stepped), "0*");
}

// Alt+Delete: the selected segments go, the gap closes, and one undo step brings them back.
TEST_F(SegmentStepTest, AltDeleteRemovesTheSelectedSegmentsAsOneUndoStep) {
    selectSegments({2});
    const int before = undoSteps();
    app.setupActions().deleteSelectedSegments();
    EXPECT_LT(stepped->segmentCount(), 5) << "the selected pose is gone";
    EXPECT_EQ(other->segmentCount(), 3) << "the other row keeps its segments";
    EXPECT_EQ(undoSteps(), before + 1);
    app.setupActions().undo();
    EXPECT_EQ(stepped->segmentCount(), 5);
}

// A lone transition is refused with the track manager's message, and nothing is deleted.
TEST_F(SegmentStepTest, AltDeleteOfALoneTransitionDeletesNothing) {
    answerWith(VK_RETURN);
    selectSegments({3});
    app.setupActions().deleteSelectedSegments();
    EXPECT_EQ(stepped->segmentCount(), 5);
    EXPECT_EQ(other->segmentCount(), 3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "\rBefore deleting, you must select more than just a transition in track: Stepped");
}

} // namespace
