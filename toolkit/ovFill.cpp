#include "toolkit/ovFill.h"

#include <new>

#include "toolkit/ovBrush.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

ovFill::ovFill(const ovRect& bounds, ovWindow* parent, const ovColor& color, bool flag)
    : ovControl(bounds, parent, "", 0), color_(color), flag_(flag) {}

bool ovFill::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    device.fillRect(client, ovBrush(color_));
    device.copyTo(&paint);
    return false;
}

const ovColor& ovSeparatorColor() {
    static const ovColor separator(0x6666, 0x6666, 0x6666);
    return separator;
}

ovFill* ovMakeFill(ovWindow* parent, int x, int y, int w, int h) {
    auto* fill = new (std::nothrow) ovFill(ovRect(x, y, x + w, y + h), parent, ovSeparatorColor(), true);
    if (fill != nullptr) fill->create();
    return fill;
}
