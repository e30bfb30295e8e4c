// ovSlider: the numeric slider with one or two thumbs, value texts and typed values.
#include "toolkit/ovSlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovFieldPairFocus.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovRealtimeSliders.h"
#include "toolkit/ovShapeDrawing.h"

namespace {

// Strips below this height are the compact strips of the menu slider.
constexpr int kCompactHeight = 8;
// formatValue gets a bare pointer and writes up to this many characters, so every buffer handed to
// it must be at least this long.
constexpr int kValueTextSize = 64;

constexpr COLORREF grey(int n) {
    return RGB(n, n, n);
}

// "%0.nf", then without trailing zeros and point; whole numbers "%d" of the value as given.
void formatValue(char* out, double value, int decimals) {
    // The cast drops the fraction, so 2.7 gives "2"; writeField rounds the value first to get "3".
    if (decimals <= 0) {
        std::snprintf(out, kValueTextSize, "%d", static_cast<int>(value));
        return;
    }
    std::snprintf(out, kValueTextSize, "%0.*f", std::min(decimals, 9), value);
    // Zeros are stripped only behind a point: 1.50 becomes "1.5" and 2.00 becomes "2", while a
    // text without a point keeps its zeros, which are part of the number.
    if (std::strchr(out, '.') == nullptr) return;
    char* end = out + std::strlen(out);
    while (end > out && end[-1] == '0') *--end = 0;
    if (end > out && end[-1] == '.') *--end = 0;
}

// Text that does not start with a number, an empty field included, yields the fallback, so
// clearing a field keeps the slider's value. Characters after a leading number are ignored.
double readValue(const ovEditField* field, double fallback) {
    char text[ovEditField::kTextSize];
    field->getText(text, sizeof text);
    float value = 0.0f;
    return std::sscanf(text, "%f", &value) == 1 ? value : fallback;
}

// The negative branch mirrors the positive one: 2.5 gives 3 and -2.5 gives -3, where floor(v +
// 0.5) alone would give -2.
double roundHalfAway(double v) {
    return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

} // namespace

// The window is created before the fields, which are its children and are placed from its client
// width. The starting values are stored as given, without being clamped to the minimum and
// maximum.
ovSlider::ovSlider(const char* title, const ovRect& rect, ovWindow* parent, int id, const ovSliderOptions& options)
    : ovControl(rect, parent, title, id) {
    thumbsBelow_ = true;
    minimum_ = options.minimum;
    maximum_ = options.maximum;
    value_ = options.value;
    value2_ = options.value2;
    decimals_ = options.decimals;
    labelMode_ = options.labelMode;
    rangeMode_ = options.rangeMode;
    crossing_ = options.allowCrossing;
    centreHandle_ = options.centreHandle;
    curve_ = options.curve;
    curveMiddle_ = options.curveMiddle;
    rebuildScale();
    create();
    if (options.editFields) makeFields(rangeMode_ ? 2 : 1);
    updateFieldTexts();
}

ovSlider::~ovSlider() {
    deleteFields();
}

// Old fields are deleted first, so this also serves to switch between one and two. New fields get
// no text here; callers follow with updateFieldTexts. Both carry the slider's own id, so a report
// does not tell which one was edited, and typedValues reads both.
void ovSlider::makeFields(int count) {
    deleteFields();
    field1_ = new ovEditField(ovRect(0, 0, kFieldWidth, kFieldHeight), this, id(), {.digitsOnly = true});
    if (count == 2)
        field2_ = new ovEditField(ovRect(0, 0, kFieldWidth, kFieldHeight), this, id(), {.digitsOnly = true});
    placeFields();
}

// The pointers must become null, because a null field pointer is how the other methods know that
// the slider has no such field.
void ovSlider::deleteFields() {
    delete field1_;
    delete field2_;
    field1_ = field2_ = nullptr;
}

// Fields hang from the right edge. In a client 200 wide a pair takes 120 to 155 and 160 to 195,
// and a single field takes the place at 160.
void ovSlider::placeFields() {
    ovRect client;
    getClientRect(client);
    const int right = client.width();
    if (field2_ != nullptr) {
        field1_->setBounds(ovRect(right - 80, 0, right - 80 + kFieldWidth, kFieldHeight));
        field2_->setBounds(ovRect(right - 40, 0, right - 40 + kFieldWidth, kFieldHeight));
    } else if (field1_ != nullptr) {
        field1_->setBounds(ovRect(right - 40, 0, right - 40 + kFieldWidth, kFieldHeight));
    }
}

void ovSlider::setBoundsAndFields(const ovRect& rect) {
    setBounds(rect);
    placeFields();
    updateFieldTexts();
}

// The scale is built from the range and the curve settings, so any change to those has to be
// followed by this call before positions are computed again.
void ovSlider::rebuildScale() {
    if (!curve_) {
        scale_ = ovSliderScale::linear(minimum_, maximum_);
        return;
    }
    // Zero stands for "not given": a range of 0 to 1000 then has 100 at the middle of the track. A
    // middle of exactly 0 therefore cannot be asked for.
    const double middle = curveMiddle_ != 0.0 ? curveMiddle_ : minimum_ + (maximum_ - minimum_) / 10.0;
    scale_ = ovSliderScale::curve(minimum_, maximum_, middle);
}

void ovSlider::setRangeMode(bool on) {
    rangeMode_ = on;
    if (on) {
        if (!crossing_ && value2_ < value_) value2_ = value_;
        // A second field appears only beside an existing first one; a slider without fields stays
        // without them.
        if (field1_ != nullptr && field2_ == nullptr) makeFields(2);
    } else if (field2_ != nullptr) {
        makeFields(1);
    }
    updateFieldTexts();
    redraw();
}

void ovSlider::setMaxSpan(double span) {
    maxSpan_ = span;
    if (span > kNoSpan && rangeMode_) {
        // The first value stays and the second is pulled in: 10 and 50 with a span of 20 become 10
        // and 30. The next line does the same for a second value lying below the first.
        if (value2_ - value_ > span) value2_ = value_ + span;
        if (value_ - value2_ > span) value2_ = value_ - span;
    }
    redraw();
}

// The value is stored without clamping. Fields catch up at the next paint, which calls
// updateFieldTexts.
void ovSlider::setValue(double x) {
    value_ = x;
    redraw();
}

// When both values change, set the first one first. Going from 10..20 to 2..5, calling
// setValue2(5) first would lift it to 10, since the first value is still 10.
void ovSlider::setValue2(double x) {
    value2_ = x;
    if (rangeMode_ && !crossing_ && value2_ < value_) value2_ = value_;
    redraw();
}

void ovSlider::setLimits(double lower, double upper) {
    setLowerLimit(lower);
    setUpperLimit(upper);
}

// Setting a limit leaves the current values alone. In this class clampToLimits is called only for
// typed values; a drag is held to the minimum and maximum instead.
void ovSlider::setLowerLimit(double x) {
    lowerLimit_ = x;
    lowerLimited_ = true;
}

void ovSlider::setUpperLimit(double x) {
    upperLimit_ = x;
    upperLimited_ = true;
}

void ovSlider::setCurve(bool on, double middle) {
    curve_ = on;
    curveMiddle_ = middle;
    rebuildScale();
}

void ovSlider::setSnapValue(int v) {
    snap_ = true;
    snapValue_ = v;
}

void ovSlider::setMinimum(double x) {
    minimum_ = x;
    if (value_ < x) value_ = x;
    rebuildScale();
    redraw();
}

void ovSlider::setMaximum(double x) {
    maximum_ = x;
    if (value_ > x) value_ = x;
    rebuildScale();
    redraw();
}

void ovSlider::setDecimals(int n) {
    decimals_ = n;
    redraw();
}

void ovSlider::setRange(double minimum, double maximum, int decimals) {
    minimum_ = minimum;
    maximum_ = maximum;
    decimals_ = decimals;
    // Unlike std::clamp, this nesting is also defined for a minimum above the maximum, in which
    // case the maximum wins.
    value_ = std::min(std::max(value_, minimum_), maximum_);
    rebuildScale();
    redraw();
}

int ovSlider::clientHeight() const {
    ovRect client;
    getClientRect(client);
    return client.height();
}

// Measured once and then cached; a negative value means not measured yet, which is what resetState
// restores. With no title, the offset of 6 lets the base of a thumb at the minimum, which
// drawThumb starts 6 pixels left of the tip, begin at x 0.
int ovSlider::labelOffset() const {
    if (labelOffset_ < 0) {
        if (labelMode_ == kTitleAbove)
            labelOffset_ = 10;
        else if (title()[0] == 0)
            labelOffset_ = 6;
        else
            labelOffset_ = const_cast<ovSlider*>(this)->measureText(title(), true) + 10;
    }
    return labelOffset_;
}

int ovSlider::trackLeft() const {
    return clientHeight() < kCompactHeight ? 6 : labelOffset();
}

int ovSlider::trackRight() const {
    ovRect client;
    getClientRect(client);
    return client.width() - 10 + (client.height() < kCompactHeight ? 4 : 0);
}

int ovSlider::trackY() const {
    return thumbsBelow_ ? clientHeight() - 8 : clientHeight();
}

int ovSlider::valueToX(bool first) const {
    const double fraction = scale_.fractionOf(first ? value_ : value2_);
    // With an offset of 60 and a track 130 long, a fraction of 0.25 gives 92.5, cut to 92.
    const double x = labelOffset() + trackLength() * fraction;
    // Converting a non-finite or too large double to int is undefined, so such results are caught
    // before the cast.
    const int whole = std::isfinite(x) ? static_cast<int>(std::clamp(x, -1e9, 1e9)) : trackLeft();
    // The inner max keeps the clamp bounds in order when the window is too narrow for its title
    // and the right end falls left of the left end.
    return std::clamp(whole, trackLeft(), std::max(trackLeft(), trackRight()));
}

int ovSlider::thumbLeft(bool first) const {
    return valueToX(first) - (thumbsBelow_ ? 5 : 4);
}

int ovSlider::thumbRight(bool first) const {
    return valueToX(first) + (thumbsBelow_ ? 6 : 5);
}

// The tip lies at trackY, so a base 5 pixels below it makes the thumb point up; in the other
// layout the base lies above the tip and the thumb points down.
int ovSlider::thumbBase(bool) const {
    return thumbsBelow_ ? trackY() + 5 : clientHeight() - 6;
}

double ovSlider::snapped(double v) const {
    return snap_ && std::fabs(v - snapValue_) < kSnapReach ? snapValue_ : v;
}

// Reads the dragged position from thumbX_ or thumb2X_, which the caller sets first. With the track
// starting at 60 and 130 long, an x of 125 gives the fraction 0.5. A track of zero length counts
// as fraction 0, which avoids the division.
void ovSlider::xToValue(bool first) {
    const int length = trackLength();
    const double f = length != 0 ? static_cast<double>((first ? thumbX_ : thumb2X_) - trackLeft()) / length : 0.0;
    (first ? value_ : value2_) = snapped(scale_.valueAt(f));
}

void ovSlider::clampToLimits() {
    for (double* v : {&value_, &value2_}) {
        if (lowerLimited_ && *v < lowerLimit_) *v = lowerLimit_;
        if (upperLimited_ && *v > upperLimit_) *v = upperLimit_;
    }
}

void ovSlider::writeField(ovEditField* field, double& value) {
    char text[kValueTextSize];
    if (decimals_ <= 0) value = roundHalfAway(value);
    formatValue(text, value, decimals_);
    if (field != nullptr) field->setText(text);
}

void ovSlider::updateFieldTexts() {
    if (field1_ == nullptr) return;
    writeField(field1_, value_);
    if (field2_ != nullptr) writeField(field2_, value2_);
}

// The span keeps the value that was not moved exactly span away, on its own side.
void ovSlider::keepSpan(bool firstMoved) {
    // The value just moved wins. With a span of 20, dragging the first value to 10 while the
    // second is 40 brings the second to 30. The other value only moves towards the moved one, so
    // it cannot leave the range this way.
    if (!(maxSpan_ > kNoSpan) || std::fabs(value2_ - value_) <= maxSpan_) return;
    if (firstMoved)
        value2_ = value2_ >= value_ ? value_ + maxSpan_ : value_ - maxSpan_;
    else
        value_ = value_ >= value2_ ? value2_ + maxSpan_ : value2_ - maxSpan_;
}

void ovSlider::dragThumb(bool first, int mouseX) {
    if (first) {
        // The offset is the thumb's x minus the mouse's x at the press, so the thumb keeps its
        // distance from the mouse instead of jumping under it.
        thumbX_ = mouseX + grabOffset_;
        xToValue(true);
        value_ = std::clamp(value_, minimum_, std::max(minimum_, maximum_));
        // Without crossing, a thumb dragged past the other stops at the other's value.
        if (rangeMode_ && !crossing_ && value_ > value2_) value_ = value2_;
    } else {
        thumb2X_ = mouseX + grabOffset2_;
        xToValue(false);
        value2_ = std::clamp(value2_, minimum_, std::max(minimum_, maximum_));
        if (rangeMode_ && !crossing_ && value2_ < value_) value2_ = value_;
    }
    if (rangeMode_) keepSpan(first);
}

void ovSlider::dragBoth(int mouseX) {
    thumbX_ = mouseX + grabOffset_;
    thumb2X_ = mouseX + grabOffset2_;
    xToValue(true);
    xToValue(false);
    // These are references to the two members, so the stops below work whichever value is the
    // smaller. The distance has to be taken before either is changed.
    double& low = value_ <= value2_ ? value_ : value2_;
    double& high = value_ <= value2_ ? value2_ : value_;
    const double distance = high - low;
    // The pair stops as a whole: in a range up to 100, 85 and 105 become 80 and 100, keeping their
    // distance of 20.
    if (high >= maximum_) {
        high = maximum_;
        low = maximum_ - distance;
    }
    if (low <= minimum_) {
        low = minimum_;
        high = minimum_ + distance;
    }
}

void ovSlider::grabRangePart(int mouseX) {
    grabbed_ = kNoPart;
    grabOffset_ = 0;
    const int x1 = valueToX(true), x2 = valueToX(false);
    // The centre handle is tested first and so wins where it overlaps a thumb. The midpoint is the
    // one drawCentreHandle uses; the two must stay the same for the handle to be grabbed where it
    // is seen.
    if (centreHandle_) {
        const int h = (x1 + x2) / 2;
        if (mouseX >= h - 1 && mouseX <= h + 4) {
            grabbed_ = kCentreHandle;
            grabOffset_ = x1 - mouseX;
            grabOffset2_ = x2 - mouseX;
            return;
        }
    }
    const bool between1 = mouseX > thumbLeft(true) && mouseX < thumbRight(true);
    const bool between2 = mouseX > thumbLeft(false) && mouseX < thumbRight(false);
    // A pair sitting together at the minimum is pulled apart by its second thumb.
    if (value2_ != value_ || value_ != minimum_) {
        // The first thumb wins where the two overlap, matching onPaint, which draws it on top.
        if (between1)
            grabbed_ = kFirstThumb;
        else if (between2)
            grabbed_ = kSecondThumb;
    } else if (between1 || between2) {
        grabbed_ = kSecondThumb;
    }
    if (grabbed_ == kFirstThumb) grabOffset_ = x1 - mouseX;
    if (grabbed_ == kSecondThumb) grabOffset2_ = x2 - mouseX;
}

bool ovSlider::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    // The owner hears of the change before any value moves. After a false result no member is
    // touched.
    if (!notifyAndSurvive(kChangeStarts)) return false;
    const int x = event.position.x();
    pressX_ = lastX_ = x;
    thumbX_ = valueToX(true);
    thumb2X_ = valueToX(false);
    // A press on the thumb waits for real movement. A press elsewhere counts as moved at once, so
    // in single mode the onMouseMove call below brings the thumb straight to the mouse.
    if (x > thumbLeft(true) && x < thumbRight(true)) {
        moved_ = false;
        grabOffset_ = thumbX_ - x;
    } else {
        moved_ = true;
        grabOffset_ = 0;
    }
    ovControl::onMouseDown(event);
    // The forwarded move can notify the owner, so the watch is asked before the slider is used
    // again.
    Watch watch(this);
    if (!rangeMode_) {
        grabbed_ = kFirstThumb;
        onMouseMove(event);
    } else {
        grabRangePart(x);
        if (grabbed_ != kNoPart) onMouseMove(event);
    }
    if (watch.gone()) return false;
    redraw();
    return false;
}

