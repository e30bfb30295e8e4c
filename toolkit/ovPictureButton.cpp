// ovPictureButton: a button whose whole look is a set of pictures.
#include "toolkit/ovPictureButton.h"

#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"

// resetState restores the default placement, so the caller's placement has to be stored after it.
// create() comes last, when the button's own fields are set.
ovPictureButton::ovPictureButton(const ovRect& rect, ovWindow* parent, int command, int dragKind,
                                 const ovPictureButtonPlacement& placement)
    : ovDragCtl(rect, parent, "", command, dragKind) {
    ovPictureButton::resetState();
    setControlId(command);
    placement_ = placement;
    tag_ = kInitialTag;
    doubleClickNotifies_ = false;
    create();
}

ovPictureButton::~ovPictureButton() {
    releaseOwnedPicture();
}

// Drops the picture pointers without deleting anything. A button that owns its normal picture must
// call releaseOwnedPicture first, or the picture is lost.
void ovPictureButton::resetState() {
    ovDragCtl::resetState();
    ownsNormalPicture_ = false;
    state_ = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ids_[slot] = 0;
        pictures_[slot] = nullptr;
    }
    placement_ = ovPictureButtonPlacement{};
}

void ovPictureButton::setTag(int tag) {
    tag_ = tag;
    redraw();
}

void ovPictureButton::setOn() {
    state_ = 1;
    redraw();
}

void ovPictureButton::setOff() {
    state_ = 0;
    redraw();
}

// Goes through the virtual setOn and setOff, so an override of either also sees toggles.
void ovPictureButton::toggleOn() {
    if (state_ == 0)
        setOn();
    else if (state_ == 1)
        setOff();
}

void ovPictureButton::setPicture(Slot slot, int resourceId) {
    // An adopted picture is recorded under id 0, so asking for id 0 while one is shown ends here
    // and keeps it; adoptNormalPicture(nullptr) removes it.
    if (ids_[slot] == resourceId) return;
    // The hook runs while the old id and pointer are still in the slot. The owned picture must
    // then be deleted before its pointer is overwritten below.
    releasePicture(slot);
    if (slot == kNormal) releaseOwnedPicture();
    ids_[slot] = resourceId;
    pictures_[slot] = resourceId != 0 ? pictureFromResource(resourceId) : nullptr;
    redraw();
}

// Takes ownership of a picture made with new. It must not be the one already adopted, because that
// is deleted first. Null leaves the slot empty.
void ovPictureButton::adoptNormalPicture(ovPicture* picture) {
    releaseOwnedPicture();
    pictures_[kNormal] = picture;
    ids_[kNormal] = 0;
    ownsNormalPicture_ = picture != nullptr;
    redraw();
}

void ovPictureButton::releaseOwnedPicture() {
    if (!ownsNormalPicture_ || pictures_[kNormal] == nullptr) return;
    delete pictures_[kNormal];
    pictures_[kNormal] = nullptr;
    ownsNormalPicture_ = false;
}

// Disabled outranks on, and on outranks hover and pressed, so a latched button shows no pressed
// look. Pressed counts only while the pointer is inside, and falls back first to hover, then to
// normal.
ovPicture* ovPictureButton::currentPicture() const {
    ovPicture* chosen = nullptr;
    if (isDisabled())
        chosen = pictures_[kDisabled];
    else if (isOn())
        chosen = isPointerInside() && pictures_[kOnHover] ? pictures_[kOnHover] : pictures_[kOn];
    else if (isPointerInside()) {
        chosen = isPressed() ? pictures_[kPressed] : pictures_[kHover];
        if (chosen == nullptr) chosen = pictures_[kHover];
    } else
        chosen = pictures_[kNormal];
    return chosen != nullptr ? chosen : pictures_[kNormal];
}

void ovPictureButton::drawContent(ovDevice& device) {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    ovPicture* picture = currentPicture();
    if (picture == nullptr) {
        ovDrawMissingPictureCross(device, client);
        return;
    }
    const bool tiled = placement_.tileWidth > 0 || placement_.tileHeight > 0;
    const int areaWidth = tiled ? placement_.tileWidth : client.width();
    const int areaHeight = tiled ? placement_.tileHeight : client.height();
    // Centres the picture and then truncates towards zero: an area of 100, a picture of 31 and an
    // offset of 2 give 36.5, so x is 36. A picture larger than the area gets a negative start and
    // sticks out on both sides.
    const int x = static_cast<int>((areaWidth - picture->width()) / 2.0 + placement_.offsetX);
    const int y = static_cast<int>((areaHeight - picture->height()) / 2.0 + placement_.offsetY);
    // The tile width is passed as the span over which draw repeats the picture. Zero means a
    // single copy, which is also what a placement with just a tile height gets.
    picture->draw(device, client.left() + x, client.top() + y, tiled ? placement_.tileWidth : 0, 0, 0);
}

bool ovPictureButton::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    if (isWindowless()) {
        drawContent(paint);
        return false;
    }
    // Drawn whole off the screen and copied in one step, so the picture never flickers.
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    // The parent's background goes in first, because the picture need not cover the whole client
    // area.
    ovPaintParentBackground(*this, device, client);
    drawContent(device);
    device.copyTo(&paint);
    return false;
}

bool ovPictureButton::notifyClick() {
    if (undoMark() && !notifyAndSurvive(kChangeStarts)) return false;
    return notifyAndSurvive(kActionDone);
}

bool ovPictureButton::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    ovDragCtl::onMouseDown(event);
    // A false result means that the owner deleted the button during the notification, so
    // onMouseMove must not run on it.
    if (notifyOnPress() && !notifyClick()) return false;
    return onMouseMove(event);
}

bool ovPictureButton::handleRelease(ovEvent& event) {
    // Read before the base class handles the release, so the result does not depend on what that
    // call does to the press state.
    const bool wasInside = isPressedInside();
    suppressReleaseNotification(true);
    Watch watch(this);
    ovDragCtl::onMouseUp(event);
    // Nothing of the button may be touched once it is gone, not even the suppress flag. False from
    // this method always means that; a release outside returns true.
    if (watch.gone()) return false;
    suppressReleaseNotification(false);
    if (!wasInside || notifyOnPress()) {
        redraw();
        return true;
    }
    return notifyClick();
}

bool ovPictureButton::onMouseUp(ovEvent& event) {
    handleRelease(event);
    return false;
}

bool ovPictureButton::onDoubleClick(ovEvent& event) {
    // The second press of a double click ends like an ordinary release, so the owner can get the
    // click notification before the double-click one.
    if (!handleRelease(event)) return false;
    if (doubleClickNotifies_) notifyOwner(kDoubleClicked, kNotifyKind);
    return false;
}
