// The three kinds of channel row the Material Editor builds: colour, one slider, two sliders.
#include "panels/materials/VellMaterialChannelKinds.h"

#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDropper.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPaneContents.h"

#include <cmath>

namespace {

// Adds the controls that set the three kinds of row apart and reports their changes to the panel.
// Each kind builds on a finished base row and hands its controls to the base's ownedControls(),
// keeping only borrowed pointers. A command goes to the base first; what the base does not claim
// is matched against the kind's own ids, and the answer is then true in any case. The colour row
// also supplies the flat colour that the base's thumbnail uses as its background.
constexpr double kChannelScale = 65535.0;
const ovColor kPanelGrey(32767, 32767, 32767);

// The caller gets a bare pointer and must pass it to ownedControls().keep(), as both slider kinds
// do.
ovSlider* makeSlider(ovWindow* parent, const ovRect& rect, int id, const char* title) {
    ovSliderOptions options;
    auto* slider = new ovSlider(title, rect, parent, id, options);
    slider->setBackgroundColor(kPanelGrey, false);
    return slider;
}

} // namespace

VellMaterialChannelColor::VellMaterialChannelColor(const ovRect& rect, ovWindow* parent, int id, int closedHeight,
                                                   bool greyscale, const MaterialEditorContext* context)
    : VellMaterialChannel(rect, parent, id, closedHeight, greyscale, context) {
    ovWindow* inside = contents();
    baseColorBox_ = ownedControls().keep(
        new ovCheckbox(ovRect(173, 13, 243, 30), inside, "Base Color", kBaseColorBox, {}, &kPanelGrey));
    baseColorBox_->setToolTip("Turn the Base Color On or Off");
    baseColorBox_->setHelpText("The base color is the color at the bottom of the\rshader stack.  All other colors "
                               "are laid on top\rof the base color.\r\rTurning off the base color leaves the "
                               "object\rtransparent wherever the base color shows.");
    // The starting colour is a light grey: 52428 of 65535 is 0.8 in each channel.
    color_ = ownedControls().keep(
        new ovColorControl(ovRect(246, 12, 272, 32), inside, "", kBaseColor, ovColor(52428, 52428, 52428)));
    color_->setToolTip("Click to choose a Base Color");
    // The dropper is given the colour control, so color_ has to be built first.
    dropper_ = ownedControls().keep(new ovDropper(ovRect(274, 12, 294, 32), inside, kDropper, color_));
    dropper_->setToolTip("Sample a color");
}

void VellMaterialChannelColor::setBaseColorOn(bool on) {
    on ? baseColorBox_->check() : baseColorBox_->uncheck();
}

bool VellMaterialChannelColor::baseColorOn() const {
    return baseColorBox_->isChecked();
}

void VellMaterialChannelColor::setBaseColor(float r, float g, float b) {
    // Cuts off the fraction: 0.5 gives 32767.5 and is stored as 32767, while 1.0 gives the full
    // 65535. Nothing is clamped, so callers pass values from 0 to 1.
    const auto channel = [](float c) { return static_cast<int>(c * kChannelScale); };
    color_->setColor(ovColor(channel(r), channel(g), channel(b)));
}

// Scales the control's 16-bit channels back to 0 to 1, so 52428 reads as 0.8; alpha is always 1,
// as the control's colour supplies only red, green and blue.
RGBAColor VellMaterialChannelColor::baseColor() const {
    ovColor& c = color_->color();
    return RGBAColor{static_cast<float>(c.red() / kChannelScale), static_cast<float>(c.green() / kChannelScale),
                     static_cast<float>(c.blue() / kChannelScale), 1.0f};
}

bool VellMaterialChannelColor::flatBackground(RGBAColor& color) const {
    // With the box off the colour is left untouched and false makes backgroundSample fall back to
    // the checkerboard.
    if (!baseColorOn()) return false;
    color = baseColor();
    return true;
}

bool VellMaterialChannelColor::onCommand(ovEvent& event) {
    // The base claims its own control ids and every id from kFirstBlockId up, so a kind's ids must
    // not overlap with them or their cases are never reached.
    if (VellMaterialChannel::onCommand(event)) return true;
    switch (event.commandId) {
    case kBaseColorBox:
    case kBaseColor:
    case kDropper:
        // The box, the colour and the dropper each count as one complete edit, so the beginning
        // and the change are sent together.
        notifyPanel(kEditBegins);
        notifyPanel(kValuesChanged);
        break;
    default: break;
    }
    return true;
}

VellMaterialChannelSingleSlider::VellMaterialChannelSingleSlider(const ovRect& rect, ovWindow* parent, int id,
                                                                 int closedHeight, bool greyscale,
                                                                 const MaterialEditorContext* context)
    : VellMaterialChannel(rect, parent, id, closedHeight, greyscale, context) {
    // The slider lies in the part above the layer blocks, which start at the closed height, so the
    // closed height must reach below 34.
    slider_ = ownedControls().keep(makeSlider(contents(), ovRect(144, 6, 302, 34), kSlider, "Value"));
}

void VellMaterialChannelSingleSlider::setSliderLabel(const char* text) {
    slider_->setTitle(text);
}

void VellMaterialChannelSingleSlider::setSliderRange(double minimum, double maximum) {
    slider_->setRange(minimum, maximum, 0);
}

void VellMaterialChannelSingleSlider::setSliderValue(double value) {
    slider_->setValue(value);
}

double VellMaterialChannelSingleSlider::sliderValue() const {
    return slider_->value();
}

bool VellMaterialChannelSingleSlider::onCommand(ovEvent& event) {
    if (VellMaterialChannel::onCommand(event)) return true;
    // Only the change is sent here: an event whose value is kEditBegins has already been passed on
    // by the base and does not get this far.
    if (event.commandId == kSlider) notifyPanel(kValuesChanged);
    return true;
}

VellMaterialChannelDoubleSlider::VellMaterialChannelDoubleSlider(const ovRect& rect, ovWindow* parent, int id,
                                                                 int closedHeight, bool greyscale,
                                                                 const MaterialEditorContext* context)
    : VellMaterialChannel(rect, parent, id, closedHeight, greyscale, context) {
    // The two sliders share the edge at 28 without a gap and end at 53, so this kind needs a
    // greater closed height than the single slider to keep the first block clear of them.
    first_ = ownedControls().keep(makeSlider(contents(), ovRect(144, 3, 302, 28), kFirstSlider, "Value 1"));
    second_ = ownedControls().keep(makeSlider(contents(), ovRect(144, 28, 302, 53), kSecondSlider, "Value 2"));
}

void VellMaterialChannelDoubleSlider::setSliderLabel(int which, const char* text) {
    slider(which)->setTitle(text);
}

void VellMaterialChannelDoubleSlider::setSliderRange(int which, double minimum, double maximum) {
    slider(which)->setRange(minimum, maximum, 0);
}

void VellMaterialChannelDoubleSlider::setSliderValue(int which, double value) {
    slider(which)->setValue(value);
}

double VellMaterialChannelDoubleSlider::sliderValue(int which) const {
    return slider(which)->value();
}

bool VellMaterialChannelDoubleSlider::onCommand(ovEvent& event) {
    if (VellMaterialChannel::onCommand(event)) return true;
    // Both sliders send the same notice, so the panel learns that the row changed but not which
    // slider; it has to read both values.
    if (event.commandId == kFirstSlider || event.commandId == kSecondSlider) notifyPanel(kValuesChanged);
    return true;
}
