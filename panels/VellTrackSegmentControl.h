#pragma once

#include "toolkit/ovRect.h"

class AnimTrackSegment;
class ovDevice;
class ovEditField;
class ovEvent;
class VellTrackControl;

// One segment of a timeline row, pose or transition, drawn as a bevelled bar over its frames with its label. It
// classifies a press into an edge or a whole-segment drag and hands the frames under the pointer to the track
// manager, which does the arithmetic; an Alt drag of the middle drags a copy that lands where it is let go. A
// double-click opens the inline label editor.
// A bar is no window: it keeps its rectangle in the row, which draws it and passes it the presses, moves and keys
// over it in the bar's own coordinates, and holds the pointer for it during a drag; the label editor is a window
// of the row laid over the bar. A zoom places thousands of bars, so what it reads of one sits together.
class VellTrackSegmentControl {
public:
    static constexpr int kLabelEditor = 10101;
    static constexpr int kResizeCursor = 217;
    // What a press takes hold of.
    enum Zone { kNoZone = 0, kStartEdge = 1, kEndEdge = 2, kWhole = 3 };
    // The bar's colours, 8-bit RGB.
    struct Colours {
        unsigned fill, highlight, shadow;
    };

    VellTrackSegmentControl(const ovRect& bounds, VellTrackControl* row, AnimTrackSegment* segment);
    ~VellTrackSegmentControl();
    VellTrackSegmentControl(const VellTrackSegmentControl&) = delete;
    VellTrackSegmentControl& operator=(const VellTrackSegmentControl&) = delete;

    AnimTrackSegment* segment() const { return segment_; }
    // The bar's rectangle in its row; the client rectangle is the same at the origin.
    void getBounds(ovRect& rect) const { rect = bounds_; }
    void setBounds(const ovRect& rect) { bounds_ = rect; }
    void getClientRect(ovRect& rect) const { rect = ovRect(0, 0, bounds_.width(), bounds_.height()); }
    bool isHidden() const { return hidden_; }
    void show() { hidden_ = false; }
    void hide() { hidden_ = true; }
    // The row draws the bar's rectangle again.
    void refresh();
    bool isPose() const { return isPose_; }
    // Null until the editor is first opened.
    ovEditField* labelEditor() const { return labelEditor_; }
    bool isMovingCopy() const { return movingCopy_; }
    bool isDropRefused() const { return refusedDrop_; }
    int dragStart() const { return dragStart_; }
    int dragEnd() const { return dragEnd_; }

    // The edge width of a control that wide: 5 pixels, a third of a narrow one.
    static int edgeWidth(int width) { return width < 15 ? width / 3 : 5; }
    // The zone a press at x takes without Alt.
    static Zone zoneAt(int x, int width);
    // With Alt an edge press takes the edge of the whole selection nearer the segment's side: the selection span
    // runs from first to last; the segment runs from start to end.
    static Zone altZoneAt(int x, int width, int start, int end, int selectionFirst, int selectionLast);
    static Colours coloursOf(int trackType, bool pose);
    // The label cut to fit the width with "..." behind, "..." alone, or nothing when not even that fits.
    static void fitLabel(ovDevice& device, const char* text, int width, char* out, int size);
    // The selection frame's hatch moves by one step at most every 50 ms of the tick count; the phase is one for
    // every segment, so the frames of a selection march together.
    static bool advanceHatchPhase(unsigned now);
    static int hatchPhase();

    // Draws the bar into the rectangle of the device in the colours of the track type. The "no" sign of a refused
    // copy is left out with withRefusal false (the row's ghost of the copy draws its own).
    void drawSegment(ovDevice& device, const ovRect& rect, int trackType, bool withRefusal) const;
    // Ends a label edit: the editor's text becomes the description.
    void commitLabelEdit();
    void openLabelEditor();
    // The label editor, once made, follows its bar when the bar moves.
    void placeLabelEditor();
    bool isLabelEditorOpen() const;
    // What a double-click does: the timeline's selection cleared and the label editor opened, a beep on a row
    // that cannot be edited.
    void editLabel();
    // A drag whose pointer is lost ends as a release where it was.
    void endDragWhereItWas();
    bool isDragging() const { return zone_ != kNoZone; }

    // What the row hands on, in the bar's coordinates.
    bool onMouseDown(ovEvent& event);
    bool onMouseMove(ovEvent& event);
    bool onMouseUp(ovEvent& event);
    bool onDoubleClick(ovEvent& event);
    bool onCommand(ovEvent& event);
    bool onKeyDown(ovEvent& event);
    // The keys went elsewhere in the middle of a drag: it ends where it was.
    void onFocusLost() { endDragWhereItWas(); }

private:
    int rowX(int x) const;
    void moveTo(int x, bool shiftNow);
    void release();
    void recordUndoOnce();

    // What a zoom reads of every bar, side by side.
    AnimTrackSegment* segment_;
    ovRect bounds_;
    bool isPose_;
    bool hidden_ = false;
    VellTrackControl* row_;
    ovEditField* labelEditor_ = nullptr;
    bool shiftAtPress_ = false, altAtPress_ = false, ctrlAtPress_ = false;
    bool wasSelected_ = false;
    bool moved_ = false;
    bool undoRecorded_ = false;
    Zone zone_ = kNoZone;
    int pressX_ = 0;
    int pressRowX_ = 0;
    int pressStart_ = 0, pressEnd_ = 0;
    int dragStart_ = 0, dragEnd_ = 0;
    bool movingCopy_ = false;
    bool refusedDrop_ = false;
    bool neighbourEdge_ = true;
};
