// VellTrackManager: where dragged segment edges and runs end up, in frames, how their neighbours give way, the
// snapping of frames to nearby boundaries and the rescaling of every segment for a new frame rate. The timeline
// turns pixels into frames before it asks.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/TrackShape.h"
#include "animation/VellTrackManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Snapping catches frames within a fiftieth of the visible span.
constexpr int kSnapDivisor = 50;

// The lower bound for a dragged start or a run moving left. Without clamping it is frame 0, so a
// bound holds either way.
int lowestStart(const VellTrackManager& manager) {
    return manager.clampTime() ? manager.frameStart() : 0;
}

} // namespace

// Integer division, so a visible span under 50 frames gives 0 and switches snapping off:
// buildSnapFrames then leaves its list empty. With 240 frames visible the result is 4, and
// snapFrame catches boundaries up to 3 frames away.
int VellTrackManager::snapTolerance() const {
    if (!timeline_) return 0;
    return (timeline_->visibleFrameEnd() - timeline_->visibleFrameStart()) / kSnapDivisor;
}

// Frames that don't come from the pointer pass through unchanged. For pointer frames, a current
// time between pointerLow and pointerHigh wins over every snap boundary, even with snapping off,
// and offset is added in that case alone.
int VellTrackManager::dragFrame(const DragTarget& target, bool snap, int offset) {
    if (!target.fromPointer) return target.frame;
    const int marker = static_cast<int>(std::trunc(currentFrame()));
    if (target.pointerLow <= marker && marker <= target.pointerHigh) return marker + offset;
    return snap ? snapFrame(target.frame) : target.frame;
}

// The segment's last frame stays fixed while its start moves, so its length changes. Returns -1
// when the segment is null or not on a row, and otherwise 0 even if the bounds allowed no
// movement.
int VellTrackManager::moveSegmentStart(AnimTrackSegment* segment, const EdgeDrag& drag) {
    AnimTrack* row = segment ? segment->owner() : nullptr;
    const int at = row ? row->segments().indexOf(segment) : -1;
    if (at < 0) return -1;
    if (drag.blockScaling) return scaleSelectedRun(*row, true, dragFrame(drag.target, drag.snap, 0));
    int h = dragFrame(drag.target, drag.snap, 0);
    // Targets that continueGroupDrag sets are not from the pointer, so they skip this bound.
    if (drag.target.fromPointer) h = std::max(h, lowestStart(*this));
    // From the pointer a transition may lose every frame; a pose keeps one. The bound comes last, so a segment
    // standing before the animation's start never gets a negative length.
    h = std::min(h, segment->frameEnd() + (drag.target.fromPointer && segment->isTransition() ? 1 : 0));
    // The neighbour lookups here and below rely on segment() giving null for an index outside the
    // row, such as -1 for the first segment.
    if (AnimTrackSegment* before = row->segment(at - 1)) {
        const bool touching = before->frameEnd() == segment->frameStart() - 1;
        // An attached neighbour that touches follows the edge both ways, growing or shrinking.
        // With push alone it is only shortened, once the edge reaches it.
        if ((drag.attached && touching) || (drag.push && before->frameEnd() >= h)) {
            // The neighbour keeps its start and at least one frame, or none if it is a transition.
            // With a neighbour on 10-19 and this segment on 20-29, a drag to 15 leaves the
            // neighbour 5 frames, 10-14, and gives this segment 15-29.
            h = std::max(h, before->frameStart() + (before->isTransition() ? 0 : 1));
            before->setDuration(h - before->frameStart());
            before->setModified(true);
        } else {
            h = std::max(h, before->frameEnd() + 1);
        }
    }
    segment->setFrames(h, segment->frameEnd() - h + 1);
    segment->setModified(true);
    if (timeline_) timeline_->refresh();
    return 0;
}