bool ovSlider::onMouseMove(ovEvent& event) {
    if (isDisabled()) return false;
    ovControl::onMouseMove(event);
    if (!isPressed() || grabbed_ == kNoPart) return false;
    const int x = event.position.x();
    if (x != pressX_) moved_ = true;
    // Until the mouse leaves the column of the press, the value is not read back from pixels. Over
    // 130 pixels a range of 0 to 1000 moves almost 8 per pixel, so a mere click could otherwise
    // alter an exact value.
    if (!moved_) return false;
    const double before1 = value_, before2 = value2_;
    const int part = rangeMode_ ? grabbed_ : kFirstThumb;
    if (part == kCentreHandle)
        dragBoth(x);
    else
        dragThumb(part == kFirstThumb, x);
    lastX_ = x;
    if (value_ == before1 && value2_ == before2) return false;
    redraw();
    // Comes before the notification because it may round the values the owner then reads.
    updateFieldTexts();
    if (ovReportsDragStep(event.shift)) notifyAndSurvive(kActionDone);
    return false;
}

bool ovSlider::onMouseUp(ovEvent& event) {
    if (isDisabled()) return false;
    grabbed_ = kNoPart;
    // The base class's own release notification is held back while it handles the event; the
    // slider decides below whether to send one. The flag is cleared only if the slider still
    // exists.
    suppressReleaseNotification(true);
    Watch watch(this);
    ovControl::onMouseUp(event);
    if (watch.gone()) return false;
    suppressReleaseNotification(false);
    // Equal flags mean the drag steps were silent: live updates off without Shift, or on with
    // Shift. The report goes out even if the value did not change.
    if (realtimeSliders() == event.shift) notifyAndSurvive(kActionDone);
    return false;
}

