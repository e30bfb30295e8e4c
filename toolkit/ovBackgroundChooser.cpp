// ovBackgroundChooser: colour, image, image opacity, image on and lock of a background.
#include "toolkit/ovBackgroundChooser.h"

#include <string>
#include <utility>

#include "foundation/BusyCursor.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPictureChooser.h"
#include "toolkit/ovPictureSlider.h"
#include "toolkit/ovToolkitResources.h"

namespace {

// Combines a colour swatch, an opacity slider with its image chooser, a show-image box and an
// optional lock into one control. The children hold the settings, so the accessors read and write
// them directly and fall back to fixed answers when a child is absent. User actions arrive from
// the children in onCommand, which filters them, toggles the lock and passes one notification to
// the owner. Host-background mode cuts across this: it makes the image chooser read-only and
// forces the lock on.
constexpr int kLockTag = 5;

// A tip with its detail under a rule, as the tool tips show details.
std::string tipWithDetail(const char* tip, const char* detail) {
    // The carriage returns are the line breaks of the tip text, and the 25 underscores form the
    // rule.
    return std::string(tip) + "\r" + std::string(25, '_') + "\r" + detail;
}

} // namespace

ovBackgroundChooser::ovBackgroundChooser(const ovRect& rect, ovWindow* parent, int command, bool withLock)
    : ovControl(rect, parent, "", command) {
    // Must come before the children are made, because it sets their pointers to null without
    // deleting anything. The qualified name states that this class's version runs, as it would in
    // a constructor anyway.
    ovBackgroundChooser::resetState();
    setControlId(command);
    ovRegisterToolkitResources();
    create();
    hostBackground_ = false;
    // resetState has just cleared this flag, so it has to be set afterwards.
    ownerFlag_ = true;
    swatch_ = new ovColorControl(ovRect(0, 5, 30, 27), this, "", kSwatchId, ovColor(10));
    slider_ = new ovPictureSlider(ovRect(30, 0, 70, 27), this, kSliderId, 0, 100, 100, true);
    imageOn_ = new ovCheckbox(ovRect(70, 15, 82, 27), this, "", kImageOnId, {});
    imageOn_->check();
    if (withLock) {
        // The lock takes the upper part of the right-hand column, from 0 to 15, and the image box
        // the part below, from 15 to 27. Without a lock that upper part stays empty.
        lock_ = new ovPictureButton(ovRect(70, 0, 81, 15), this, kLockId, 0);
        lock_->setTag(kLockTag);
        lock_->setOnPicture(kLockOnPicture);
        lock_->setNormalPicture(kLockOffPicture);
    }
}

ovBackgroundChooser::~ovBackgroundChooser() {
    deleteChildren();
}

void ovBackgroundChooser::deleteChildren() {
    // exchange clears the member before the delete runs, so code reached while a child is being
    // destroyed finds null here rather than a dangling pointer. It also makes a second call
    // harmless.
    delete std::exchange(swatch_, nullptr);
    delete std::exchange(slider_, nullptr);
    delete std::exchange(lock_, nullptr);
    delete std::exchange(imageOn_, nullptr);
}

void ovBackgroundChooser::resetState() {
    ovControl::resetState();
    ownerFlag_ = false;
    swatch_ = nullptr;
    slider_ = nullptr;
    imageOn_ = nullptr;
    lock_ = nullptr;
}

void ovBackgroundChooser::setColor(float red, float green, float blue) {
    if (swatch_ == nullptr) return;
    // Channels are 16 bits wide and the conversion truncates: 0.5 * 65535 = 32767.5 is stored as
    // 32767, which getColor returns as slightly less than 0.5. Nothing is clamped here, so the
    // caller keeps the components within 0 to 1.
    swatch_->setColor(
        ovColor(static_cast<int>(red * 65535), static_cast<int>(green * 65535), static_cast<int>(blue * 65535)));
}

RGBAColor ovBackgroundChooser::getColor() const {
    if (swatch_ == nullptr) return RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    const ovColor& color = swatch_->color();
    // The fourth component is the image opacity from the slider, not a property of the swatch
    // colour. With no swatch the answer is opaque black.
    return RGBAColor{static_cast<float>(color.red() / 65535.0), static_cast<float>(color.green() / 65535.0),
                     static_cast<float>(color.blue() / 65535.0), static_cast<float>(opacity())};
}

