#pragma once

class AnimTrack;
class AnimTrackSegment;

// What the track manager asks of the animation timeline while one is built: the timeline panel's own commands,
// whose placement rules belong to the panel, and the span of frames it shows. The timeline's rows are the scene's
// tracks in their order and its segment controls are their segments, so the selection lives in the model's
// flags; the timeline only draws them.
class TimelineHost {
public:
    virtual ~TimelineHost() = default;

    // How the Add Pose command records undo: not at all, or one step of all tracks first.
    enum class PoseUndo { None = 1, AllTracks = 5 };
    // The panel's Add Pose command on the selected row at the current frame.
    virtual void addPose(PoseUndo undo) = 0;
    // The panel's Add Transition command on the selected row at the current frame.
    virtual void addTransition() = 0;
    // The first and last frames the timeline shows.
    virtual int visibleFrameStart() const = 0;
    virtual int visibleFrameEnd() const = 0;
    virtual void stopPlayback() {}
    // The segment's label editor opens as a double-click opens it; the double-click's result.
    virtual int editSegmentLabel(AnimTrackSegment*) { return 0; }
    // Every segment label being edited is stored into its segment's description and the editor closes.
    virtual void commitSegmentLabels() {}
    // The rows are drawn again after an edit.
    virtual void refresh() {}
    // The row's bars (every row's with none) placed for the visible and whole frame ranges given.
    virtual void setRowRanges(AnimTrack* /*row*/, int /*visibleStart*/, int /*visibleEnd*/, int /*frameStart*/,
                              int /*frameEnd*/) {}
    // The scene's track at from and its row go before the track at to, or after it with after; a move onto its
    // own place does nothing. With recordUndo, one undo step of every track first.
    virtual void moveRow(int /*from*/, int /*to*/, bool /*after*/, bool /*recordUndo*/) {}
    // The track names beside the rows are built again from the tracks.
    virtual void rebuildRowLabels() {}
};
