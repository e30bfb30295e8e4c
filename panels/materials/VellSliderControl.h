#pragma once

#include <functional>

#include "toolkit/ovSlider.h"

class VellAnimTimelinePanel;

// The value slider of the Animation Controls: an ovSlider in every respect, but while the user drags it the open
// Animation Timeline knows, so that it holds back its own updates until the drag ends. A drag that ends without
// its release (the capture taken away, the control deleted mid-drag) ends the timeline's wait as well, so that
// the timeline never stays frozen.
class VellSliderControl : public ovSlider {
public:
    // The open Animation Timeline panel, or null while it is closed.
    using TimelineFinder = std::function<VellAnimTimelinePanel*()>;

    using ovSlider::ovSlider;
    ~VellSliderControl() override;

    void setTimelineFinder(TimelineFinder finder) { findTimeline_ = std::move(finder); }
    bool isTellingTimeline() const { return tellingTimeline_; }

    const char* className() const override { return "VellSliderControl"; }
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onOtherMessage(ovEvent& event) override;

private:
    VellAnimTimelinePanel* openTimeline() const;
    void endTimelineDrag();

    TimelineFinder findTimeline_;
    bool tellingTimeline_ = false;
};
