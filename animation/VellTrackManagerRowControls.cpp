// VellTrackManager: the operations the timeline's rows offer, by row. A row is its track and its segment
// controls are the track's segments, so these work with a timeline and without one alike.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"

AnimTrackSegment* VellTrackManager::segmentControl(AnimTrack* row, int index) const {
    return row ? row->segment(index) : nullptr;
}

int VellTrackManager::indexOfSegmentControl(AnimTrack* row, const AnimTrackSegment* segment) const {
    return row ? row->segments().indexOf(const_cast<AnimTrackSegment*>(segment)) : -1;
}

int VellTrackManager::firstSelectedSegment(AnimTrack* row) const {
    if (!row) return -1;
    for (int i = 0; i < row->segmentCount(); ++i)
        if (row->segment(i)->isSelected()) return i;
    return -1;
}

int VellTrackManager::lastSelectedSegment(AnimTrack* row) const {
    if (!row) return -1;
    for (int i = row->segmentCount() - 1; i >= 0; --i)
        if (row->segment(i)->isSelected()) return i;
    return -1;
}

namespace {

// A typed edge: the neighbours give way as they do when the edge is dragged against them, without snapping.
VellTrackManager::EdgeDrag typedEdge(int frame) {
    VellTrackManager::EdgeDrag edge;
    edge.target.frame = frame;
    edge.attached = true;
    edge.push = true;
    return edge;
}

} // namespace

int VellTrackManager::setSegmentStart(AnimTrack* row, int index, int frame) {
    AnimTrackSegment* segment = segmentControl(row, index);
    if (!segment) return -1;
    if (frame == segment->frameStart()) return 0;
    return moveSegmentStart(segment, typedEdge(frame));
}

int VellTrackManager::setSegmentEnd(AnimTrack* row, int index, int firstFrameAfter) {
    AnimTrackSegment* segment = segmentControl(row, index);
    if (!segment) return -1;
    // The frame given is the first after the segment: it is already there when the segment ends just before it.
    if (firstFrameAfter == segment->frameEnd() + 1) return 0;
    return moveSegmentEnd(segment, typedEdge(firstFrameAfter));
}

int VellTrackManager::refreshTrackControl(AnimTrack*) {
    if (!timeline_) return -1;
    // The timeline draws every row's labels from the segments' descriptions, so one refresh serves any row.
    timeline_->refresh();
    return 0;
}

int VellTrackManager::updateTimelineRanges(AnimTrack* row) {
    if (!timeline_ || (!row && !currentScene())) return 0;
    timeline_->setRowRanges(row, visibleFrameStart(), visibleFrameEnd(), frameStart(), frameEnd());
    return 0;
}

void VellTrackManager::moveTrackRow(int from, int to, bool after, bool recordUndo) {
    if (timeline_) timeline_->moveRow(from, to, after, recordUndo);
}

void VellTrackManager::refreshTimelineLayers() {
    if (timeline_) timeline_->rebuildRowLabels();
}

void VellTrackManager::preparePoseAt(AnimTrack* row, int frame) {
    if (!row || row->trackType() != AnimTrack::kObjectTrack) return;
    AnimTrackSegment* segment = row->segmentAtFrame(frame, false, nullptr, nullptr);
    // Each step moves past a transition to the frame after it; a list of n segments has at most n of them.
    for (int steps = 0; segment && segment->isTransition() && steps <= row->segmentCount(); ++steps)
        segment = row->segmentAtFrame(segment->frameStart() + segment->duration(), false, nullptr, nullptr);
    if (!segment || segment->isTransition()) return;
    segment->prepareAtTime(segment->frameStart(), true, false);
}

int VellTrackManager::clearSegmentRange(AnimTrack* row, int first, int last) {
    if (!row) return -1;
    preparePoseAt(row, first);
    for (int i = row->segmentCount() - 1; i >= 0; --i) {
        const AnimTrackSegment* segment = row->segment(i);
        if (segment->frameStart() >= first && segment->frameEnd() <= last) row->deleteSegment(i);
    }
    if (timeline_) timeline_->refresh();
    return 0;
}

bool VellTrackManager::removeObjectsFromTrackControl(const DynArray<SceneMember*>& objects, AnimTrack* row) {
    if (!row) return false;
    for (AnimTrackSegment* segment : row->segments()) segment->removeObjects(objects);
    row->removeAssociatedObjects(objects);
    return true;
}
