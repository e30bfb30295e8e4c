// The Animation Controls' value sliders.
#include "panels/animation/AnimValueSlider.h"

#include "panels/animation/VellAnimControlPanel.h"
#include "panels/materials/VellSliderControl.h"
#include "toolkit/ovSlider.h"

namespace {

// The Animation Timeline as the Animation Controls panel the slider sits in reaches it; null while it is closed or
// outside such a panel.
VellAnimTimelinePanel* timelineAbove(const ovWindow& slider) {
    for (ovWindow* window = slider.parent(); window != nullptr; window = window->parent()) {
        if (auto* panel = dynamic_cast<VellAnimControlPanel*>(window))
            return panel->host() != nullptr ? panel->host()->openTimeline() : nullptr;
    }
    return nullptr;
}

} // namespace

ovSlider* makeAnimValueSlider(const char* title, const ovRect& rect, ovWindow* parent, int id,
                              const ovSliderOptions& options) {
    auto* slider = new VellSliderControl(title, rect, parent, id, options);
    slider->setTimelineFinder([slider] { return timelineAbove(*slider); });
    return slider;
}

ovSlider* makeRangeAnimSlider(ovWindow* parent, const char* title, const ovRect& rect, int id, double minimum,
                              double maximum) {
    ovSliderOptions options;
    options.minimum = minimum;
    options.maximum = maximum;
    options.editFields = true;
    options.labelMode = ovSlider::kTitleAbove;
    return makeAnimValueSlider(title, rect, parent, id, options);
}