// Mirrors moveSegmentStart with the start fixed. The target is the first frame after the segment,
// so one is subtracted to get t, its new last frame.
int VellTrackManager::moveSegmentEnd(AnimTrackSegment* segment, const EdgeDrag& drag) {
    AnimTrack* row = segment ? segment->owner() : nullptr;
    const int at = row ? row->segments().indexOf(segment) : -1;
    if (at < 0) return -1;
    if (drag.blockScaling) return scaleSelectedRun(*row, false, dragFrame(drag.target, drag.snap, 0) - 1);
    int t = dragFrame(drag.target, drag.snap, 0) - 1;
    if (drag.target.fromPointer) {
        const int marker = static_cast<int>(std::trunc(currentFrame()));
        if (drag.target.pointerLow <= marker && marker <= drag.target.pointerHigh) t = marker - 1;
    }
    // frameEnd() counts as one past the last usable frame, hence the subtraction. Unlike the lower
    // bound in moveSegmentStart, this one also applies to targets that are not from the pointer.
    if (clampTime_) t = std::min(t, frameEnd() - 1);
    // The lower bound comes after the clamp, so a segment past the animation's end never gets a negative length.
    t = std::max(t, segment->frameStart() - (segment->isTransition() ? 1 : 0));
    if (AnimTrackSegment* after = row->segment(at + 1)) {
        const bool touching = after->frameStart() == segment->frameEnd() + 1;
        if ((drag.attached && touching) || (drag.push && after->frameStart() <= t)) {
            // The follower's end stays put, so t must stop early enough to leave a pose one frame.
            // With this segment on 10-19 and the follower on 20-29, t = 24 turns the follower into
            // 25-29, 5 frames.
            t = std::min(t, after->frameEnd() - (after->isTransition() ? 0 : 1));
            const int afterEnd = after->frameEnd();
            after->setFrames(t + 1, afterEnd - t);
            after->setModified(true);
        } else {
            t = std::min(t, after->frameStart() - 1);
        }
    }
    segment->setDuration(t - segment->frameStart() + 1);
    segment->setModified(true);
    if (timeline_) timeline_->refresh();
    return 0;
}

// Stretches or squeezes the row's selected run against its opposite edge, which stays fixed. The
// frame is inclusive: the run's new first frame for the start edge, its new last frame otherwise.
// Returns -1 without a selected run or when the result is rejected and rolled back.
int VellTrackManager::scaleSelectedRun(AnimTrack& row, bool startEdge, int frame) {
    int first = 0, last = 0;
    if (!selectedRun(indexOfTrack(&row), &first, &last)) return -1;
    // Start and duration of every segment in the row, in pairs, so that the whole row can be put
    // back if the result is not valid.
    DynArray<int> spans;
    for (AnimTrackSegment* segment : row.segments()) {
        spans.append(segment->frameStart());
        spans.append(segment->duration());
    }
    const int count = last - first + 1;
    const int a = row.segment(first)->frameStart(), b = row.segment(last)->frameEnd();
    AnimTrackSegment* before = row.segment(first - 1);
    AnimTrackSegment* after = row.segment(last + 1);
    DynArray<int> starts, ends;
    DynArray<uint8_t> touching;
    // Positions and contacts are recorded before anything moves, because the loops below overwrite
    // the frames that the scaling is computed from.
    for (int i = first; i <= last; ++i) {
        starts.append(row.segment(i)->frameStart());
        ends.append(row.segment(i)->frameEnd());
        touching.append(i > first && row.segment(i)->frameStart() == row.segment(i - 1)->frameEnd() + 1);
    }
    const bool beforeTouching = before && before->frameEnd() == a - 1;
    const bool afterTouching = after && after->frameStart() == b + 1;
    const double span = b - a + 1;
    if (startEdge) {
        const int lowest = before ? before->frameStart() + 1 : lowestStart(*this);
        // The start stops where the run would still have one frame more than it has segments. The
        // lower bound is applied last and leaves the segment before the run at least one frame.
        const int s = std::max(std::min(frame, b - count), lowest);
        // Positions are scaled by their distance from the fixed last frame b. A run of 10-14 and
        // 15-19 with its start dragged to 0 gives k = 20 / 10 = 2, so the segments become 0-9 and
        // 10-19.
        const double k = (b - s + 1) / span;
        int previousEnd = s - 1;
        for (int i = 0; i < count; ++i) {
            // A segment that touched its predecessor starts right after the predecessor's new end,
            // so rounding cannot open a gap between them. Only segments with a gap before them
            // have their start scaled.
            const int start = i == 0 ? s : touching[i] ? previousEnd + 1 : static_cast<int>(b - (b - starts[i]) * k);
            const int end = std::max(start, static_cast<int>(b - k * (b - ends[i])));
            row.segment(first + i)->setFrames(start, end - start + 1);
            previousEnd = end;
        }
        // A segment that touched the run stretches or shrinks to stay in contact. One with a gap
        // before the run is shortened only when the run reaches it.
        if (before)
            before->setDuration((beforeTouching ? s - 1 : std::min(before->frameEnd(), s - 1)) - before->frameStart() +
                                1);
    } else {
        // Leaves the segment after the run at least one frame. The minimum of one frame per run
        // segment is applied after this bound and wins over it.
        const int highest = after ? after->frameEnd() - 1 : clampTime_ ? frameEnd() - 1 : 1000000;
        const int e = std::max(std::min(frame, highest), a + count - 1);
        const double k = (e - a + 1) / span;
        int previousEnd = a - 1;
        for (int i = 0; i < count; ++i) {
            const int start = i == 0 ? a : touching[i] ? previousEnd + 1 : static_cast<int>(a + (starts[i] - a) * k);
            // The last segment takes e directly because scaling its inclusive end would fall
            // short. Stretching 10-14 and 15-19 to end on 29 gives k = 2: the first ends on 10 + 2
            // * 4 = 18, but the second would end on 10 + 2 * 9 = 28 instead of 29.
            const int end =
                i == count - 1 ? std::max(start, e) : std::max(start, static_cast<int>(a + k * (ends[i] - a)));
            row.segment(first + i)->setFrames(start, end - start + 1);
            previousEnd = end;
        }
        if (after) {
            const int afterEnd = after->frameEnd();
            // The follower's last frame is kept. It moves with the run's end if it touched it, and
            // otherwise gives way only when overrun.
            const int start = afterTouching ? e + 1 : std::max(after->frameStart(), e + 1);
            after->setFrames(start, afterEnd - start + 1);
        }
    }
    for (int i = first - 1; i <= last + 1; ++i)
        if (AnimTrackSegment* segment = row.segment(i)) segment->setModified(true);
    // For example, 10-17, 18 and 19 squeezed to end on 12 give k = 0.3 and land on 10-12, 13 and
    // 14, two frames past e. The restore matches spans by index, so the row must not gain, lose or
    // reorder segments before this point.
    if (!trackShapeIsValid(row)) {
        // Segments that keep their one frame overran the run's new end: the row stays as it was.
        for (int i = 0; i < row.segmentCount(); ++i) row.segment(i)->setFrames(spans[2 * i], spans[2 * i + 1]);
        return -1;
    }
    if (timeline_) timeline_->refresh();
    return 0;
}

