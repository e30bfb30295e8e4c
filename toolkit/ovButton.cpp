// ovButton: a text push button drawn with a one-pixel bevel, optionally in its own colour.
#include "toolkit/ovButton.h"

#include <cstring>

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPalette.h"

namespace {

// Draws a push button as a filled face, a one-pixel outline, two bevel strokes and a label, all
// off-screen before one copy to the window. The control's disabled and pressed states choose one
// of three looks, and the look chooses the colours. A custom colour and its darker pressed shade
// are computed once at construction, and palette colours stand in when none was given.
constexpr COLORREF kFrameGrey = RGB(64, 64, 64);

enum class Look { raised, sunken, flat };

} // namespace

ovButton::ovButton(const ovRect& rect, ovWindow* parent, const char* label, int command, bool largeText,
                   const ovColor* color)
    : ovControl(rect, parent, label, command) {
    create();
    largeText_ = largeText;
    if (color != nullptr) {
        color_ = std::make_unique<ovColor>(color->red(), color->green(), color->blue());
        // Each channel is scaled and truncated, so a full 65535 becomes 49151.
        pressedColor_ = std::make_unique<ovColor>(static_cast<int>(color->red() * kPressedShade),
                                                  static_cast<int>(color->green() * kPressedShade),
                                                  static_cast<int>(color->blue() * kPressedShade));
    }
}

ovButton::~ovButton() = default;

void ovButton::setText(const char* text) {
    char label[kLabelSize] = {};
    // The buffer starts zeroed and the copy stops one short of its size, so the label is
    // terminated even when the text is cut. A null text gives an empty label.
    if (text != nullptr) std::strncpy(label, text, kLabelSize - 1);
    setTitle(label);
    redraw();
}

bool ovButton::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    if (color_)
        ovFillRect(device, client, ovColorRef(*color_));
    else
        ovPaintParentBackground(*this, device, client);

    // Disabled wins over pressed. A button held down with the pointer dragged off it looks raised
    // again, showing that a release there will not count as a click.
    const Look look = isDisabled() ? Look::flat : (isPressedInside() ? Look::sunken : Look::raised);
    const int l = client.left(), t = client.top(), r = client.right(), b = client.bottom();
    COLORREF face = color_ ? ovColorRef(*color_) : ovPaletteColor(2);
    if (look == Look::sunken) face = pressedColor_ ? ovColorRef(*pressedColor_) : ovPaletteColor(9);
    ovFillRect(device, client, face);
    const COLORREF outline = look == Look::flat ? ovPaletteColor(7) : kFrameGrey;
    ovFrameRect(device, client, outline);
    if (look != Look::flat) {
        const COLORREF upperLeft = look == Look::raised ? RGB(255, 255, 255) : ovPaletteColor(10);
        const COLORREF lowerRight = look == Look::raised ? ovPaletteColor(8) : ovPaletteColor(7);
        // Both strokes run one pixel inside the outline. For a 60 by 20 client area this one goes
        // from (1, 18) up to (1, 1) and right to (59, 1), and the next from (1, 18) right to (58,
        // 18) and up to (58, 1).
        ovStrokeLines(device, upperLeft, 1, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 1, t + 1}});
        ovStrokeLines(device, lowerRight, 1, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}});
    }

    const ovControlFontScope font(device, largeText_ ? 2 : 0);
    // Measured after the font scope takes effect, since the height depends on the selected font.
    // With t = 0, b = 20 and a height of 12, the label spans 4 to 16.
    const int c = device.textHeight("X");
    const ovRect label(l + 2, t + (b - c - t) / 2, r, t + (b - c - t) / 2 + c);
    SetTextColor(device.dc(), isDisabled() ? ovPaletteColor(6) : RGB(0, 0, 0));
    device.drawText(title(), label, 1, true);
    device.copyTo(&paint);
    return false;
}
