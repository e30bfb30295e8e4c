// ovMakeControls: one-line creators of the common controls for panels and compound controls.
#include "toolkit/ovMakeControls.h"

#include "toolkit/ovButton.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTransform.h"

namespace {

// Builds toolkit controls from a position, a size and a few options, so that panel code needs
// neither edge arithmetic nor long constructor calls. The creators turn corner and size into edges
// through at(), except the captioned number field, which takes its position and widths directly.
// They fill in the constructor arguments that callers don't choose, such as row heights and line
// colour. A control comes from new and goes back as a raw pointer; nothing here keeps or deletes
// it, and nothing checks the parent or the sizes.
constexpr int kCaptionHeight = 15;
constexpr int kRowHeight = 16;
constexpr int kTallRowHeight = 32;
constexpr int kSliderHeight = 28;
constexpr int kKnobWidth = 135;
constexpr int kKnobHeight = 40;
// A check box's label starts this far right of its left edge.
constexpr int kCheckboxBoxWidth = 20;
// Equals 102 * 257, the same scaling of a level from 0 to 255 that the pop-up menu uses for its
// greys.
constexpr int kLineGrey = 26214;

// ovRect takes edges, not sizes: at(10, 20, 100, 16) gives (10, 20, 110, 36).
ovRect at(int x, int y, int width, int height) {
    return ovRect(x, y, x + width, y + height);
}

ovColor lineGrey() {
    return ovColor(kLineGrey, kLineGrey, kLineGrey);
}

ovCheckbox* makeCheckbox(ovWindow* parent, int x, int y, int labelWidth, int height, int id, const char* label,
                         bool checked) {
    // Callers give the width of the label alone, so a labelWidth of 100 makes a control 120 wide,
    // box included.
    auto* box = new ovCheckbox(at(x, y, labelWidth + kCheckboxBoxWidth, height), parent, label, id,
                               {.labelAfterBox = true, .radio = false, .largeText = false});
    // The constructor has no argument for the state, so a ticked box is ticked right after it is
    // built.
    if (checked) box->check();
    return box;
}

} // namespace

ovPictureFrame* ovMakePictureFrame(ovWindow* parent, int x, int y, int width, int height, int id) {
    return new ovPictureFrame(at(x, y, width, height), parent, id);
}

ovPictureButton* ovMakePictureButton(ovWindow* parent, int x, int y, int width, int height, int id) {
    return new ovPictureButton(at(x, y, width, height), parent, id, 0);
}

// The height comes from ovTransform itself and depends on the flat style, so the same flag has to
// reach both heightFor and the constructor.
ovTransform* ovMakeTransform(ovWindow* parent, int x, int y, int width, int id, bool withPivot, bool flat) {
    return new ovTransform(at(x, y, width, ovTransform::heightFor(flat)), parent, id, withPivot, flat);
}

ovCaption* ovMakeCaption(ovWindow* parent, int x, int y, int width, const char* text) {
    return new ovCaption(at(x, y, width, kCaptionHeight), parent, text, 0, ovCaption::kCentreVertically);
}

ovCaption* ovMakeCaptionBox(ovWindow* parent, int x, int y, int width, int height, const char* text) {
    return new ovCaption(at(x, y, width, height), parent, text, 0, ovCaption::kLeftTop, nullptr, false, 5, 5);
}

ovEditField* ovMakeEditField(ovWindow* parent, int x, int y, int width, int id, const char* text, bool digitsOnly) {
    auto* field = new ovEditField(at(x, y, width, kRowHeight), parent, id, {.digitsOnly = digitsOnly});
    // Null leaves the field as its constructor made it, while an empty string is still passed to
    // setText.
    if (text != nullptr) field->setText(text);
    return field;
}

ovCapEd* ovMakeCapEd(ovWindow* parent, int x, int y, int id, const char* caption, const ovCapEdSpec& spec) {
    return new ovCapEd(
        parent, id, caption,
        {.captionAbove = false, .x = x, .y = y, .captionWidth = spec.captionWidth, .editWidth = spec.editWidth},
        spec.value, spec.step, spec.largeStep);
}

// The null colour lets the parent's background serve as the face. The menu comes back without
// items, so its selectedValue() is -1 until addItem is called.
ovMenu* ovMakeMenu(ovWindow* parent, int x, int y, int width, int id) {
    return new ovMenu(at(x, y, width, kRowHeight), parent, id, 0, nullptr, false);
}

ovSlider* ovMakeSlider(ovWindow* parent, int x, int y, int width, int id, const char* title,
                       const ovSliderRange& range) {
    // The cast drops the fraction of decimals, so 2.9 gives 2 places.
    return new ovSlider(title, at(x, y, width, kSliderHeight), parent, id,
                        {.minimum = range.minimum,
                         .maximum = range.maximum,
                         .value = range.value,
                         .decimals = static_cast<int>(range.decimals),
                         .labelMode = 1,
                         .editFields = true});
}

ovCheckbox* ovMakeCheckbox(ovWindow* parent, int x, int y, int labelWidth, int id, const char* label, bool checked) {
    return makeCheckbox(parent, x, y, labelWidth, kRowHeight, id, label, checked);
}

ovCheckbox* ovMakeTallCheckbox(ovWindow* parent, int x, int y, int labelWidth, int id, const char* label,
                               bool checked) {
    return makeCheckbox(parent, x, y, labelWidth, kTallRowHeight, id, label, checked);
}

ovButton* ovMakeButton(ovWindow* parent, int x, int y, int width, int id, const char* label) {
    return new ovButton(at(x, y, width, kRowHeight), parent, label, id, false, nullptr);
}

// The size is fixed at 135 by 40; callers choose only the corner.
ovDirectionKnob* ovMakeDirectionKnob(ovWindow* parent, int x, int y, int id, const char* title, double angle1,
                                     double angle2, bool twoArrows) {
    return new ovDirectionKnob(title, at(x, y, kKnobWidth, kKnobHeight), parent, id, angle1, angle2, twoArrows, true,
                               true);
}

ovDivider* ovMakeVerticalDivider(ovWindow* parent, int x, int y, int height) {
    // The line is 2 units thick, from x to x + 2, whatever its length.
    return new ovDivider(at(x, y, 2, height), parent, lineGrey(), true);
}

ovDivider* ovMakeHorizontalDivider(ovWindow* parent, int x, int y, int width) {
    return new ovDivider(at(x, y, width, 2), parent, lineGrey(), true);
}

ovFill* ovMakeFill(ovWindow* parent, int x, int y, int width, int height) {
    return new ovFill(at(x, y, width, height), parent, lineGrey(), true);
}
