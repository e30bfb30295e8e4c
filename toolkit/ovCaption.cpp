#include "toolkit/ovCaption.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

ovCaption::ovCaption(const ovRect& rect, ovWindow* parent, const char* text, int alignment, bool flag,
                     const ovColor& color, int, int)
    : ovControl(rect, parent, text, 0), alignment_(alignment), flag_(flag), color_(color) {
    create();
}

void ovCaption::setText(const char* text) {
    setTitle(text);
    redraw();
}

bool ovCaption::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    device.fillRect(client, ovBrush(color_));
    ovFont font(0);
    font.select(&device);
    // Light text on a dark ground, dark text on a light one.
    const int luminance = (color_.red() * 3 + color_.green() * 6 + color_.blue()) / 10;
    SetTextColor(device.dc(), luminance < 32768 ? RGB(235, 235, 235) : RGB(0, 0, 0));
    ovRect text = client;
    if (alignment_ == kRight) {
        const int width = device.textWidth(title());
        text.set(client.right() - width, client.top(), client.right(), client.bottom());
    }
    device.drawText(title(), text, (alignment_ == kCenter ? 1 : 0) | 2, false);
    font.deselect();
    device.copyTo(&paint);
    return false;
}
