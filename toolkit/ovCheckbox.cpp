// ovCheckbox: a check box or radio box with its label.
#include "toolkit/ovCheckbox.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovTextField.h"

namespace {

// Draws a square or round box with its label and changes its state on a mouse click. The
// constructor lays out the box and label rectangles once, and painting reuses them. The mouse
// handlers leave tracking of the press to ovControl; look() joins that press with checked_ to give
// the state to draw, and onPaint composes it offscreen before copying it to the window.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(238, 238, 238);

// Half a circle's outline: from 45 to 225 degrees (the upper-left half) or the other half.
void halfCircle(HDC dc, const ovRect& box, COLORREF color, bool upperLeft) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    // Arc takes just the direction of its end points from the centre, so r need not be the true
    // radius. With a centre at (6, 6) and r 13 they are (19, -7) and (-7, 19), on the diagonal.
    const int cx = box.centerX(), cy = box.centerY(), r = box.width();
    const POINT upperRight{cx + r, cy - r}, lowerLeft{cx - r, cy + r};
    // GDI draws arcs counterclockwise by default, so starting at the upper right covers the
    // upper-left half.
    const POINT from = upperLeft ? upperRight : lowerLeft, to = upperLeft ? lowerLeft : upperRight;
    Arc(dc, box.left(), box.top(), box.right(), box.bottom(), from.x, from.y, to.x, to.y);
    // The pen must leave the device context before it is deleted; GDI does not delete a selected
    // object properly.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void disc(HDC dc, const ovRect& area, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    // Pen and brush share the colour, so the disc has no rim of another colour.
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    Ellipse(dc, area.left(), area.top(), area.right(), area.bottom());
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

ovRect inset(const ovRect& r, int by) {
    return ovRect(r.left() + by, r.top() + by, r.right() - by, r.bottom() - by);
}

} // namespace

int ovCheckbox::widthShowingLabel(ovWindow& parent, const char* label, const Style& style) {
    // A label 60 pixels wide gives 13 + 4 + 60 = 77. A null label counts as empty but still pays
    // for the gap.
    return kBoxSize + kLabelGap + parent.measureText(label != nullptr ? label : "", !style.largeText);
}

ovCheckbox::ovCheckbox(const ovRect& rect, ovWindow* parent, const char* label, int command, const Style& style,
                       const ovColor* background)
    : ovControl(rect, parent, "", command) {
    create();
    ovCopyTextField(label_, sizeof label_, label != nullptr ? label : "");
    labelAfterBox_ = style.labelAfterBox;
    radio_ = style.radio;
    largeText_ = style.largeText;
    if (background != nullptr) {
        coloured_ = true;
        background_ = *background;
    }
    ovRect client;
    getClientRect(client);
    // Centres the box vertically, one pixel low: a client from 0 to 21 gives 1 + (21 - 13) / 2 =
    // 5.
    const int boxTop = client.top() + 1 + (client.bottom() - client.top() - kBoxSize) / 2;
    box_.setOriginSize(0, boxTop, kBoxSize, kBoxSize);
    labelRect_ = client;
    if (labelAfterBox_) {
        labelRect_.setLeft(box_.right() + kLabelGap);
    } else {
        // With the label first, the box goes to the right edge: a client 100 wide puts it at 87,
        // and the label ends at 83.
        box_.setOriginSize(client.right() - client.left() - kBoxSize, boxTop, kBoxSize, kBoxSize);
        labelRect_.setRight(box_.left() - kLabelGap);
    }
    labelRect_.setTop(labelRect_.top() + 2);
}

void ovCheckbox::check() {
    checked_ = true;
    redraw();
}

void ovCheckbox::uncheck() {
    checked_ = false;
    redraw();
}

void ovCheckbox::setLabel(const char* label) {
    ovCopyTextField(label_, sizeof label_, label != nullptr ? label : "");
    redraw();
}

void ovCheckbox::resetState() {
    ovControl::resetState();
    checked_ = false;
    label_[0] = '\0';
    labelAfterBox_ = true;
}

ovCheckbox::Look ovCheckbox::look() const {
    const bool pushed = isPressedInside();
    if (checked_) return pushed ? kCheckedPressed : kChecked;
    return pushed ? kUncheckedPressed : kUnchecked;
}