// Cuts a wanted offset down to what one row permits, without moving anything. The result never has
// the opposite sign to the request, and 0 means the run is blocked.
int VellTrackManager::allowedRunOffset(AnimTrack& row, int first, int last, int offset) const {
    AnimTrackSegment* head = row.segment(first);
    AnimTrackSegment* tail = row.segment(last);
    // The run stays clear of its neighbours; a touching transition beside it gives way down to no frames. A run
    // already past its bound (after a rescale) stays where it is rather than jumping the other way.
    if (offset < 0) {
        int lowest = lowestStart(*this);
        if (AnimTrackSegment* before = row.segment(first - 1)) {
            const bool gives = before->isTransition() && before->frameEnd() == head->frameStart() - 1;
            lowest = gives ? before->frameStart() : before->frameEnd() + 1;
        }
        return std::max(offset, std::min(0, lowest - head->frameStart()));
    }
    int highest = clampTime_ ? frameEnd() - 1 : INT_MAX;
    if (AnimTrackSegment* after = row.segment(last + 1)) {
        // A run on 20-29 followed by a touching transition on 30-34 may move 5 frames right, using
        // the transition up. If a gap separates them, the run stops just before the transition
        // instead.
        const bool gives = after->isTransition() && after->frameStart() == tail->frameEnd() + 1;
        highest = std::min(highest, gives ? after->frameEnd() : after->frameStart() - 1);
    }
    return std::min(offset, std::max(0, highest - tail->frameEnd()));
}

