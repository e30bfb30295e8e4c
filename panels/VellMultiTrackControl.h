#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "foundation/DynArray.h"
#include "animation/TimelineHost.h"
#include "toolkit/ovWindow.h"

class ovEditField;
class ovPictureButton;
class ovScrollbar;
class ovTimeline;
class ObjectScrap;
class TrackAreaHeader;
class VellTrackControl;
class VellLayerList;
class VellLayerListHost;
class VellTrackManager;

// The animation timeline's rows as the track manager sees them: the Add Pose and Add Transition commands of the
// timeline panel and the span of frames shown. Built as a window inside the Animation Timeline panel it also
// carries the time ruler, the time field, the zoom buttons and the two scroll bars, and passes their commands on
// to the panel; built with the manager alone it is the model side only (the program before a panel opens, the
// model's tests).
class VellMultiTrackControl : public ovWindow, public TimelineHost {
public:
    enum Control {
        kZoomIn = 10013,
        kZoomOut = 10014,
        kZoomFit = 10015,
        kRuler = 10016,
        kHorizontalBar = 10018,
        kVerticalBar = 10019,
        kLayerList = 10028,
        kTimeField = 10079,
    };
    // What the rows' model side asks of the panel: its Add Pose and Add Transition.
    static constexpr int kAddPoseCommand = 10049;
    static constexpr int kAddTransitionCommand = 10050;
    // The values of the Add Pose command the manager's requests become: one step of all tracks first, or none.
    static constexpr int kPoseWithUndo = 5;
    static constexpr int kPoseInsideEdit = 12345;
    static constexpr int kRulerHeight = 24;
    static constexpr int kGap = 5;
    static constexpr int kRowHeight = 20;
    static constexpr int kScrollBarSize = 16;
    static constexpr int kLabelWidth = 200;
    static constexpr int kRowsTop = kRulerHeight + kGap;
    static constexpr const char* kPasteMismatch =
        "The items in the scrap do not match the items selected, therefore some items were not pasted.";

    // What the rows ask of the program around them. Each may be left empty.
    struct Hooks {
        // The scene's selection follows the timeline's (the object manager's syncSelection).
        std::function<void(bool forced)> syncSelection;
        std::function<void()> deselectAllObjects;
        // The timeline panel and the Animation Controls show the new selection.
        std::function<void()> selectionChanged;
        // The time marker moves to the frame.
        std::function<void(int frame)> setTime;
        // The frame window takes the keys the track area does not.
        std::function<void(ovEvent& event)> frameKeyDown;
        // The program's clipboard, which keeps the copied segments.
        std::function<ObjectScrap*()> scrap;
        // Tells the user (the paste mismatch).
        std::function<void(const char* text)> message;
    };

    explicit VellMultiTrackControl(VellTrackManager& manager);
    // The track area of the timeline panel, with the given number of rows planned.
    VellMultiTrackControl(VellTrackManager& manager, const char* name, const ovRect& bounds, ovWindow* parent,
                          int rowCount);
    VellMultiTrackControl(const VellMultiTrackControl&) = delete;
    VellMultiTrackControl& operator=(const VellMultiTrackControl&) = delete;
    // The manager gets back the timeline it had before this one attached.
    ~VellMultiTrackControl() override;

    // A pose of one second at the current frame on the first selected row (the last row when none is selected),
    // up to the next segment; "You cannot place a pose here." where a pose already holds the frame. Inside the
    // timeline panel the panel's own Add Pose runs instead.
    void addPose(PoseUndo undo) override;
    // A transition between the pose ending before the current frame and the pose starting at or after it.
    void addTransition() override;
    // The segment's label editor opens as its double-click opens it (the Edit menu's label command).
    int editSegmentLabel(AnimTrackSegment* segment) override;
    // Every label editor that is open stores its text into its segment and closes, as a drag begins.
    void commitSegmentLabels() override;
    int visibleFrameStart() const override;
    int visibleFrameEnd() const override;
    void setVisibleFrames(int first, int last) {
        visibleStart_ = first;
        visibleEnd_ = last;
    }
    void stopPlayback() override;
    // The timeline panel stops its playback when the track manager asks.
    void setStopPlayback(std::function<void()> stop) { stopPlayback_ = std::move(stop); }
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // What the layer list of track names asks of the program (its selection, undo steps, refreshes); without one
    // the list only shows the names.
    void setListHost(std::unique_ptr<VellLayerListHost> host);
    VellTrackManager& manager() const { return manager_; }
    // The row of the scene's track i, null past the end or in the model-only form.
    VellTrackControl* trackControl(int index) const;
    int rowCount() const { return rows_.count(); }
    // Makes the rows again when the scene's tracks changed, then places them and their segments.
    void syncRows();
    void redrawRows();
    // One undo step of every track, as the timeline's other edits record.
    void recordTracksUndo();
    void redrawSelectedSegments();
    // Edit Copy and Cut: the selected segments into the clipboard; false with none selected.
    bool copySegments();
    // Edit Paste: each scrap segment's settings onto the selected segment in its place, one undo step; false when
    // nothing pasted.
    bool pasteSegments();
    // What the rows ask of the program, passed on to the hooks.
    void selectionChanged();
    void deselectAllObjects();
    void setTime(int frame);
    // A row's double-click: the timeline panel adds a pose at the marker.
    void addPoseFromRow();
    // How often the rows were asked to draw again.
    int refreshCount() const { return refreshes_; }
    // The rows drew again after an edit or a selection change: the panels that show the current segment follow.
    void refresh() override;
    void setRowsRefreshed(std::function<void()> told) { rowsRefreshed_ = std::move(told); }