bool ovCheckbox::onCommand(ovEvent& event) {
    if (parent() == nullptr) return true;
    // The id goes into a copy, so the caller's event keeps its own commandId.
    ovEvent passed = event;
    passed.commandId = id();
    return parent()->onCommand(passed);
}

bool ovCheckbox::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    ovControl::onMouseDown(event);
    // The pressed look shows at once.
    if (!(radio_ && checked_)) onMouseMove(event);
    return false;
}

bool ovCheckbox::onMouseMove(ovEvent& event) {
    if (isDisabled()) return false;
    return ovControl::onMouseMove(event);
}

bool ovCheckbox::onMouseUp(ovEvent& event) {
    if (isDisabled()) return false;
    // Both values are taken before ovControl::onMouseUp, which ends the press they depend on.
    const bool unchangeable = radio_ && checked_;
    const bool wasInside = isPressedInside();
    // Holds back the base class's notification, because checked_ has not changed yet; the owner is
    // told below instead.
    suppressReleaseNotification(true);
    ovControl::onMouseUp(event);
    suppressReleaseNotification(false);
    if (unchangeable) return false;
    // A release outside the box keeps the state, but the redraw still follows to remove the
    // pressed look.
    if (wasInside) checked_ = !checked_;
    redraw();
    // Comes last, so the owner's handler already finds the new state and no member is used after
    // it returns.
    if (wasInside) notifyOwner(kActionDone, kNotifyKind);
    return false;
}

void ovCheckbox::drawSquare(ovDevice& device, Look look) const {
    const int l = box_.left(), t = box_.top(), r = box_.right(), b = box_.bottom();
    // For a box from (0, 0) to (13, 13) this is (3, 2) to (12, 11), and the tick runs through (4,
    // 5), (6, 9) and (11, 3).
    const ovRect inner(l + 3, t + 2, r - 1, b - 2);
    const bool pushed = look == kUncheckedPressed || look == kCheckedPressed;
    ovFillRect(device, inner, pushed ? kGrey : kWhite);
    if (look == kChecked || look == kCheckedPressed)
        ovStrokeLines(device, kBlack, 2,
                      {{inner.left() + 1, inner.top() + 3},
                       {inner.left() + 3, inner.bottom() - 2},
                       {inner.right() - 1, inner.top() + 1}});
    // Light lines at the bottom and right and dark ones at the top and left make the box look
    // sunken. They follow the fill because the black line runs along the filled area's top and
    // left edges.
    ovStrokeLines(device, kWhite, 1, {{l + 3, b - 1}, {r, b - 1}, {r, t}});
    ovStrokeLines(device, kGrey, 1, {{r - 1, t + 1}, {l + 2, t + 1}, {l + 2, b}});
    ovStrokeLines(device, kLightGrey, 1, {{l + 3, b - 2}, {r - 1, b - 2}, {r - 1, t + 1}});
    ovStrokeLines(device, kBlack, 1, {{r - 2, t + 2}, {l + 3, t + 2}, {l + 3, b - 1}});
}

void ovCheckbox::drawRadio(ovDevice& device, Look look) const {
    HDC dc = device.dc();
    halfCircle(dc, box_, kGrey, true);
    halfCircle(dc, box_, kWhite, false);
    halfCircle(dc, inset(box_, 1), kBlack, true);
    halfCircle(dc, inset(box_, 1), kLightGrey, false);
    // On the 13-pixel box an inset of 2 leaves a white disc 9 wide, and one of 4 a black dot 5
    // wide. The pressed looks are drawn like the unpressed ones.
    disc(dc, inset(box_, 2), kWhite);
    if (look == kChecked || look == kCheckedPressed) disc(dc, inset(box_, 4), kBlack);
}

bool ovCheckbox::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    if (coloured_) {
        paintBackground(device);
        ovFillRect(device, client, ovColorRef(background_));
    } else {
        ovPaintParentBackground(*this, device, client);
    }
    if (radio_)
        drawRadio(device, look());
    else
        drawSquare(device, look());
    const ovControlFontScope font(device, largeText_ ? 2 : 0);
    const COLORREF previous = SetTextColor(device.dc(), isDisabled() ? kGrey : kBlack);
    device.drawText(label_, labelRect_, 2, true);
    SetTextColor(device.dc(), previous);
    device.copyTo(&paint);
    return false;
}
