// ovTriPictureButton: a three-state indicator drawn from pictures.
#include "toolkit/ovTriPictureButton.h"

#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"

// Shows one of three states, or a disabled look, as a picture and reports clicks to its owner.
// State and picture setters redraw, and onPaint asks currentPicture what to draw. A click is
// reported through notifyClick, on the press or on the release as notifyOnPress decides; the click
// itself does not change state_.
ovTriPictureButton::ovTriPictureButton(const ovRect& rect, ovWindow* parent, int command)
    : ovDragCtl(rect, parent, "", command, 0) {
    create();
}

void ovTriPictureButton::setTag(int tag) {
    tag_ = tag;
    redraw();
}

void ovTriPictureButton::setState(int state) {
    state_ = state;
    redraw();
}

void ovTriPictureButton::cycleState() {
    // Runs 0, 1, 2 and back to 0; a state outside that range stays as it is.
    if (state_ >= 0 && state_ <= 2) state_ = (state_ + 1) % 3;
    redraw();
}

void ovTriPictureButton::setPicture(Slot slot, int resourceId) {
    if (ids_[slot] == resourceId) return;
    releasePicture(slot);
    ids_[slot] = resourceId;
    // Id 0 empties the slot.
    pictures_[slot] = resourceId != 0 ? pictureFromResource(resourceId) : nullptr;
    redraw();
}

ovPicture* ovTriPictureButton::currentPicture() const {
    ovPicture* chosen = pictures_[kState0];
    if (isDisabled())
        chosen = pictures_[kDisabled];
    else if (state_ == 1)
        chosen = pictures_[kState1];
    else if (state_ == 2)
        chosen = pictures_[kState2];
    // An empty slot falls back to the state 0 picture, so the result is null only when that is
    // empty too.
    return chosen != nullptr ? chosen : pictures_[kState0];
}

bool ovTriPictureButton::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    if (ovPicture* picture = currentPicture())
        picture->draw(paint, client.left(), client.top(), 0, 0, 0);
    else
        ovDrawMissingPictureCross(paint, client);
    return false;
}

bool ovTriPictureButton::notifyClick() {
    // When the first notification returns false, the second is not sent.
    if (undoMark() && !notifyAndSurvive(kChangeStarts)) return false;
    return notifyAndSurvive(kActionDone);
}

bool ovTriPictureButton::onMouseDown(ovEvent& event) {
    if (isDisabled()) return false;
    ovDragCtl::onMouseDown(event);
    if (notifyOnPress()) notifyClick();
    return false;
}

bool ovTriPictureButton::onMouseUp(ovEvent& event) {
    // Holds back the base class's release notification, so that notifyClick alone reports the
    // click.
    suppressReleaseNotification(true);
    Watch watch(this);
    ovDragCtl::onMouseUp(event);
    // The base handler may lead to deletion, after which no member may be touched.
    if (watch.gone()) return false;
    suppressReleaseNotification(false);
    if (!notifyOnPress()) notifyClick();
    return false;
}
