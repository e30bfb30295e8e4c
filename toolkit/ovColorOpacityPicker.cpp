// ovColorOpacityPicker: the colour and opacity editor of a gradient stop.
#include "toolkit/ovColorOpacityPicker.h"

#include <algorithm>
#include <utility>

#include "foundation/BusyCursor.h"
#include "platform/win/WinGdi.h"
#include "toolkit/ovAreaFraction.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovDropper.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPen.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPickerPictures.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovRegion.h"
#include "toolkit/ovToolkitResources.h"

namespace {

// Command ids of the sub-controls.
constexpr int kSwatchOrDropper = 1;
// Each column takes three consecutive ids (field, up, down), and the same index reaches its
// control in fields_, ups_ and downs_: id 9 is kUpIds[2], the up button of the third colour field.
constexpr int kFieldIds[4] = {2, 5, 8, 11};
constexpr int kUpIds[4] = {3, 6, 9, 12};
constexpr int kDownIds[4] = {4, 7, 10, 13};
constexpr int kOpacityIndex = 3;

constexpr int kUpPicture = 1170, kUpPressedPicture = 1171, kDownPicture = 1172, kDownPressedPicture = 1173;
// Levels are 16 bits per channel, an 8-bit grey times 257: 0x8888 is 136 * 257. A marker gets
// darker while it is dragged.
constexpr int kMarkerDragged = 0xC8C8, kMarkerResting = 0xE1E1, kGrey136 = 0x8888;

const char* const kRGBCaptions[3] = {"R", "G", "B"};
const char* const kHSVCaptions[3] = {"H", "S", "V"};

COLORREF grey16(int level) {
    return ovColorRef(ovColor(level, level, level));
}

// Answers -1 for an id that is not in the table, so callers use it both as a membership test and
// as a lookup.
int indexOf(const int (&ids)[4], int id) {
    for (int i = 0; i < 4; ++i)
        if (ids[i] == id) return i;
    return -1;
}

// Turns a control that was not created into an exception, so createSubControls needs no check
// after each step and the constructor's catch deletes what was already stored.
template <class Control>
Control* made(Control* control) {
    if (control == nullptr || !control->isCreated()) throw -1;
    return control;
}

} // namespace

// The order matters: layOut fills the areas from which createSubControls places its controls, and
// setMode needs the captions to exist. Both parts are still off at the end, so setMode sets only
// the captions and the fields get no values until setColor or setOpacity is called.
ovColorOpacityPicker::ovColorOpacityPicker(const ovRect& rect, ovWindow* parent, int command, int stepCommand)
    : ovControl(rect, parent, "", command) {
    ovRegisterToolkitResources();
    create();
    stepCommand_ = stepCommand;
    pendingStep_ = kNoStep;
    stepAmount_ = 0.0;
    layOut();
    try {
        createSubControls();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the sub-controls
        // made so far are deleted here.
        deleteSubControls();
        throw;
    }
    setMode(kRGBFields);
}

ovColorOpacityPicker::~ovColorOpacityPicker() {
    discardPictures();
    deleteSubControls();
}

// Each pointer is nulled before its control is deleted, and deleting null does nothing, so this
// works on a half-built set and may run twice.
void ovColorOpacityPicker::deleteSubControls() {
    for (ovCaption*& caption : captions_) delete std::exchange(caption, nullptr);
    delete std::exchange(swatch_, nullptr);
    delete std::exchange(dropper_, nullptr);
    for (int i = 0; i < 4; ++i) {
        delete std::exchange(fields_[i], nullptr);
        delete std::exchange(ups_[i], nullptr);
        delete std::exchange(downs_[i], nullptr);
    }
}

// Everything derives from the client size less the field row. A client of 200 by 223 gives h = 200
// and hueBottom = 40: hue strip 8,8 to 192,40, square 8,46 to 148,192, opacity bar 154,46 to
// 192,192. The hit areas are larger than the drawn ones so that the markers beside the strip and
// the bar can be grabbed too.
void ovColorOpacityPicker::layOut() {
    ovRect client;
    getClientRect(client);
    const int w = client.width();
    const int h = client.height() - kFieldRowHeight;
    const int hueBottom = h / 5;
    hueRect_.set(8, 8, w - 8, hueBottom);
    hueHit_.set(0, 0, w, hueBottom);
    squareRect_.set(8, hueBottom + 6, w * 13 / 16 - 14, h - 8);
    opacityRect_.set(squareRect_.right() + 6, hueBottom + 6, w - 8, h - 8);
    opacityHit_.set(squareRect_.right() + 6, hueBottom - 2, w, h);
}

