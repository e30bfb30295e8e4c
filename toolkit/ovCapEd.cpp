// ovCapEd: the caption, numeric field and spin button of a panel row.
#include "toolkit/ovCapEd.h"

#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovScrollButton.h"
#include "toolkit/ovTabbedWindow.h"

namespace {

// Builds a caption, a numeric field and a spin button as separate windows in the parent and treats
// them as one row. The field's top-left corner is the anchor: the caption is placed above or to
// the left of it, and the spin button against its right edge. The composite's own rectangle is
// empty, so most calls are simply passed on to the parts. It deletes the parts itself, although
// their window parent is the surrounding panel.
constexpr int kNormalPicture = 1087;
constexpr int kUpperPressedPicture = 1088;
constexpr int kLowerPressedPicture = 1089;
constexpr int kDisabledPicture = 20635;
// How far above the field a caption above it sits, when made and when moved.
constexpr int kCaptionRise = 14;
constexpr int kMovedCaptionRise = 18;
// A caption beside the field sits this much lower than the field's top.
constexpr int kCaptionDrop = 2;

// For a field at (100, 50), a width of 40 and a rise of 14, a caption above spans x 100 to 140 and
// y 36 to 48, two pixels clear of the field. Beside it, the caption spans x 60 to 100 and y 52 to
// 64, ending where the field begins; the rise is then ignored.
ovRect captionRect(bool above, int x, int y, int width, int rise) {
    if (above) return ovRect(x, y - rise, x + width, y - rise + ovCapEd::kCaptionHeight);
    return ovRect(x - width, y + kCaptionDrop, x, y + kCaptionDrop + ovCapEd::kCaptionHeight);
}

} // namespace

ovCapEd::ovCapEd(ovWindow* parent, int id, const char* caption, const ovCapEdLayout& layout, double initialValue,
                 double step, double largeStep)
    : ovControl(ovRect(0, 0, 0, 0), parent, "", id) {
    captionAbove_ = layout.captionAbove;
    captionWidth_ = layout.captionWidth;
    editWidth_ = layout.editWidth;
    create();
    const int x = layout.x, y = layout.y;
    caption_ = new ovCaption(captionRect(captionAbove_, x, y, captionWidth_, kCaptionRise), parent, caption, 0,
                             captionAbove_ ? ovCaption::kCentreHorizontally : ovCaption::kLeftTop);
    field_ = new ovEditField(ovRect(x, y, x + editWidth_, y + kFieldHeight), parent, id, {.digitsOnly = true});
    field_->setSpaceToParent(true);
    field_->setDouble(initialValue);
    // Only a tabbed parent keeps a list of tab stops; for another kind of parent the cast gives
    // null and the step is skipped.
    if (auto* tabbed = dynamic_cast<ovTabbedWindow*>(parent)) tabbed->addTabStop(field_);
    // The spin button is given the field at construction, so the field has to exist first. With id
    // 12 it reports as 10012, which lets the parent tell arrows from typing.
    spin_ = new ovScrollButton(ovRect(x + editWidth_, y, x + editWidth_ + kSpinWidth, y + kFieldHeight), parent,
                               id + kSpinIdOffset, field_,
                               {.up = step, .down = -step, .shiftUp = largeStep, .shiftDown = -largeStep});
    spin_->setNormalPicture(kNormalPicture);
    spin_->setUpperPressedPicture(kUpperPressedPicture);
    spin_->setLowerPressedPicture(kLowerPressedPicture);
    spin_->setDisabledPicture(kDisabledPicture);
}

ovCapEd::~ovCapEd() {
    delete caption_;
    delete field_;
    delete spin_;
}

// Repeats the constructor's geometry for the field and spin button, so a change to either layout
// has to be made in both places.
void ovCapEd::place(int x, int y, int captionRise) {
    caption_->setBounds(captionRect(captionAbove_, x, y, captionWidth_, captionRise));
    field_->setBounds(ovRect(x, y, x + editWidth_, y + kFieldHeight));
    spin_->setBounds(ovRect(x + editWidth_, y, x + editWidth_ + kSpinWidth, y + kFieldHeight));
}

void ovCapEd::moveTo(int x, int y) {
    place(x, y, kMovedCaptionRise);
    // The overridden redraw covers only the field, so the caption and spin button are redrawn
    // separately.
    redraw();
    caption_->redraw();
    spin_->redraw();
}

void ovCapEd::setRange(double minimum, double maximum) {
    field_->setRange(minimum, maximum);
}

void ovCapEd::setValue(double value) {
    field_->setDouble(value);
    caption_->redraw();
    field_->redraw();
}

void ovCapEd::setPartsBackground(const ovColor& color) {
    setBackgroundColor(color, false);
    caption_->setCaptionBackground(color);
    field_->setBackgroundColor(color, false);
    spin_->setBackgroundColor(color, false);
}

void ovCapEd::setPartsToolTip(const char* text) {
    caption_->setToolTip(text);
    field_->setToolTip(text);
    spin_->setToolTip(text);
}

bool ovCapEd::isFieldHidden() const {
    // A missing field counts as hidden.
    return field_ == nullptr || field_->isHidden();
}

void ovCapEd::takeFocus() {
    field_->takeFocus();
}

void ovCapEd::disable() {
    // The state is held by the three parts; the composite's own enabled state is not changed here.
    caption_->disable();
    field_->disable();
    spin_->disable();
}

void ovCapEd::enable() {
    caption_->enable();
    field_->enable();
    spin_->enable();
}

void ovCapEd::redraw() {
    field_->redraw();
}

bool ovCapEd::acceptFocusForward() {
    // The field is the one part that takes keyboard focus for the row, so its answer is the row's
    // answer.
    return field_->acceptFocusForward();
}

bool ovCapEd::acceptFocusBackward() {
    return field_->acceptFocusBackward();
}

bool ovCapEd::onCommand(ovEvent& event) {
    // The event goes on unchanged, so the parent still sees the sender's own id. Without a parent
    // the command counts as handled.
    return parent() != nullptr ? parent()->onCommand(event) : true;
}

bool ovCapEd::onPaint(ovEvent&) {
    // The composite covers no area of its own; its parts paint themselves.
    return true;
}
