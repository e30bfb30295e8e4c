// The Animation Timeline while a value slider of the Animation Controls is dragged.
#include "panels/VellAnimTimelinePanel.h"

void VellAnimTimelinePanel::beginSliderDrag() {
    sliderDrag_ = {.dragging = true};
    noteCall("beginSliderDrag", 1);
}

void VellAnimTimelinePanel::endSliderDrag() {
    if (!sliderDrag_.dragging) return;
    const SliderDrag ended = sliderDrag_;
    sliderDrag_ = {};
    noteCall("endSliderDrag", 0);
    // What the drag changed shows once, now that it is over.
    if (ended.refreshHeldBack) refresh(ended.heldSelectionChange);
}

void VellAnimTimelinePanel::revealSelectedSegment() {
    noteCall("revealSelectedSegment", 0);
    jumpToSelectedSegment();
}