void ovColorOpacityPicker::createSubControls() {
    // The three colour columns are centred under the square and the opacity column hangs from the
    // bar, so both follow layOut.
    const int c = squareRect_.left() + squareRect_.width() / 2;
    const int y0 = squareRect_.bottom();
    const int bar = opacityRect_.left();
    // The swatch lies outside the client area and is not seen; it serves as the colour store that
    // the dropper is given. Both answer with the same command id.
    swatch_ = made(new ovColorControl(ovRect(-100, -100, -74, -80), this, "", kSwatchOrDropper, ovColor(10)));
    dropper_ = made(new ovDropper(ovRect(8, y0 + 4, 28, y0 + 24), this, kSwatchOrDropper, swatch_));
    const int fieldLefts[4] = {c - 64, c - 4, c + 56, bar + 9};
    const int captionLefts[4] = {c - 74, c - 14, c + 46, bar - 1};
    const char* const captionTexts[4] = {"R", "G", "B", "A"};
    for (int i = 0; i < 4; ++i) {
        const int left = fieldLefts[i];
        const int captionWidth = i == kOpacityIndex ? 9 : 10;
        captions_[i] = made(new ovCaption(ovRect(captionLefts[i], y0 + 8, captionLefts[i] + captionWidth, y0 + 23),
                                          this, captionTexts[i], 0, ovCaption::kLeftTop));
        fields_[i] =
            made(new ovEditField(ovRect(left, y0 + 6, left + 32, y0 + 23), this, kFieldIds[i], {.digitsOnly = true}));
        // Colour and opacity fields alike show 0 to 255, hue included; the conversions to and from
        // 16 bits and fractions rely on this range.
        fields_[i]->setRange(0, 255);
        ups_[i] = made(new ovPictureButton(ovRect(left + 32, y0 + 6, left + 46, y0 + 15), this, kUpIds[i], 0));
        ups_[i]->setNormalPicture(kUpPicture);
        ups_[i]->setPressedPicture(kUpPressedPicture);
        // The down button starts one pixel above the end of the up button, so the pair shares a
        // row.
        downs_[i] = made(new ovPictureButton(ovRect(left + 32, y0 + 14, left + 46, y0 + 23), this, kDownIds[i], 0));
        downs_[i]->setNormalPicture(kDownPicture);
        downs_[i]->setPressedPicture(kDownPressedPicture);
    }
}

// An empty pointer marks a picture as stale; the next buildPictures makes it again.
void ovColorOpacityPicker::discardPictures() {
    huePicture_.reset();
    squarePicture_.reset();
    opacityPicture_.reset();
}

// A flag that is false leaves that part of the position exactly as it is, so dragging in one area
// does not shift the marker of the other through rounding.
void ovColorOpacityPicker::setColor(const ovColor& color, bool takeHue, bool takeSaturationValue) {
    if (takeHue) h_ = color.hue() / 65535.0;
    if (takeSaturationValue) {
        s_ = color.saturation() / 65535.0;
        // q_ runs down from the top of the square, so full value gives 0 and black gives 1.
        q_ = 1.0 - color.value() / 65535.0;
    }
    int shown[3] = {};
    bool fill = true;
    if (mode_ == kRGBFields) {
        // Dividing by 257 maps 0..65535 exactly onto 0..255: 65535 gives 255 and 32896 gives 128.
        shown[0] = color.red() / 257, shown[1] = color.green() / 257, shown[2] = color.blue() / 257;
    } else if (mode_ == kHSVFields) {
        shown[0] = color.hue() / 257, shown[1] = color.saturation() / 257, shown[2] = color.value() / 257;
    } else {
        fill = false;
    }
    if (fill)
        for (int i = 0; i < 3; ++i) fields_[i]->setInt(shown[i]);
    // The swatch holds the colour being edited, so that a click on the dropper without sampling, or an
    // Escape during it, gives back this colour and not the swatch's last one.
    swatch_->color() = color;
    // Besides switching the parts, this drops the cached pictures, without which the square would
    // keep showing the previous hue.
    setEnabledParts(true, false);
    redraw();
}

// Rebuilds the colour from the marker positions, not from the fields, so it has the finer steps of
// a drag. The casts truncate: h_ = 0.5 gives 32767.
ovColor ovColorOpacityPicker::getColor() const {
    return ovColor(static_cast<int>(h_ * 65535), static_cast<int>(s_ * 65535), static_cast<int>((1.0 - q_) * 65535),
                   ovColor::kHSV);
}

