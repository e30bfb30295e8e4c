#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovControl.h"

class AnimTrack;
class AnimTrackSegment;
class SceneMember;
class VellMultiTrackControl;
class VellTrackSegmentControl;

// One row of the animation timeline, showing one track as a strip with a segment control per segment, placed by
// frame. The track's segment list is the truth: the row makes its segment controls again whenever the list
// changed and otherwise only moves them. The segment controls are no windows: the row draws them over its strip
// and hands each the presses, moves, double-clicks and keys meant for it. Made with a track alone it is the row's
// model side: what it answers about its track.
class VellTrackControl : public ovControl {
public:
    static constexpr const char* kDisabledCameraText =
        "The camera track is disabled because the 'Use Comp Camera' feature is turned on.";

    explicit VellTrackControl(AnimTrack* track);
    // A row window of the track area.
    VellTrackControl(const ovRect& bounds, VellMultiTrackControl* area, AnimTrack* track);
    ~VellTrackControl() override;
    VellTrackControl(const VellTrackControl&) = delete;
    VellTrackControl& operator=(const VellTrackControl&) = delete;

    AnimTrack* track() const { return track_; }
    void detachTrack() { track_ = nullptr; }
    VellMultiTrackControl* area() const { return area_; }

    // ---- frames and pixels of a row width x height ----
    // The bar of the inclusive span [from, to]; empty at (1, 1) when a range is empty or the row too narrow.
    static ovRect frameSpanRect(int width, int height, int from, int to, int visibleStart, int visibleEnd,
                                int frameStart, int frameEnd);
    // The frame under x; the visible start when the range is empty or the row 4 pixels wide or less.
    static int frameAtX(int x, int width, int visibleStart, int visibleEnd);
    ovRect frameSpanRect(int from, int to) const;
    int frameAtX(int x) const;

    // ---- the segment controls ----
    int segmentCount() const { return segments_.count(); }
    VellTrackSegmentControl* segmentControl(int i) const;
    VellTrackSegmentControl* controlOfSegment(const void* segment) const;
    // The bar drawn at (x, y) of the row, the last drawn on top; none over the disabled camera row.
    VellTrackSegmentControl* segmentControlAt(int x, int y) const;
    // A bar asks to be drawn again, or tells that it is going.
    void redrawSegmentControl(const VellTrackSegmentControl& control);
    void segmentControlGone(const VellTrackSegmentControl* control, bool hadLabelEditor);
    void labelEditorMade() { ++labelEditors_; }
    // Makes the controls again when the track's list changed, then places each over its frames.
    void syncSegments();
    void layoutSegments();
    // Each bar placed for the ranges given, as a zoom or scroll moves them: only bars that move or appear are
    // drawn again.
    void layoutSegments(int visibleStart, int visibleEnd, int frameStart, int frameEnd);
    // Whether [a, b] can take a segment: inside the allowed window [c, d] (a negative bound is open) at once;
    // otherwise when it meets no segment (selected ones only with includeSelected; a copy being dragged by its
    // drag span), a span inside a transition that is not being moved counting as free with
    // insideTransitionsFree.
    bool isSpanFree(int a, int b, int c, int d, bool includeSelected, bool insideTransitionsFree) const;
    // ---- the row's edits of its segments; the track's list changes and the controls follow it ----
    // An exchange sort: positions i < j change places when segment j starts before i, both span the same frames,
    // or j starts inside [start i, end i).
    void sortSegmentControls();
    // Whether the selection may be flipped: nothing selected, or a first and a last selected segment that differ
    // and are of one kind.
    bool selectionIsFlippable() const;
    // The selected run in the opposite order, packed from its first start, then sorted.
    void flipSelectedSegments();
    // A selected transition left at either end of the row goes between the first two neighbouring poses, touching
    // both.
    void moveEndTransitionsInward();
    // Every segment whose frames meet [a, b] (a shared end frame meets) is deleted, last first.
    void deleteSegmentsInSpan(int a, int b);
    // Active: a segment or the track itself is selected.
    bool isActive() const;
    // Whether the row can be edited: neither locked nor the disabled camera row.
    bool isEditable() const;

    // ---- the model side ----
    // A row whose track was detached answers empty lists.
    // The objects the row's track animates at a time.
    void objectsAtTime(DynArray<SceneMember*>& out, double time);
    // The members the track's camera list names (null for names no member bears).
    void cameraMembers(DynArray<SceneMember*>& out);
    // Records on the row's track the parent under which the object is animated (none: the track's node), in
    // the segments in force at the timeline's time.
    void setObjectParent(SceneMember* object, SceneMember* parent, double time);

    const char* className() const override { return "VellTrackControl"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    void onFocusLost() override;
    void onIdle() override;

private:
    void clearSegments();
    // Whether the bars show: not over the hatched camera row that the composition's camera replaces.
    bool showsSegments() const;
    // The event in the coordinates of the bar.
    static ovEvent eventInBar(const ovEvent& event, const VellTrackSegmentControl& control);
    struct FrameRanges {
        int visibleStart, visibleEnd, frameStart, frameEnd;
    };
    enum class Redraw { EveryBar, MovedBars };
    // Places every bar; with the track's list given, stops at the first bar that is not its segment's at its place
    // and answers false.
    bool placeSegments(const FrameRanges& ranges, Redraw redraw, const DynArray<AnimTrackSegment*>* expected = nullptr);
    // Gives every segment of the track a bar, keeping the bars of segments still there: true when any changed.
    bool followTrackSegments();

    AnimTrack* track_; // not owned
    VellMultiTrackControl* area_ = nullptr;
    DynArray<VellTrackSegmentControl*> segments_{0, 10};
    // The bar the last press went to, which takes the moves and the release of its drag.
    VellTrackSegmentControl* pressed_ = nullptr;
    // How many of the bars have made their label editor, which follows its bar.
    int labelEditors_ = 0;
};