void ovSlider::typedValues(int reported) {
    if (reported == kTabSeen && !isDisabled() && !notifyAndSurvive(kChangeStarts)) return;
    const double typed1 = readValue(field1_, value_);
    // Must be compared before value_ is overwritten. A difference of up to 1.0 does not count as
    // an edit of the first field.
    const bool firstEdited = std::fabs(typed1 - value_) > 1.0;
    value_ = typed1;
    if (field2_ != nullptr) value2_ = readValue(field2_, value2_);
    // The edited value gives way. With 10 and 20, typing 30 into the first field yields 20, and
    // typing 5 into the second yields 10.
    if (rangeMode_ && !crossing_ && value2_ < value_) {
        if (firstEdited)
            value_ = value2_;
        else
            value2_ = value_;
    }
    if (rangeMode_) keepSpan(firstEdited);
    // Limits come last. Holding both values to the same bounds can neither widen their gap nor
    // swap their order, so the rules applied above still hold.
    clampToLimits();
    updateFieldTexts();
    redraw();
    notifyOwner(reported, kNotifyKind);
}

bool ovSlider::onCommand(ovEvent& event) {
    // Negative reports are consumed without reading the fields.
    if (event.value < 0 || field1_ == nullptr) return true;
    typedValues(event.value);
    return true;
}