void ovColorOpacityPicker::setOpacity(double opacity) {
    // p_ is the distance down the bar, the reverse of the opacity: 0.25 puts the marker at 0.75 of
    // the height, and the field shows 63 (63.75 truncated).
    p_ = std::clamp(1.0 - opacity, 0.0, 1.0);
    fields_[kOpacityIndex]->setInt(static_cast<int>(opacity * 255));
    setEnabledParts(false, true);
    redraw();
}

void ovColorOpacityPicker::setMode(int mode) {
    mode_ = mode;
    const char* const* texts = mode == kRGBFields ? kRGBCaptions : mode == kHSVFields ? kHSVCaptions : nullptr;
    if (texts != nullptr)
        for (int i = 0; i < 3; ++i) captions_[i]->setText(texts[i]);
    // Refills the fields in the new units from the unchanged position. With the colour part off
    // they stay blank.
    if (colorPart_) setColor(getColor(), true, true);
}

// The fields of a part that is off are blanked, so no old number looks current. The pictures are
// dropped because each is drawn differently for a live and an idle part.
void ovColorOpacityPicker::setEnabledParts(bool colorPart, bool opacityPart) {
    colorPart_ = colorPart;
    opacityPart_ = opacityPart;
    if (colorPart) {
        dropper_->enable();
    } else {
        dropper_->disable();
        for (int i = 0; i < 3; ++i) fields_[i]->setText("");
    }
    if (!opacityPart) fields_[kOpacityIndex]->setText("");
    discardPictures();
}

void ovColorOpacityPicker::buildPictures() {
    const auto make = [](const ovRect& area) {
        // An area can shrink to nothing in a small control; the picture still gets at least one
        // pixel each way.
        return std::make_unique<ovPicture>(std::max(area.width(), 1), std::max(area.height(), 1), 24);
    };
    if (!huePicture_) {
        huePicture_ = make(hueRect_);
        ovDrawHueStrip(*huePicture_, colorPart_);
    }
    if (!squarePicture_) {
        squarePicture_ = make(squareRect_);
        // The only picture that depends on the colour: it is drawn for h_, so whoever changes h_
        // must reset it.
        ovDrawSaturationValueSquare(*squarePicture_, h_, colorPart_);
    }
    if (!opacityPicture_) {
        opacityPicture_ = make(opacityRect_);
        ovDrawOpacityBar(*opacityPicture_, opacityPart_);
    }
}

// A triangle with its tip down at x, just above the strip. The grey line goes on last, over the
// black frame of the right-hand slope.
void ovColorOpacityPicker::drawHueMarker(ovDevice& device, int x, int y) {
    const ovPoint corners[3] = {ovPoint(x - 6, y - 6), ovPoint(x + 7, y - 6), ovPoint(x, y + 1)};
    ovRegion marker(corners, 3);
    const int fill = dragArea_ == kHueArea ? kMarkerDragged : kMarkerResting;
    device.fillRegion(marker, ovBrush(ovColor(fill, fill, fill)));
    device.frameRegion(marker, ovBrush(0, 0, 0));
    ovStrokeLines(device, grey16(kGrey136), 1, {{x + 6, y - 5}, {x, y + 1}});
}

// The same marker turned to point left at the bar from its right side, with y as the height of the
// tip.
void ovColorOpacityPicker::drawOpacityMarker(ovDevice& device, int x, int y) {
    const ovPoint corners[3] = {ovPoint(x + 6, y - 6), ovPoint(x + 6, y + 6), ovPoint(x, y)};
    ovRegion marker(corners, 3);
    const int fill = dragArea_ == kOpacityArea ? kMarkerDragged : kMarkerResting;
    device.fillRegion(marker, ovBrush(ovColor(fill, fill, fill)));
    device.frameRegion(marker, ovBrush(0, 0, 0));
    ovStrokeLines(device, grey16(kGrey136), 1, {{x + 6, y - 4}, {x + 6, y + 7}});
}

