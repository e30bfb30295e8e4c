#pragma once

#include <functional>
#include <utility>

#include "animation/TimelineHost.h"

class VellTrackManager;

// The animation timeline's rows as the track manager sees them: the Add Pose and Add Transition commands of the
// timeline panel and the span of frames shown. The strips, the segment controls' drawing and the mouse come with
// the timeline's windows; until then this model side is what a built timeline is.
class VellMultiTrackControl : public TimelineHost {
public:
    explicit VellMultiTrackControl(VellTrackManager& manager);
    VellMultiTrackControl(const VellMultiTrackControl&) = delete;
    VellMultiTrackControl& operator=(const VellMultiTrackControl&) = delete;
    // The manager no longer sees a timeline.
    ~VellMultiTrackControl() override;

    // A pose of one second at the current frame on the first selected row (the last row when none is selected),
    // up to the next segment; "You cannot place a pose here." where a pose already holds the frame.
    void addPose(PoseUndo undo) override;
    // A transition between the pose ending before the current frame and the pose starting at or after it.
    void addTransition() override;
    int visibleFrameStart() const override { return visibleStart_; }
    int visibleFrameEnd() const override { return visibleEnd_; }
    void setVisibleFrames(int first, int last) {
        visibleStart_ = first;
        visibleEnd_ = last;
    }
    // How often the rows were asked to draw again.
    int refreshCount() const { return refreshes_; }
    // The rows drew again after an edit or a selection change: the panels that show the current segment follow.
    void refresh() override {
        ++refreshes_;
        if (rowsRefreshed_) rowsRefreshed_();
    }
    void setRowsRefreshed(std::function<void()> told) { rowsRefreshed_ = std::move(told); }

private:
    int chosenRow() const;

    VellTrackManager& manager_;
    int visibleStart_ = 0;
    int visibleEnd_ = 300;
    int refreshes_ = 0;
    std::function<void()> rowsRefreshed_;
};