bool ovSlider::acceptFocusForward() {
    if (field1_ == nullptr || isDisabled()) return false;
    return takeFocusForwardThroughFields(field1_, field2_);
}

bool ovSlider::acceptFocusBackward() {
    if (field1_ == nullptr || isDisabled()) return false;
    return takeFocusBackwardThroughFields(field1_, field2_);
}

void ovSlider::takeFocusHook(int) {
    if (!isDisabled() && field1_ != nullptr) field1_->takeFocus();
}

// The range, decimals and crossing setting survive, but the fields do not, and setRangeMode will
// not bring them back. Both values become 0 whatever the minimum is.
void ovSlider::resetState() {
    ovControl::resetState();
    value_ = value2_ = 0.0;
    lowerLimit_ = upperLimit_ = 0.0;
    lowerLimited_ = upperLimited_ = false;
    maxSpan_ = kNoSpan;
    snap_ = false;
    snapValue_ = 0;
    curve_ = false;
    scale_ = ovSliderScale::linear(minimum_, maximum_);
    grabbed_ = kNoPart;
    rangeMode_ = false;
    deleteFields();
    labelOffset_ = -1;
}

void ovSlider::disable() {
    ovControl::disable();
    if (field1_ != nullptr) field1_->disable();
    if (field2_ != nullptr) field2_->disable();
}