void ovColorOpacityPicker::drawAreas(ovDevice& device) {
    // Must come first: the draws below use the three pictures without a check.
    buildPictures();
    huePicture_->draw(device, hueRect_.left(), hueRect_.top(), 0, 0, 0);
    squarePicture_->draw(device, squareRect_.left(), squareRect_.top(), 0, 0, 0);
    opacityPicture_->draw(device, opacityRect_.left(), opacityRect_.top(), 0, 0, 0);
    // A live area gets two nested black frames, an idle one a single grey frame.
    const auto frame = [&](const ovRect& area, bool live) {
        if (!live) {
            ovFrameRect(device, area, grey16(kGrey136));
            return;
        }
        ovFrameRect(device, area, RGB(0, 0, 0));
        ovFrameRect(device, ovRect(area.left() + 1, area.top() + 1, area.right() - 1, area.bottom() - 1), RGB(0, 0, 0));
    };
    frame(hueRect_, colorPart_);
    frame(squareRect_, colorPart_);
    frame(opacityRect_, opacityPart_);
    // Only a live part shows its marker. The width less 3, plus 1, keeps the tip inside the frame:
    // a strip from 8 to 192 puts it at 9 for h_ = 0 and at 190 for h_ = 1.
    if (colorPart_)
        drawHueMarker(device, static_cast<int>(hueRect_.left() + 1 + (hueRect_.width() - 3) * h_), hueRect_.top() - 1);
    if (opacityPart_)
        drawOpacityMarker(device, opacityRect_.right(),
                          static_cast<int>(opacityRect_.top() + 1 + (opacityRect_.height() - 3) * p_));
    if (colorPart_) {
        const int cx = static_cast<int>(squareRect_.left() + squareRect_.width() * s_);
        const int cy = static_cast<int>(squareRect_.top() + squareRect_.height() * q_);
        const ovColor black(6);
        ovPen pen(1, &black);
        pen.select(&device);
        device.strokeCircle(ovRect(cx - 5, cy - 5, cx + 5, cy + 5));
        pen.deselect();
    }
}

bool ovColorOpacityPicker::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    // Background, areas and markers are composed off screen and copied in one go, so the erased
    // background does not flash during a drag.
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    ovFillRect(device, client, grey16(kBackground));
    drawAreas(device);
    dropper_->redraw();
    for (int i = 0; i < 4; ++i) {
        ups_[i]->redraw();
        downs_[i]->redraw();
    }
    device.copyTo(&paint);
    return false;
}

bool ovColorOpacityPicker::onMouseDown(ovEvent& event) {
    // The owner may delete this control from any notification, so members are touched after one
    // only when the watch says the control still exists.
    Watch watch(this);
    ovControl::onMouseDown(event);
    notify(1);
    if (watch.gone()) return false;
    const ovPoint& at = event.position;
    // The area is chosen once, at the press, and kept until the release, so a drag that wanders
    // over another area goes on changing the value it began with.
    dragArea_ = kNoArea;
    if (colorPart_ && hueHit_.containsPoint(at))
        dragArea_ = kHueArea;
    else if (colorPart_ && squareRect_.containsPoint(at))
        dragArea_ = kSquareArea;
    // Tested last: the bar's hit area overlaps the hue band, and the bar wins there.
    if (opacityPart_ && opacityHit_.containsPoint(at)) dragArea_ = kOpacityArea;
    // The press counts as the first step of the drag: the base handler has already set the pressed
    // state, so the value jumps to the pointer at once.
    return onMouseMove(event);
}

bool ovColorOpacityPicker::onMouseMove(ovEvent& event) {
    ovControl::onMouseMove(event);
    const ovPoint& at = event.position;
    // During a drag of the square its cursor stays even when the pointer has left it; with no drag
    // the position decides.
    const bool overSquare = dragArea_ == kSquareArea || (dragArea_ == kNoArea && squareRect_.containsPoint(at));
    setCursorResource(colorPart_ && overSquare ? kSquareCursor : -1);
    if (!isPressed()) return false;
    Watch watch(this);
    switch (dragArea_) {
    case kHueArea:
        h_ = ovAreaFraction(at.x() - hueRect_.left(), hueRect_.width());
        // Dropped before the owner is told, so a paint caused by its handler already shows the new
        // hue.
        squarePicture_.reset();
        // At 2 the owner can read the new value, while the fields are still the old ones; they
        // follow in the setColor or setOpacity call after it.
        notify(2);
        if (watch.gone()) return false;
        setColor(getColor(), true, false);
        break;
    case kSquareArea:
        s_ = ovAreaFraction(at.x() - squareRect_.left(), squareRect_.width());
        q_ = ovAreaFraction(at.y() - squareRect_.top(), squareRect_.height());
        notify(2);
        if (watch.gone()) return false;
        setColor(getColor(), false, true);
        break;
    case kOpacityArea:
        p_ = ovAreaFraction(at.y() - opacityRect_.top(), opacityRect_.height());
        notify(2);
        if (watch.gone()) return false;
        setOpacity(1.0 - p_);
        break;
    default: break;
    }
    // Also sent for a press outside every live area. It comes last, so nothing of the control is
    // touched afterwards.
    notify(0);
    return false;
}