    // ---- the window parts (null in the model-only form) ----
    ovTimeline* ruler() const { return ruler_; }
    ovEditField* timeField() const { return timeField_; }
    ovScrollbar* horizontalBar() const { return horizontalBar_; }
    ovScrollbar* verticalBar() const { return verticalBar_; }
    // The column headings over the track names and the line under the ruler.
    TrackAreaHeader* header() const { return header_.get(); }
    // The track names beside the rows: one top-level row per track, scrolled with the rows.
    VellLayerList* layerList() const { return layerList_; }
    static int visibleRowCount(int height) { return (height - 27) / kRowHeight; }
    int firstVisibleRow() const;
    int rowScrollRange() const;
    void layout(bool rebuildLabels);
    // The first shown row, held to the rows there are.
    void layoutRows(int firstRow, bool rebuildLabels);
    void refreshScrollRanges();
    // The layer list again from the tracks: each track named after its node ("Cube_AnimTrack" shows "Cube"), an
    // object track without a node given a null of its name, its objects below it.
    void rebuildRowLabels() override;
    // Every row's bars (or the one row's) placed for the ranges given, as the track manager's
    // updateTimelineRanges hands them on.
    void setRowRanges(AnimTrack* row, int visibleStart, int visibleEnd, int frameStart, int frameEnd) override;
    // The scene's track at from and its row go before the track at to (after it with after), then the rows and
    // names are placed again; one undo step of every track first with recordUndo.
    void moveRow(int from, int to, bool after, bool recordUndo) override;
    // The names' rows go before the scene they name does; the next refresh builds them again.
    void removeAllLabels();
    // With Shift held while the ruler is dragged, the dragged marker (the ruler's target: time, work start or work
    // end) is pulled to the nearest snap frame within a fiftieth of the visible span.
    void snapRulerDrag(int target);

    const char* className() const override { return "VellMultiTrackControl"; }
    bool onCommand(ovEvent& event) override;
    // The strip under and beside the ruler in the toolkit's preset colour 1, the rest in the darker background.
    bool onPaint(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onWheel(float dx, float dy) override;
    bool onKeyDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    // The Edit menu's Cut, Copy and Paste reach the selected segments while the track area has the focus.
    bool handlesEditCommands() override { return true; }
    bool canCopy() override;
    bool canPaste() override;
    bool cut() override;
    bool copy() override { return copySegments(); }
    bool paste(void*, bool) override { return pasteSegments(); }

private:
    int chosenRow() const;
    int clientHeight() const;
    // What the layer list shows, to tell when it must be built again: per track its name, node and objects.
    std::string labelsKey();
    void onLayerListCommand(int value);

    VellTrackManager& manager_;
    Hooks hooks_;
    DynArray<VellTrackControl*> rows_{0, 10};
    bool syncing_ = false;
    // While the names' dropped order is being given to the tracks, the names are not built again.
    bool applyingListOrder_ = false;
    TimelineHost* previous_ = nullptr;
    std::function<void()> stopPlayback_;
    std::function<void()> rowsRefreshed_;
    int visibleStart_ = 0;
    int visibleEnd_ = 300;
    int refreshes_ = 0;
    ovEditField* timeField_ = nullptr;
    ovTimeline* ruler_ = nullptr;
    ovScrollbar* horizontalBar_ = nullptr;
    ovScrollbar* verticalBar_ = nullptr;
    ovPictureButton* zoomButtons_[3] = {};
    std::unique_ptr<TrackAreaHeader> header_;
    VellLayerList* layerList_ = nullptr;
    std::unique_ptr<VellLayerListHost> listHost_;
    std::string shownLabels_;
};