void ovSlider::enable() {
    ovControl::enable();
    if (field1_ != nullptr) field1_->enable();
    if (field2_ != nullptr) field2_->enable();
}

void ovSlider::drawTrack(ovDevice& device) {
    ovFillRect(device, ovRect(trackLeft(), trackY(), trackRight() + 1, trackY() + 1), grey(0));
}

void ovSlider::drawThumb(ovDevice& device, bool first) {
    const int x = valueToX(first), left = thumbLeft(first), right = thumbRight(first), base = thumbBase(first);
    const bool held = grabbed_ == (first ? kFirstThumb : kSecondThumb);
    const COLORREF fill = first ? grey(held ? 196 : 228) : grey(held ? 96 : 128);
    // The triangle is drawn first because the grey row below covers part of its base. With thumbs
    // below and x at 100, the base runs from 94 to 107 and grey covers 96 to 106, leaving dark
    // ends.
    ovFillTriangleRows(device, fill, grey(0), POINT{x, trackY()}, left - 1, right + 1, base + 1);
    if (thumbsBelow_)
        ovFillRect(device, ovRect(left + 1, base + 1, right + 1, base + 2), grey(160));
    else
        ovFillRect(device, ovRect(left, base, right + 2, base + 1), grey(160));
}

void ovSlider::drawCentreHandle(ovDevice& device) {
    // The middle is taken between pixels, not values, so on a curved track it need not stand at
    // the average of the two values.
    const int hx = (valueToX(true) + valueToX(false)) / 2, y = trackY();
    ovFrameRect(device, ovRect(hx - 2, y - 3, hx + 2, y + 5), grey(0));
    ovFillRect(device, ovRect(hx - 1, y - 2, hx + 1, y + 4), grey(grabbed_ == kCentreHandle ? 128 : 204));
    ovFillRect(device, ovRect(hx + 2, y - 2, hx + 3, y + 3), grey(160));
    ovFillRect(device, ovRect(hx - 1, y + 3, hx + 3, y + 4), grey(160));
}

