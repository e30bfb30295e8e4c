// ovTwirlyPane builders: controls made in the pane's contents window on the pane grey.
#include "toolkit/ovButton.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDirectionKnob.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTransform.h"
#include "toolkit/ovTwirlyPane.h"
#include "toolkit/ovTwirlyPaneContents.h"

namespace {

// Makes controls inside contents_, gives each a background or colour to suit the pane, and appends
// it to controls_. That list is what findControl searches and what the destructor deletes from, so
// a returned pointer is for use only and must not be deleted by the caller. Most builders finish
// through keep; those whose colour is set by another call append the control themselves. Ids are
// not checked for duplicates, and findControl returns the first match in build order.
constexpr int kNarrowEdit = 33;
constexpr int kWideEdit = 48;
constexpr int kSliderWidth = 142;
constexpr int kButtonWidth = 62;
constexpr int kWideButtonWidth = 135;
constexpr int kCaptionBoxGrey = 53456;

} // namespace

// Hands the pointer back with its own type, so a builder can return it without a cast. The
// template is defined in this source file, so only the builders here can use it, and each
// control's full header must be included for the conversion to ovControl*.
template <class Control>
Control* ovTwirlyPane::keep(Control* control) {
    control->setBackgroundColor(paneGrey(), false);
    controls_.append(control);
    return control;
}

ovPictureFrame* ovTwirlyPane::addPictureFrame(int x, int y, int width, int height, int id) {
    return keep(ovMakePictureFrame(contents_, x, y, width, height, id));
}

ovPictureButton* ovTwirlyPane::addPictureButton(int x, int y, int width, int height, int id) {
    return keep(ovMakePictureButton(contents_, x, y, width, height, id));
}

// Does the work of keep by hand, because the background is set here with the one-argument call.
ovTransform* ovTwirlyPane::addTransform(int x, int y, int width, int id, bool withPivot, bool flat) {
    ovTransform* transform = ovMakeTransform(contents_, x, y, width, id, withPivot, flat);
    transform->setBackgroundColor(paneGrey());
    controls_.append(transform);
    return transform;
}

ovCaption* ovTwirlyPane::addCaption(int x, int y, const char* text) {
    // The width is measured from the text now; a longer text set later does not widen the caption
    // through this code.
    return keep(ovMakeCaption(contents_, x, y, contents_->measureText(text, true), text));
}

// Bypasses keep, which would put the pane grey on the box in place of its own lighter grey, 53456
// against 32767.
ovCaption* ovTwirlyPane::addCaptionBox(int x, int y, int width, int height, const char* text) {
    ovCaption* box = ovMakeCaptionBox(contents_, x, y, width, height, text);
    box->setCaptionBackground(ovColor(kCaptionBoxGrey, kCaptionBoxGrey, kCaptionBoxGrey));
    controls_.append(box);
    return box;
}

ovEditField* ovTwirlyPane::addEditField(int x, int y, int id, const char* text, int width) {
    // The maker takes the width before the id, the reverse of this method. Both are int, so a swap
    // would compile unnoticed.
    return keep(ovMakeEditField(contents_, x, y, width > 0 ? width : kNarrowEdit, id, text, true));
}

// The shared end of addCapEd and addWideCapEd, which differ only in the edit width they put in the
// spec, 33 or 48. The colour goes to the field's parts through setPartsBackground, so keep is not
// used.
ovCapEd* ovTwirlyPane::addCapEdOfWidth(int x, int y, const ovCapEdSpec& spec, int id, const char* label) {
    ovCapEd* field = ovMakeCapEd(contents_, x, y, id, label, spec);
    field->setPartsBackground(paneGrey());
    controls_.append(field);
    return field;
}

ovCapEd* ovTwirlyPane::addCapEd(int x, int y, int captionWidth, int id, const char* label, double value, double step,
                                double largeStep) {
    // Designated initializers must follow the order in which ovCapEdSpec declares its fields. The
    // temporary spec lives until the call returns.
    return addCapEdOfWidth(
        x, y,
        {.captionWidth = captionWidth, .editWidth = kNarrowEdit, .value = value, .step = step, .largeStep = largeStep},
        id, label);
}

ovCapEd* ovTwirlyPane::addWideCapEd(int x, int y, int captionWidth, int id, const char* label, double value,
                                    double step, double largeStep) {
    return addCapEdOfWidth(
        x, y,
        {.captionWidth = captionWidth, .editWidth = kWideEdit, .value = value, .step = step, .largeStep = largeStep},
        id, label);
}

ovMenu* ovTwirlyPane::addMenu(int x, int y, int id, int width) {
    // Width and id change places here too, as in addEditField.
    return keep(ovMakeMenu(contents_, x, y, width, id));
}

ovSlider* ovTwirlyPane::addSlider(int x, int y, int id, const char* title, const ovSliderRange& range) {
    // Every slider built here is 142 wide whatever its title or range, so sliders with the same x
    // line up.
    return keep(ovMakeSlider(contents_, x, y, kSliderWidth, id, title, range));
}

ovCheckbox* ovTwirlyPane::addCheckbox(int x, int y, int id, const char* label, bool checked) {
    // As with addCaption, the label is measured once, when the checkbox is built.
    return keep(ovMakeCheckbox(contents_, x, y, contents_->measureText(label, true), id, label, checked));
}

ovCheckbox* ovTwirlyPane::addTallCheckbox(int x, int y, int id, const char* label, bool checked) {
    return keep(ovMakeTallCheckbox(contents_, x, y, contents_->measureText(label, true), id, label, checked));
}

ovButton* ovTwirlyPane::addButton(int x, int y, int id, const char* label, bool wide) {
    // The width comes from the flag alone, 135 or 62; the label is not measured, so a long one
    // needs the wide form.
    return keep(ovMakeButton(contents_, x, y, wide ? kWideButtonWidth : kButtonWidth, id, label));
}

ovDirectionKnob* ovTwirlyPane::addDirectionKnob(int x, int y, int id, const char* title, double angle1, double angle2,
                                                bool twoArrows) {
    return keep(ovMakeDirectionKnob(contents_, x, y, id, title, angle1, angle2, twoArrows));
}

// A divider is coloured through setColor instead of a background, so it is appended here without
// keep. It takes no id, which makes the returned pointer the direct way to reach it later.
ovDivider* ovTwirlyPane::addVerticalDivider(int x, int y, int height) {
    ovDivider* divider = ovMakeVerticalDivider(contents_, x, y, height);
    divider->setColor(paneGrey());
    controls_.append(divider);
    return divider;
}

ovDivider* ovTwirlyPane::addHorizontalDivider(int x, int y, int width) {
    ovDivider* divider = ovMakeHorizontalDivider(contents_, x, y, width);
    divider->setColor(paneGrey());
    controls_.append(divider);
    return divider;
}

ovFill* ovTwirlyPane::addFill(int x, int y, int width, int height) {
    return keep(ovMakeFill(contents_, x, y, width, height));
}
