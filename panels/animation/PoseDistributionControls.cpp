// The distribution part of the pose positioning controls: what sliders A, B and C mean for each base shape, and
// the defaults a newly chosen shape starts from.
#include "animation/AnimPoseSettings.h"
#include "panels/animation/AnimUiText.h"
#include "panels/animation/PosePositioningControls.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

#include <cstring>

namespace {

using Type = AnimPoseSettings::DistributeType;

// One slider's look for a shape.
struct SliderLook {
    const char* label;
    double minimum, maximum;
    bool curve;
};

// Keeps the slider's decimals and does not set its value.
void showLook(ovSlider* slider, const SliderLook& look) {
    slider->setTitle(look.label);
    slider->setRange(look.minimum, look.maximum, slider->decimals());
    slider->setCurve(look.curve, 0.0);
    slider->redraw();
}

bool shows(const ovSlider* slider, const char* label) {
    return std::strcmp(slider->title(), label) == 0;
}

// Types whose sliders mean the same things form one family; moving within a family keeps the
// values.
enum class Shape { None, Line, Round, PushOut, Cylinder };

// DepthLine, the two sphere types and PushOut are not on the menu that buildDistribution() fills,
// but a loaded block can hold them. An unknown type counts as None.
Shape shapeOf(int type) {
    switch (type) {
    case Type::HorizontalLine:
    case Type::VerticalLine:
    case Type::DepthLine: return Shape::Line;
    case Type::CircleX:
    case Type::CircleY:
    case Type::CircleZ:
    case Type::Square:
    case Type::SphereVolume:
    case Type::SphereShell: return Shape::Round;
    case Type::PushOut: return Shape::PushOut;
    case Type::Cylinder: return Shape::Cylinder;
    default: return Shape::None;
    }
}

} // namespace

// A choice takes the type from the menu. load() sets shownType_ itself and passes false, so a type
// the menu does not offer still gets its sliders.
void PosePositioningControls::updateDistribution(bool chosen) {
    if (chosen) shownType_ = distribute_->currentId();
    const Shape shape = shapeOf(shownType_);
    const bool cylinder = shape == Shape::Cylinder;
    for (ovControl* control : {static_cast<ovControl*>(bendMenu_), static_cast<ovControl*>(slideBox_),
                               static_cast<ovControl*>(bendCaptions_[0]), static_cast<ovControl*>(bendCaptions_[1])})
        setShown(control, cylinder);
    setShown(sliderB_, !cylinder);
    setShown(sliderC_, !cylinder);
    const bool active = shape != Shape::None;
    for (ovSlider* slider : {sliderA_, sliderB_, sliderC_})
        slider->setEnabled(active && !(cylinder && slider != sliderA_));
    // For the round shapes slider C is a range of degrees with two ends, at most 360 apart.
    sliderC_->setRangeMode(shape == Shape::Round);
    sliderC_->setAllowCrossing(shape == Shape::Round);
    sliderC_->setMaxSpan(shape == Shape::Round ? 360.0 : ovSlider::kNoSpan);

    struct Defaults {
        double a, b, c, c2;
    };
    const char* label = nullptr;
    // The slider whose title tells the families apart: B, or A for the cylinder, which hides B.
    const ovSlider* labelled = sliderB_;
    Defaults defaults{};
    switch (shape) {
    case Shape::None:
        for (ovSlider* slider : {sliderA_, sliderB_, sliderC_}) {
            showLook(slider, {"", 0, 100, false});
            slider->setValue(0.0);
        }
        return;
    case Shape::Line:
        label = animUiText(375, "Num Lines");
        defaults = {100, 1, 500, 0};
        showLook(sliderA_, {animUiText(373, "Size"), 100, 1000, true});
        break;
    case Shape::Round:
        label = animUiText(382, "Shape");
        defaults = {100, 0, 0, 360};
        showLook(sliderA_, {animUiText(373, "Size"), 100, 1000, true});
        break;
    case Shape::PushOut:
        label = "Randomize";
        defaults = {0, 0, 123, 0};
        showLook(sliderA_, {"Push Amount", -100, 500, false});
        break;
    case Shape::Cylinder:
        label = animUiText(385, "Bend");
        labelled = sliderA_;
        defaults = {25, 0, 0, 0};
        break;
    }
    // Compared before the switch below puts the new title on; afterwards the titles would match
    // and no defaults would be applied. From Circle X to Square the title is "Shape" both times
    // and the values stay. From Horizontal Line to Circle X it was "Num Lines", so size 100, shape
    // 0 and the range 0 to 360 are set.
    const bool changed = !shows(labelled, label);
    switch (shape) {
    case Shape::Line:
        showLook(sliderB_, {label, 1, 10, false});
        showLook(sliderC_, {animUiText(374, "Line Spacing"), 0, 1000, false});
        break;
    case Shape::Round:
        showLook(sliderB_, {label, -500, 500, false});
        showLook(sliderC_, {animUiText(384, "Range"), -360, 360, false});
        break;
    case Shape::PushOut:
        showLook(sliderB_, {label, -200, 200, false});
        showLook(sliderC_, {"Random Seed", 0, 1000000, false});
        break;
    case Shape::Cylinder:
        showLook(sliderA_, {label, -100, 100, false});
        showLook(sliderB_, {"", 0, 100, false});
        showLook(sliderC_, {"", 0, 100, false});
        sliderC_->setValue(0.0);
        break;
    case Shape::None: break;
    }
    // A load ends here too: load() writes the stored values right after this call, and defaults
    // would only be overwritten.
    if (!chosen || !changed) return;
    sliderA_->setValue(defaults.a);
    sliderB_->setValue(defaults.b);
    sliderC_->setValue(defaults.c);
    // The second end has a meaning in range mode alone, which the round shapes switch on.
    if (shape == Shape::Round) sliderC_->setValue2(defaults.c2);
    if (cylinder) {
        bendMenu_->selectItem(kHorizontalBend);
        slideBox_->check();
    }
}