// Applies the offset without checking it, so callers must first limit it with allowedRunOffset.
void VellTrackManager::shiftRun(AnimTrack& row, int first, int last, int offset) {
    AnimTrackSegment* head = row.segment(first);
    AnimTrackSegment* tail = row.segment(last);
    AnimTrackSegment* before = row.segment(first - 1);
    AnimTrackSegment* after = row.segment(last + 1);
    // Contact has to be tested before the run moves, since the comparison would fail afterwards.
    const bool beforeTouching = before && before->frameEnd() == head->frameStart() - 1;
    const bool afterTouching = after && after->frameStart() == tail->frameEnd() + 1;
    for (int i = first; i <= last; ++i) {
        AnimTrackSegment* moved = row.segment(i);
        moved->setFrames(moved->frameStart() + offset, moved->duration());
        moved->setModified(true);
    }
    if (beforeTouching && before->isTransition())
        before->setDuration(std::max(0, head->frameStart() - before->frameStart()));
    // The transition keeps its far end and loses or gains frames at the run's side. If the run's
    // end goes from 29 to 32, a transition on 30-34 becomes 33-34.
    if (afterTouching && after->isTransition()) {
        const int afterEnd = after->frameEnd();
        after->setFrames(tail->frameEnd() + 1, std::max(0, afterEnd - tail->frameEnd()));
    }
    // A transition at an end of the run stays fastened to the pose outside it.
    if (head->isTransition() && before) head->setFrames(before->frameEnd() + 1, head->frameEnd() - before->frameEnd());
    if (tail->isTransition() && after) tail->setDuration(after->frameStart() - tail->frameStart());
}

// Moves the whole selected run of the segment's row, whether or not the segment belongs to it. A
// zero offset gives -1, but a run held back by its neighbours gives 0.
int VellTrackManager::moveSelectedRun(AnimTrackSegment* segment, int offset) {
    AnimTrack* row = segment ? segment->owner() : nullptr;
    const int rowIndex = row ? indexOfTrack(row) : -1;
    int first = 0, last = 0;
    if (rowIndex < 0 || !selectedRun(rowIndex, &first, &last) || offset == 0) return -1;
    offset = allowedRunOffset(*row, first, last, offset);
    if (offset != 0) shiftRun(*row, first, last, offset);
    if (timeline_) timeline_->refresh();
    return 0;
}

// Performs a complete drag in one call, so the rows are reevaluated by endGroupDrag just as after
// a pointer drag. Any selected segment can serve as the clicked one, because a run drag moves by
// selection. Returns the frames actually moved.
int VellTrackManager::moveSelectedRunsTogether(int offset) {
    if (offset == 0) return 0;
    AnimTrackSegment* clicked = nullptr;
    for (int r = 0; r < trackCount() && !clicked; ++r) {
        int first = 0, last = 0;
        if (selectedRun(r, &first, &last)) clicked = track(r)->segment(first);
    }
    if (!clicked) return 0;
    beginGroupDrag(clicked, kDragRun, true);
    const int moved = continueGroupDrag(offset);
    endGroupDrag();
    return moved;
}

// Measures every row before moving one, so the runs keep their alignment. If +10 is asked and the
// rows allow 10, 4 and 7, all move by 4. continueGroupDrag adds the returned value to its total,
// so it must be the distance really moved.
int VellTrackManager::shiftSelectedRunsTogether(int offset) {
    if (offset == 0) return 0;
    // The common offset is the least any row allows.
    int common = offset;
    int firstRow = -1, lastRow = -1;
    for (int r = 0; r < trackCount(); ++r) {
        int first = 0, last = 0;
        if (!selectedRun(r, &first, &last)) continue;
        const int allowed = allowedRunOffset(*track(r), first, last, offset);
        common = offset < 0 ? std::max(common, allowed) : std::min(common, allowed);
        if (firstRow < 0) firstRow = r;
        lastRow = r;
    }
    if (firstRow < 0 || common == 0) return 0;
    for (int r = firstRow; r <= lastRow; ++r) {
        int first = 0, last = 0;
        if (selectedRun(r, &first, &last)) shiftRun(*track(r), first, last, common);
    }
    if (timeline_) timeline_->refresh();
    return common;
}

// The segment first gets back the span it had when the drag began, so insertSegment starts from
// that state and receives the dragged range separately. Both ends of a range are inclusive.
int VellTrackManager::reinsertDraggedSegment(AnimTrackSegment* segment, const DraggedRange& range, bool keepLabel) {
    AnimTrack* row = segment ? segment->owner() : nullptr;
    const int rowIndex = row ? indexOfTrack(row) : -1;
    if (rowIndex < 0) return -1;
    segment->setFrames(range.initialStart, range.initialEnd - range.initialStart + 1);
    return insertSegment(rowIndex, segment->isTransition(), range.endedStart, range.endedEnd, segment, false, keepLabel,
                         nullptr);
}