void ovSlider::drawLabel(ovDevice& device) {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const ovControlFontScope font(device, 0);
    if (labelMode_ != kTitleAbove) {
        device.drawText(title(), client, 2, true);
        return;
    }
    char text[ovEditField::kTextSize + kValueTextSize + 8];
    char number[kValueTextSize];
    formatValue(number, value_, decimals_);
    // Fields already show the numbers, so the value joins the title only when there are none.
    if (field1_ != nullptr)
        std::snprintf(text, sizeof text, "%s", title());
    else
        std::snprintf(text, sizeof text, "%s: %s", title(), number);
    device.drawText(text, ovRect(labelOffset(), 0, client.right(), client.bottom()), 0, true);
    if (rangeMode_ && field1_ == nullptr) {
        formatValue(number, value2_, decimals_);
        device.drawText(number, ovRect(client.right() - 30, 0, client.right(), client.bottom()), 0, true);
    }
}

bool ovSlider::onPaint(ovEvent&) {
    // The layer composes every window's surface before it shows it, so drawing straight into
    // the paint is as free of flicker as a private buffer, without the extra copy.
    ovPaintDevice device(this);
    paintBackground(device);
    const COLORREF previous = SetTextColor(device.dc(), isDisabled() ? grey(128) : grey(0));
    // Called for its cache: the title is measured before drawing starts.
    labelOffset();
    drawLabel(device);
    SetTextColor(device.dc(), previous);
    // Runs before the track and thumbs because it can round the values; with fields and no
    // decimals, 2.6 is drawn at 3.
    updateFieldTexts();
    drawTrack(device);
    if (!isDisabled()) {
        if (rangeMode_ && centreHandle_) drawCentreHandle(device);
        if (rangeMode_) drawThumb(device, false);
        drawThumb(device, true);
    }
    return false;
}
