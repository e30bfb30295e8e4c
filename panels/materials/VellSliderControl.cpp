// The Animation Controls' value slider, which tells the timeline of its drags.
#include "panels/materials/VellSliderControl.h"

#include "panels/VellAnimTimelinePanel.h"
#include "platform/win/WinConstants.h"
#include "toolkit/ovEvent.h"

VellSliderControl::~VellSliderControl() {
    endTimelineDrag();
}

VellAnimTimelinePanel* VellSliderControl::openTimeline() const {
    return findTimeline_ ? findTimeline_() : nullptr;
}

void VellSliderControl::endTimelineDrag() {
    if (!tellingTimeline_) return;
    tellingTimeline_ = false;
    if (VellAnimTimelinePanel* timeline = openTimeline()) timeline->endSliderDrag();
}

bool VellSliderControl::onMouseDown(ovEvent& event) {
    // The press tells the owner first, which may delete the slider (a panel rebuilt for the undo step).
    Watch watch(this);
    ovSlider::onMouseDown(event);
    if (watch.gone()) return true;
    if (VellAnimTimelinePanel* timeline = openTimeline()) {
        timeline->beginSliderDrag();
        tellingTimeline_ = true;
        timeline->revealSelectedSegment();
    }
    return true;
}

bool VellSliderControl::onMouseUp(ovEvent& event) {
    Watch watch(this);
    ovSlider::onMouseUp(event);
    if (watch.gone()) return true;
    endTimelineDrag();
    return true;
}

bool VellSliderControl::onOtherMessage(ovEvent& event) {
    if (event.message == WM_CAPTURECHANGED) endTimelineDrag();
    return ovSlider::onOtherMessage(event);
}