// Compares pointers only. Callers use -1 to recognise a track that the manager does not hold.
int VellTrackManager::indexOfTrack(const AnimTrack* wanted) const {
    for (int i = 0; i < trackCount(); ++i)
        if (track(i) == wanted) return i;
    return -1;
}

// Rebuilds the list that snapFrame searches, so it has to run again whenever boundaries or the
// selection change. A zero tolerance leaves the list empty.
int VellTrackManager::buildSnapFrames(int extraFrame, bool addExtra, bool skipSelected,
                                      const AnimTrackSegment* excluded) {
    snapFrames_.setCount(0);
    if (snapTolerance() == 0) return 0;
    // Drops a frame only if it equals the one just added. Other duplicates may remain and do not
    // affect which frame snapFrame finds.
    auto add = [this](int frame) {
        if (snapFrames_.count() == 0 || snapFrames_[snapFrames_.count() - 1] != frame) snapFrames_.append(frame);
    };
    if (addExtra) add(extraFrame);
    add(frameStart());
    add(frameEnd());
    for (int r = 0; r < trackCount(); ++r) {
        AnimTrack* row = track(r);
        for (int i = 0; i < row->segmentCount(); ++i) {
            AnimTrackSegment* segment = row->segment(i);
            if (segment == excluded) continue;
            // Where segments touch, the start after a selected segment is also that segment's end.
            // It is left out so that a moving run does not snap to its own old edge.
            const bool previousSelected = i > 0 && row->segment(i - 1)->isSelected();
            if (!(skipSelected && (segment->isSelected() || previousSelected))) add(segment->frameStart());
            // Only the row's last segment adds its end boundary; further in, the start of a
            // touching successor already marks it.
            if (i == row->segmentCount() - 1 && !(skipSelected && segment->isSelected())) add(segment->frameEnd() + 1);
        }
    }
    return 0;
}

// A candidate must be strictly nearer than the tolerance, and on a tie the earlier one in the list
// wins. With tolerance 4 and candidates 100 and 106, frame 103 snaps to 100, while frame 110 stays
// as it is.
int VellTrackManager::snapFrame(int frame) {
    const int tolerance = snapTolerance();
    int best = frame, bestDistance = tolerance;
    for (int candidate : snapFrames_) {
        const int distance = std::abs(candidate - frame);
        if (distance == 0) return candidate;
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

int VellTrackManager::scaleSegmentFrames(double factor) {
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0) || !std::isfinite(factor)) return 0;
    auto scaled = [factor](int frame) {
        const double value = std::trunc(factor * frame + 0.5);
        // The clamp comes before the cast because converting a double outside the range of int is
        // undefined. A quarter of the range leaves room for the additions below.
        return static_cast<int>(std::clamp(value, double(INT_MIN / 4), double(INT_MAX / 4)));
    };
    for (int r = 0; r < trackCount(); ++r) {
        AnimTrack* row = track(r);
        // Edges are rounded once: a segment ends where the next begins, so touching segments stay touching, and
        // a segment pushed by a pose that keeps its one frame starts after it.
        int previousEnd = INT_MIN;
        for (AnimTrackSegment* segment : row->segments()) {
            int start = scaled(segment->frameStart());
            // Scales the first frame after the segment rather than its last one, so it rounds
            // exactly like the next start. At factor 0.5, segments 0-4 and 5-9 share the boundary
            // 5, which becomes 3, and give 0-2 and 3-4.
            int boundary = scaled(segment->frameEnd() + 1);
            if (previousEnd != INT_MIN && start <= previousEnd) {
                // The boundary shifts with the start, so a pushed segment keeps its scaled length.
                // At factor 0.25, one-frame poses on 0 and 1 both scale to start 0; the second
                // moves to 1 and its boundary from 1 to 2.
                boundary += previousEnd + 1 - start;
                start = previousEnd + 1;
            }
            boundary = std::max(boundary, start + (segment->isTransition() ? 0 : 1));
            segment->setFrames(start, boundary - start);
            // A transition scaled to no frames leaves previousEnd one before its start, so the
            // next segment may begin on that same frame.
            previousEnd = boundary - 1;
        }
    }
    // Every transition is arranged again over its new span, once.
    reevaluateTracks();
    return 0;
}
