// ovColorControl: a colour swatch that opens the colour dialog.
#include "toolkit/ovColorControl.h"

#include <cstdint>

#include "platform/win/WinGdi.h"
#include "toolkit/ovColorDialog.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovPaintDevice.h"

namespace {

// The dialog speaks 8 bits a channel: a 16-bit component gives its high byte, and a chosen byte comes back
// multiplied by 256, so that white chosen there is 65280 and not 65535.
uint8_t dialogByte(uint16_t component) {
    return static_cast<uint8_t>(component >> 8);
}

int fromDialogByte(uint8_t byte) {
    return byte * 256;
}

} // namespace

ovColorControl::ovColorControl(const ovRect& rect, ovWindow* parent, const char* name, int command, ovColor initial)
    : ovControl(rect, parent, name, command) {
    color_.setRGB(initial.red(), initial.green(), initial.blue());
    create();
}

void ovColorControl::setColor(const ovColor& color) {
    color_ = color;
    redraw();
}

void ovColorControl::setColorRGB(ovColor color) {
    color_.setRGB(color.red(), color.green(), color.blue());
}

bool ovColorControl::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const int w = client.width(), h = client.height();
    const bool disabled = isDisabled();
    const COLORREF fill =
        disabled ? ovColorRef(ovColor(kDisabledFill, kDisabledFill, kDisabledFill)) : ovColorRef(color_);
    ovFillRect(device, ovRect(1, 1, w - 1, h - 1), fill);
    const COLORREF outline = disabled ? RGB(128, 128, 128) : RGB(0, 0, 0);
    ovStrokeLines(device, outline, 1, {{0, 0}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 0}, {0, 0}});
    return false;
}

void ovColorControl::chooseInDialog() {
    uint8_t rgb[3] = {dialogByte(color_.red()), dialogByte(color_.green()), dialogByte(color_.blue())};
    // The dialog runs its own loop: a capture left on the swatch would steal its clicks.
    releaseMouse();
    if (!ovChooseColor(this, rgb)) return;
    color_.setRGB(fromDialogByte(rgb[0]), fromDialogByte(rgb[1]), fromDialogByte(rgb[2]));
    notifyAndSurvive(kActionDone);
}

bool ovColorControl::onMouseUp(ovEvent& event) {
    if (isDisabled()) return false;
    Watch watch(this);
    chooseInDialog();
    if (watch.gone()) return false;
    redraw();
    // The chosen colour was the notification; a cancelled dialog tells the owner nothing.
    suppressReleaseNotification(true);
    ovControl::onMouseUp(event);
    suppressReleaseNotification(false);
    return false;
}