double ovBackgroundChooser::opacity() const {
    // The slider counts in percent, so 75 reads as 0.75. A missing slider counts as fully opaque.
    return slider_ != nullptr ? slider_->value() * 0.01 : 1.0;
}

void ovBackgroundChooser::setOpacity(double opacity) {
    if (slider_ != nullptr) slider_->setValue(opacity * 100);
}

const char* ovBackgroundChooser::imagePath() const {
    return slider_ != nullptr && slider_->chooser() != nullptr ? slider_->chooser()->path() : nullptr;
}

const ovPicture* ovBackgroundChooser::picture() const {
    return slider_ != nullptr && slider_->chooser() != nullptr ? slider_->chooser()->picture() : nullptr;
}

void ovBackgroundChooser::setImage(const char* path, const ovPicture* picture) {
    if (slider_ != nullptr && slider_->chooser() != nullptr) slider_->chooser()->setImage(path, picture);
}

bool ovBackgroundChooser::isImageOn() const {
    return imageOn_ != nullptr && imageOn_->isChecked();
}

void ovBackgroundChooser::setImageOn(bool flag) {
    if (imageOn_ == nullptr) return;
    if (flag)
        imageOn_->check();
    else
        imageOn_->uncheck();
}

bool ovBackgroundChooser::isLocked() const {
    // Without a lock button the answer is false, even in host-background mode.
    return lock_ != nullptr && lock_->isOn();
}

void ovBackgroundChooser::setLocked(bool flag) {
    if (lock_ == nullptr) return;
    // In host-background mode a request to unlock turns the lock on as well, so the mode's rule
    // holds whatever the caller passes.
    if (hostBackground_ || flag)
        lock_->setOn();
    else
        lock_->setOff();
}

void ovBackgroundChooser::setHostBackground(bool flag) {
    hostBackground_ = flag;
    // Owners call this with the current state whenever they load a background, so leaving the mode must give the
    // image chooser back to the user; the lock keeps what it shows.
    if (slider_ != nullptr && slider_->chooser() != nullptr) slider_->chooser()->setReadOnly(flag);
    if (flag && lock_ != nullptr) lock_->setOn();
}

void ovBackgroundChooser::setToolTips(const char* text) {
    setToolTip(text);
    if (swatch_ != nullptr) swatch_->setToolTip("Click to set Background Color");
    if (slider_ != nullptr)
        slider_->setSliderToolTip(tipWithDetail("Sets the Background Image\rand the Image Opacity",
                                                "Drag the slider to set the\rImage Opacity.\r\rOnly one image can be\r"
                                                "loaded at a time.\r\rShift+Click to clear the\rbackground image.")
                                      .c_str());
    if (lock_ != nullptr)
        lock_->setToolTip(
            tipWithDetail("Lock Background Editing",
                          "Lock the Background so\ryou don't accidentally move\rit when tracing over the top.")
                .c_str());
    if (imageOn_ != nullptr) imageOn_->setToolTip("Turn the Background Image On or Off");
}

bool ovBackgroundChooser::onCommand(ovEvent& event) {
    // The start of a change is consumed here, so the owner hears only of the finished one.
    if (event.value == kChangeStarts) return true;
    const int child = event.commandId;
    // Of the four children this leaves only the lock. In host-background mode a click on it beeps
    // and ends here, with no toggle and no notification.
    if (hostBackground_ && child != kSwatchId && child != kSliderId && child != kImageOnId) {
        warningBeep();
        return true;
    }
    // Toggled before the owner is told, so an owner that calls isLocked from its handler sees the
    // new state.
    if (child == kLockId && lock_ != nullptr) lock_->toggleOn();
    // The owner may delete this control while handling the notification, so the redraw depends on
    // the watch.
    Watch watch(this);
    notifyOwner(kActionDone, kNotifyKind);
    if (!watch.gone()) redraw();
    return true;
}

bool ovBackgroundChooser::onPaint(ovEvent&) {
    if (isDisabled()) return false;
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    paintBackground(device);
    // The casts give the braced list a single element type, which the loop needs because the
    // children have different classes. The lock may be null.
    for (ovControl* child : {static_cast<ovControl*>(swatch_), static_cast<ovControl*>(slider_),
                             static_cast<ovControl*>(lock_), static_cast<ovControl*>(imageOn_)})
        if (child != nullptr) child->redraw();
    // The background reaches the window in one copy, which avoids showing a half-painted state.
    device.copyTo(&paint);
    return true;
}
