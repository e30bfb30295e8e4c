// ovDivider: a two-tone line between groups of controls.
#include "toolkit/ovDivider.h"

#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovPaintDevice.h"

// Paints a rectangle as two flat colour bands split along its longer side, both colours derived
// from one base in setColor.
ovDivider::ovDivider(const ovRect& bounds, ovWindow* parent, const ovColor& color, bool darker)
    : ovControl(bounds, parent, "", 0) {
    create();
    setColor(color);
    darker_ = darker;
}

ovDivider::~ovDivider() = default;

void ovDivider::setColor(const ovColor& color) {
    const double factor = darker_ ? kDarker : kLighter;
    base_ = std::make_unique<ovColor>(color.red(), color.green(), color.blue());
    // The cast drops the fraction: 30001 times 1.5 is 45001.5 and is stored as 45001.
    second_ =
        std::make_unique<ovColor>(static_cast<int>(color.red() * factor), static_cast<int>(color.green() * factor),
                                  static_cast<int>(color.blue() * factor));
    refresh();
}

void ovDivider::resetState() {
    ovControl::resetState();
    base_.reset();
    second_.reset();
    darker_ = false;
}

bool ovDivider::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    paintBackground(paint);
    // setColor makes both colours and resetState drops both, so this one test also covers second_;
    // without colours just the background is painted.
    if (base_ == nullptr) return false;
    ovRect first = client, rest = client;
    if (client.width() >= client.height()) {
        // The odd pixel goes to the second band: a height of 5 gives 2 rows to the base colour and
        // 3 to the other.
        first.setBottom(client.top() + client.height() / 2);
        rest.setTop(first.bottom());
    } else {
        first.setRight(client.left() + client.width() / 2);
        rest.setLeft(first.right());
    }
    ovFillRect(paint, first, ovColorRef(*base_));
    ovFillRect(paint, rest, ovColorRef(*second_));
    return false;
}
