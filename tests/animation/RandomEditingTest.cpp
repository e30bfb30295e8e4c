// Two thousand random edits on a scene of twenty tracks: after every one, every track is still in shape.
#include "tests/animation/TimelineFixture.h"

#include <random>

namespace {

// Picks a contiguous run of the track's segments as the selection.
void selectRandomRun(AnimTrack* track, std::mt19937& random) {
    // An empty track has no index to draw, and a modulo by zero is undefined. Leaving here also
    // draws no number, so the rest of the random sequence depends on which tracks are empty.
    if (track->segmentCount() == 0) return;
    const int first = int(random() % track->segmentCount());
    // The run is one to three segments long and is cut at the track's end. With five segments and
    // first at 3, min(3, 2) is 2, so last is 3 or 4. As first is below the count, the divisor is
    // at least 1.
    const int last = first + int(random() % std::min(3, track->segmentCount() - first));
    for (int i = first; i <= last; ++i) track->segment(i)->setSelected(true);
}

} // namespace

TEST(RandomEditing, TwoThousandEditsKeepEveryTrackInShape) {
    TimelineScene t;
    t.buildTimeline(0, 300);
    t.manager.setFrameEnd(400);
    for (int i = 0; i < 20; ++i) {
        const std::string name = "Track " + std::to_string(i);
        // The first transition shrinks from row to row: row 0 has T10-29, row 19 has P0-28 and the
        // single frame T29-29, so short transitions are edited too.
        t.laidOut(name.c_str(), {{'P', 0, 9 + i}, {'T', 10 + i, 29}, {'P', 30, 59}, {'T', 60, 79}, {'P', 80, 99}});
    }
    // The fixed seed gives the same edits on every run, so the edit number in a failure message
    // can be reached again. Adding or removing a draw anywhere in the loop changes every edit
    // after it.
    std::mt19937 random(20261219);
    AlertScript alerts; // refusals and "cannot place" messages are answered and counted
    int changedShapes = 0;
    for (int edit = 0; edit < 2000; ++edit) {
        t.manager.clearTimelineSelection();
        const int row = int(random() % t.manager.trackCount());
        AnimTrack* track = t.manager.track(row);
        const int kind = int(random() % 10);
        // Frames run from 0 to 419, so some fall past the frame end of 400.
        const int frame = int(random() % 420);
        const std::string before = TimelineScene::layout(track);
        switch (kind) {
        case 0: t.manager.insertPose(row, frame, frame + int(random() % 40), -1, false); break;
        case 1:
            selectRandomRun(track, random);
            t.manager.deleteSelectedSegments(edit % 2 == 0);
            break;
        case 2:
            selectRandomRun(track, random);
            t.manager.flipSelectedSegments();
            break;
        case 3:
        case 4:
            // The index below is drawn modulo the segment count, so an empty track must be left
            // out.
            if (track->segmentCount() > 0) {
                VellTrackManager::EdgeDrag drag;
                drag.target.frame = frame;
                drag.target.fromPointer = random() % 2 == 0;
                drag.target.pointerLow = frame - 5;
                drag.target.pointerHigh = frame + 5;
                drag.attached = true;
                drag.push = random() % 2 == 0;
                drag.snap = random() % 2 == 0;
                t.manager.buildSnapFrames(frame, true, false, nullptr);
                AnimTrackSegment* segment = track->segment(int(random() % track->segmentCount()));
                if (kind == 3)
                    t.manager.moveSegmentStart(segment, drag);
                else
                    t.manager.moveSegmentEnd(segment, drag);
            }
            break;
        case 5:
            selectRandomRun(track, random);
            // The offset lies between -30 and 30. The segment handed over is the track's first,
            // whether or not the random run includes it.
            if (track->segmentCount() > 0) t.manager.moveSelectedRun(track->segment(0), int(random() % 61) - 30);
            break;
        case 6:
            // Only about one in ten of these edits scales, roughly 20 in the whole test, by one of
            // two factors that undo each other.
            if (random() % 10 == 0) t.manager.scaleSegmentFrames(random() % 2 ? 25.0 / 30.0 : 30.0 / 25.0);
            break;
        case 8:
            // The same row can be drawn more than once, and then its runs add up and may leave
            // unselected segments between them.
            for (int r = 0; r < 3; ++r)
                selectRandomRun(t.manager.track(int(random() % t.manager.trackCount())), random);
            t.manager.moveSelectedRunsTogether(int(random() % 61) - 30);
            break;
        case 9:
            selectRandomRun(track, random);
            if (track->segmentCount() > 0) {
                VellTrackManager::EdgeDrag drag;
                drag.target.frame = frame;
                drag.blockScaling = true;
                AnimTrackSegment* segment = track->segment(0);
                if (random() % 2)
                    t.manager.moveSegmentStart(segment, drag);
                else
                    t.manager.moveSegmentEnd(segment, drag);
            }
            break;
        // Only kind 7 arrives here. addTransition takes no arguments, so the row and the frame
        // have to be set before it.
        default:
            t.manager.selectTrackAt(row);
            t.manager.storeCurrentFrame(frame);
            t.rows->addTransition();
            break;
        }
        // Every track is checked, not just the drawn one, because scaling and joint moves reach
        // other rows.
        for (int i = 0; i < t.manager.trackCount(); ++i) {
            std::string fault;
            const bool valid = trackShapeIsValid(*t.manager.track(i), &fault);
            ASSERT_TRUE(valid) << "edit " << edit << " (kind " << kind << ") left track " << i << " with " << fault
                               << ": " << TimelineScene::layout(t.manager.track(i)) << " (the edited track was "
                               << before << ")";
        }
        // Counts the edits of kinds 0 to 2 as drawn, whatever their outcome. Three kinds in ten
        // make about 600 of 2000, which leaves room above the 500 asked for below.
        changedShapes += kind <= 2;
    }
    EXPECT_EQ(t.manager.trackCount(), 20);
    EXPECT_GT(changedShapes, 500);
}
