// ovFill: a solid or outlined rectangle of one colour.
#include "toolkit/ovFill.h"

#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovPaintDevice.h"

// Creates its window first and then stores a private copy of the colour, which onPaint uses to
// fill or outline the client area over the normal background.
ovFill::ovFill(const ovRect& bounds, ovWindow* parent, const ovColor& color, bool frameOnly)
    : ovControl(bounds, parent, "", 0) {
    create();
    setColor(color);
    frameOnly_ = frameOnly;
}

ovFill::~ovFill() = default;

void ovFill::setColor(const ovColor& color) {
    color_.reset();
    color_ = std::make_unique<ovColor>(color);
    refresh();
}

void ovFill::resetState() {
    ovControl::resetState();
    color_.reset();
    frameOnly_ = false;
}

bool ovFill::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(paint);
    // After resetState there is no colour, so only the background is painted.
    if (color_ == nullptr) return false;
    if (frameOnly_)
        ovFrameRect(paint, client, ovColorRef(*color_));
    else
        ovFillRect(paint, client, ovColorRef(*color_));
    return false;
}
