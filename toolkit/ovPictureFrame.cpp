// ovPictureFrame: a selectable framed picture.
#include "toolkit/ovPictureFrame.h"

#include <algorithm>

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"

namespace {

// Holds its own picture and paints it under rings whose number and colour follow the selected
// state. A mouse release goes through select(), which notifies the owner first and goes on only if
// notifyAndSurvive() allows it, while setSelected() changes the state directly. Painting is
// composed offscreen and copied once at the end.
const ovColor kSelectedRing(54066, 6946, 6291);

} // namespace

ovPictureFrame::ovPictureFrame(const ovRect& rect, ovWindow* parent, int command)
    : ovControl(rect, parent, "", command) {
    create();
    // The blank picture takes the client size, so this follows create().
    setPicture(nullptr);
}

ovPictureFrame::~ovPictureFrame() = default;

void ovPictureFrame::setPicture(const ovPicture* picture) {
    if (picture != nullptr) {
        picture_ = std::make_unique<ovPicture>(picture, 0, 0);
        return;
    }
    // At least 1 by 1, so a client without area still gets a picture.
    ovRect client;
    getClientRect(client);
    picture_ = std::make_unique<ovPicture>(std::max(client.width(), 1), std::max(client.height(), 1), 24);
}

void ovPictureFrame::setSelected(bool selected, bool notify) {
    if (!selectable_) return;
    selected_ = selected;
    redraw();
    if (notify) notifyOwner(kActionDone, kNotifyKind);
}

void ovPictureFrame::select() {
    if (!selectable_) return;
    // The owner hears 1 while the old state still stands.
    if (!notifyAndSurvive(1)) return;
    selected_ = true;
    redraw();
    notifyOwner(2, kNotifyKind);
}

bool ovPictureFrame::onMouseUp(ovEvent&) {
    select();
    return false;
}

bool ovPictureFrame::onDoubleClick(ovEvent& event) {
    if (!notifyAndSurvive(kActionDone)) return false;
    return onMouseUp(event);
}

bool ovPictureFrame::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    ovPaintParentBackground(*this, device, client);
    if (picture_ != nullptr) picture_->draw(device, 0, 0, client.width(), 0, 0);
    const COLORREF ring = ovColorRef(selected_ ? kSelectedRing : frameColor_);
    ovRect edge = client;
    // With frameWidth_ 1 and the frame selected, three rings are drawn, at insets 0, 1 and 2.
    for (int i = 0; i < ringCount(); ++i) {
        ovFrameRect(device, edge, ring);
        edge.set(edge.left() + 1, edge.top() + 1, edge.right() - 1, edge.bottom() - 1);
    }
    device.copyTo(&paint);
    return false;
}
