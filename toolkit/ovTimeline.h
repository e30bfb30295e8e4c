#pragma once

#include "toolkit/ovControl.h"

class ovDevice;

// Whether the mouse button is down on a time ruler now; the animation timeline reads it, and
// sets it itself while it plays.
bool ovTimelineScrubbing();
void ovSetTimelineScrubbing(bool on);

// What a time ruler shows at construction, named at the call. Frames are whole numbers.
struct ovTimelineRange {
    int current = 0;
    int projectStart = 0;
    int projectEnd = 150;
    int workStart = 0;
    int workEnd = 150;
    int visibleStart = 0;
    int visibleEnd = 150;
    bool frameNumbers = false;
    double frameRate = 30.0;
    // The current time and the view stay inside the project range.
    bool bounded = false;
};

// The horizontal time ruler: a visible window of frames with labelled ticks (frame numbers or
// time code), the project range, a work area between a green start and a red end marker and a
// yellow current-time marker. The user drags the current time and the work-area markers, and the
// view scrolls with them; the owner zooms and sets ranges. No setter notifies.
//
// Notifications (kind kNotifyKind): during a drag after every move, 1 when the view moved and 0
// otherwise; 0 at a release inside; 0 after a command with the value 1.
class ovTimeline : public ovControl {
public:
    enum Target { kNoTarget = 0, kCurrentMarker = 1, kWorkStartMarker = 2, kWorkEndMarker = 3 };
    static constexpr int kTimeCodeSize = 32;
    // The window is never zoomed in below this many frames.
    static constexpr int kNarrowestZoom = 10;

    ovTimeline(const char* title, const ovRect& rect, ovWindow* parent, int id, const ovTimelineRange& range);

    virtual void setContentEnd(int frame) { contentEnd_ = frame; }
    virtual int currentFrame() const { return current_; }
    virtual void setCurrentFrame(int frame);
    virtual bool showsFrameNumbers() const { return frameNumbers_; }
    virtual void setShowsFrameNumbers(bool on);
    virtual double frameRate() const { return frameRate_; }
    virtual void setFrameRate(double fps);
    virtual int projectStart() const { return projectStart_; }
    virtual void setProjectStart(int frame);
    virtual int projectEnd() const { return projectEnd_; }
    virtual void setProjectEnd(int frame);
    virtual int workStart() const { return workStart_; }
    virtual void setWorkStart(int frame);
    virtual int workEnd() const { return workEnd_; }
    virtual void setWorkEnd(int frame);
    virtual int visibleStart() const { return visibleStart_; }
    virtual void setVisibleStart(int frame);
    virtual int visibleEnd() const { return visibleEnd_; }
    virtual void setVisibleEnd(int frame);
    virtual int dragTarget() const { return target_; }
    // -1 zooms about the current frame.
    virtual void zoomIn(int centre);
    virtual void zoomOut(int centre);
    // first -1 shows the whole project.
    virtual void setVisibleRange(int first, int last);
    // The drag target under the last mouse point; the control's own test of a point stays as it is.
    virtual int hitTest();
    using ovControl::hitTest;

    // "h:mm:ss:ff" in the full form or from one hour on, else "mm:ss:ff", or "ss:ff" under a minute.
    void timeCodeText(int frame, char* buffer, int size, bool full) const;
    // The frame under an x of a track row, whose x has no margin.
    int trackXToFrame(int x) const;
    // The frame under a client x, and the x of a frame from the ruler's left edge.
    int xToFrame(int x) const;
    int frameToX(int frame) const;
    // The ruler's area in client coordinates.
    ovRect rulerArea() const;
    // Frames between labels for the present view and width.
    int labelStep();
    // The same for labels as wide as the visible end's label.
    int labelStepFor(int labelWidth) const;
    int contentEnd() const { return contentEnd_; }
    bool isBounded() const { return bounded_; }
    // How many labels the last paint considered.
    int labelsLastPainted() const { return labelsPainted_; }

    const char* className() const override { return "ovTimeline"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    void resetState() override;

private:
    void labelText(int frame, char* buffer, int size) const;
    void dragCurrent(int frame);
    void dragWorkMarker(int frame);
    void shiftView(int d);
    void clampViewToProject();
    void paintRange(ovDevice& device, const ovRect& area, bool greyed);
    void paintLabels(ovDevice& device, const ovRect& area, bool greyed);
    void paintMarkers(ovDevice& device, const ovRect& area);

    bool frameNumbers_ = false;
    bool bounded_ = false;
    int contentEnd_ = 0;
    double frameRate_ = 30.0;
    int current_ = 0;
    int projectStart_ = 0;
    int projectEnd_ = 150;
    int workStart_ = 0;
    int workEnd_ = 150;
    int visibleStart_ = 0;
    int visibleEnd_ = 150;
    bool moved_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
    int target_ = kNoTarget;
    int grabOffset_ = 0;
    int labelsPainted_ = 0;
};
