// VellTrackManager: a drag on the timeline from the press to the release, over one row or every row with a
// selection. The offsets are frames since the press, so a pointer that comes back undoes what it moved.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"

void VellTrackManager::commitSegmentLabels() {
    if (timeline_) timeline_->commitSegmentLabels();
}

int VellTrackManager::beginGroupDrag(AnimTrackSegment* clicked, int dragMode, bool severalRows) {
    groupDrag_ = GroupDrag{};
    commitSegmentLabels();
    AnimTrack* row = clicked ? clicked->owner() : nullptr;
    const int at = row ? row->segments().indexOf(clicked) : -1;
    if (at < 0) return 0;
    groupDrag_.clicked = clicked;
    groupDrag_.mode = dragMode;
    groupDrag_.severalRows = severalRows;
    groupDrag_.initialStart = clicked->frameStart();
    groupDrag_.initialEnd = clicked->frameEnd();
    // Whether the neighbours touched the segment is decided once, at the press.
    const AnimTrackSegment* before = row->segment(at - 1);
    const AnimTrackSegment* after = row->segment(at + 1);
    groupDrag_.attachedBefore = before && before->frameEnd() == clicked->frameStart() - 1;
    groupDrag_.attachedAfter = after && after->frameStart() == clicked->frameEnd() + 1;
    return 0;
}

int VellTrackManager::continueGroupDrag(int offsetSinceBegin) {
    GroupDrag& drag = groupDrag_;
    if (!drag.clicked) return 0;
    const int step = offsetSinceBegin - drag.moved;
    if (step == 0) return drag.moved;
    if (drag.severalRows || drag.mode == kDragRun) {
        drag.moved += shiftSelectedRunsTogether(step);
    } else {
        EdgeDrag edge;
        const bool startEdge = drag.mode == kDragStartEdge;
        edge.attached = startEdge ? drag.attachedBefore : drag.attachedAfter;
        // The end edge's target is the first frame after the segment.
        edge.target.frame = (startEdge ? drag.initialStart : drag.initialEnd + 1) + offsetSinceBegin;
        if (startEdge)
            moveSegmentStart(drag.clicked, edge);
        else
            moveSegmentEnd(drag.clicked, edge);
        drag.moved =
            startEdge ? drag.clicked->frameStart() - drag.initialStart : drag.clicked->frameEnd() - drag.initialEnd;
    }
    drag.changed = drag.changed || step != 0;
    return drag.moved;
}

int VellTrackManager::endGroupDrag() {
    const GroupDrag drag = groupDrag_;
    groupDrag_ = GroupDrag{};
    if (!drag.clicked || !drag.changed) return 0;
    // The rows from the first to the last holding a selected run, or the clicked segment's own row.
    int firstRow = -1, lastRow = -1;
    for (int r = 0; r < trackCount() && (drag.severalRows || drag.mode == kDragRun); ++r) {
        int first = 0, last = 0;
        if (!selectedRun(r, &first, &last)) continue;
        if (firstRow < 0) firstRow = r;
        lastRow = r;
    }
    if (firstRow < 0) firstRow = lastRow = indexOfTrack(drag.clicked->owner());
    for (int r = firstRow; r >= 0 && r <= lastRow; ++r) reevaluateTracks(r);
    setCurrentTime(-1.0, true);
    return 0;
}
