// ovDropper: samples a colour from anywhere on the screen into its swatch.
#include "toolkit/ovDropper.h"

#include "foundation/BusyCursor.h"
#include "platform/win/ScreenSampling.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovToolkitResources.h"

namespace {

// Runs a small state machine on top of a picture button. A release on the idle button calls
// sample, which grabs the pointer and waits; a press then moves to the pressed state, in which
// presses, moves and the release copy the screen pixel into the target. finish returns to idle
// from either the release or Escape. Outside sampling, events go to the button's own handlers.
constexpr int kEscape = 27;

} // namespace

ovDropper::ovDropper(const ovRect& rect, ovWindow* parent, int command, ovColorControl* target)
    : ovPictureButton(rect, parent, command, 0) {
    ovRegisterToolkitResources();
    setTitle("Dropper");
    setNormalPicture(kNormalPicture);
    setOnPicture(kSamplingPicture);
    setOnHoverPicture(kNormalPicture);
    setHoverPicture(kNormalPicture);
    setPressedPicture(kNormalPicture);
    setDisabledPicture(kDisabledPicture);
    target_ = target;
}

ovDropper::~ovDropper() {
    // Gives the pointer and cursor back without going through finish, so the owner isn't notified
    // during destruction.
    if (isSampling()) {
        kinemora::win::releaseScreenPointer();
        restoreArrowCursor();
    }
}

void ovDropper::sample() {
    // Refusing a second start also keeps colorBefore_ at the colour from before the sampling,
    // which Escape restores.
    if (isDisabled() || isSampling()) return;
    setOn();
    if (target_ != nullptr) colorBefore_ = target_->color();
    sampling_ = Sampling::kWaitingForPress;
    setCursorResource(kSamplingCursor);
    // Escape must reach the dropper, and every press, over this program or another.
    ovSetFocus(this);
    kinemora::win::grabScreenPointer(nativeHandle());
}

void ovDropper::sampleUnderPointer() {
    POINT at{};
    GetCursorPos(&at);
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    // GetPixel reports failure as 0xFFFFFFFF, whose components would otherwise read as white.
    if (pixel == 0xFFFFFFFF || target_ == nullptr) return;
    // Widens 8-bit components to the 16-bit scale: 128 becomes 32768 and 255 becomes 65280.
    target_->setColor(ovColor(GetRValue(pixel) * 256, GetGValue(pixel) * 256, GetBValue(pixel) * 256));
}

void ovDropper::finish(bool notify) {
    // Cleared first, so messages caused by giving up the capture already find the sampling ended.
    sampling_ = Sampling::kNone;
    kinemora::win::releaseScreenPointer();
    ReleaseCapture();
    restoreArrowCursor();
    setOff();
    // Comes last, after the button and pointer are back to normal, and no member is used after it.
    if (notify) notifyOwner(kActionDone, kNotifyKind);
}

bool ovDropper::onMouseDown(ovEvent& event) {
    if (!isSampling()) return ovPictureButton::onMouseDown(event);
    sampling_ = Sampling::kPressed;
    sampleUnderPointer();
    return false;
}

bool ovDropper::onMouseMove(ovEvent& event) {
    if (!isSampling()) return ovPictureButton::onMouseMove(event);
    if (sampling_ == Sampling::kPressed) sampleUnderPointer();
    return false;
}

bool ovDropper::onMouseUp(ovEvent& event) {
    if (isSampling()) {
        // A release without a press during this sampling is swallowed and the wait goes on.
        if (sampling_ == Sampling::kPressed) {
            sampleUnderPointer();
            finish(true);
        }
        return false;
    }
    // The button's release handling may delete the dropper, so sampling starts only if it still
    // exists.
    Watch watch(this);
    ovPictureButton::onMouseUp(event);
    if (!watch.gone()) sample();
    return false;
}

bool ovDropper::onDoubleClick(ovEvent& event) {
    // While sampling, a quick second press is one more press, not a double click of the button.
    if (isSampling()) return onMouseDown(event);
    return ovPictureButton::onDoubleClick(event);
}

bool ovDropper::onKeyDown(ovEvent& event) {
    if (!isSampling() || event.key != kEscape) return ovPictureButton::onKeyDown(event);
    if (target_ != nullptr) target_->setColor(colorBefore_);
    finish(false);
    return false;
}

bool ovDropper::onOtherMessage(ovEvent& event) {
    // The right button samples as well as the left one.
    if (isSampling() && (event.message == WM_RBUTTONDOWN || event.message == WM_RBUTTONDBLCLK))
        return onMouseDown(event);
    if (isSampling() && event.message == WM_RBUTTONUP) return onMouseUp(event);
    return ovPictureButton::onOtherMessage(event);
}
