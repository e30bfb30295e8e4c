#include "toolkit/ovButton.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

ovButton::ovButton(const ovRect& rect, ovWindow* parent, const char* text, int command, int style, const ovColor* color)
    : ovControl(rect, parent, text, command), style_(style),
      face_(color != nullptr ? *color : ovColor(52000, 52000, 52000)) {
    create();
}

void ovButton::setText(const char* text) {
    setTitle(text);
    redraw();
}

bool ovButton::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const double shade = isPressedInside() ? 0.75 : 1.0;
    device.fillRect(client, ovBrush(static_cast<int>(face_.red() * shade), static_cast<int>(face_.green() * shade),
                                    static_cast<int>(face_.blue() * shade)));
    device.frameRect(client, ovBrush(12000, 12000, 12000));
    ovFont font(0);
    font.select(&device);
    SetTextColor(device.dc(), isDisabled() ? RGB(120, 120, 120) : RGB(0, 0, 0));
    device.drawText(title(), client, 1 | 2, false);
    font.deselect();
    device.copyTo(&paint);
    return false;
}