bool ovColorOpacityPicker::onMouseUp(ovEvent& event) {
    Watch watch(this);
    // The base handler would send its 0 only for a release inside the control, and a drag often
    // ends outside. With that one suppressed, exactly one 0 goes out below wherever the pointer
    // is.
    suppressReleaseNotification(true);
    ovControl::onMouseUp(event);
    suppressReleaseNotification(false);
    notify(0);
    if (watch.gone()) return false;
    setCursorResource(-1);
    // Cleared after the notification, so the owner can still ask dragArea() what was dragged; the
    // redraw then gives the marker its resting shade.
    dragArea_ = kNoArea;
    redraw();
    if (parent() != nullptr) ovSetFocus(parent());
    return false;
}

// Goes to the parent directly because notifyOwner would send the control's own command id instead
// of stepCommand_.
void ovColorOpacityPicker::tellParentOfStep() {
    if (parent() != nullptr) parent()->sendCommand(stepCommand_, 0, kNotifyKind);
}

void ovColorOpacityPicker::commitFields() {
    if (colorPart_) {
        // All three are read before setColor, which rewrites the fields. 255 * 257 is 65535, so
        // RGB numbers come back unchanged.
        const int a = fields_[0]->getInt() * 257, b = fields_[1]->getInt() * 257, c = fields_[2]->getInt() * 257;
        setColor(ovColor(a, b, c, mode_ == kHSVFields ? ovColor::kHSV : ovColor::kRGB), true, true);
    } else {
        for (int i = 0; i < 3; ++i) fields_[i]->setText("");
    }
    // Tested after the colour branch on purpose of order: setColor switches the opacity part off,
    // so if both were on, the colour wins and the opacity field is blanked.
    if (opacityPart_)
        setOpacity(fields_[kOpacityIndex]->getInt() / 255.0);
    else
        fields_[kOpacityIndex]->setText("");
}

// Expects the id of a step button. Shift on the down button of the second field in RGB mode gives
// step 2 and amount -10; the plain up button of the third in HSV mode gives step 6 and amount 1.
// Both must be set before the parent is told, since it reads them back in its handler.
void ovColorOpacityPicker::handleStepButton(int sender, bool shift) {
    const int up = indexOf(kUpIds, sender);
    const int index = up >= 0 ? up : indexOf(kDownIds, sender);
    if (index == kOpacityIndex)
        pendingStep_ = kStepOpacity;
    else
        pendingStep_ = (mode_ == kHSVFields ? kStepHue : kStepRed) + index;
    stepAmount_ = (up >= 0 ? 1.0 : -1.0) * (shift ? 10.0 : 1.0);
    tellParentOfStep();
    redraw();
}

void ovColorOpacityPicker::moveFocusAfterTab(int sender, bool shift) {
    const int index = indexOf(kFieldIds, sender);
    if (index < 0 || index == kOpacityIndex) return;
    // Cycles through the three colour fields only. Adding 2 steps back without going negative:
    // Shift+Tab in field 0 leads to 2, Tab in field 2 to 0.
    const int next = (index + (shift ? 2 : 1)) % 3;
    fields_[next]->takeFocus();
}

bool ovColorOpacityPicker::onCommand(ovEvent& event) {
    const int sender = event.commandId;
    if (sender == 0) return false;
    // Passed on before commitFields, so the start of a change neither reads nor rewrites the
    // fields.
    if (event.value == kChangeStarts) {
        notify(kChangeStarts);
        return true;
    }
    Watch watch(this);
    commitFields();
    if (sender == kSwatchOrDropper) {
        if (colorPart_) {
            setColor(swatch_->color(), true, true);
            tellParentOfStep();
            if (watch.gone()) return true;
            notify(0);
            if (watch.gone()) return true;
            redraw();
        }
        return true;
    }
    if (indexOf(kUpIds, sender) >= 0 || indexOf(kDownIds, sender) >= 0) {
        handleStepButton(sender, event.shift);
        return true;
    }
    // Cleared first, so an owner that looks at pendingStep() during the notification does not take
    // a typed value for a step.
    pendingStep_ = kNoStep;
    notify(0);
    if (watch.gone()) return true;
    redraw();
    if (event.value == kTabSeen) moveFocusAfterTab(sender, event.shift);
    return true;
}
