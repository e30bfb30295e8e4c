// Drawing steps the controls share: coloured lines, the parent's background, the missing-picture cross.
#include "toolkit/ovControlDrawing.h"

#include <vector>

#include "platform/win/WinGdi.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovRect.h"
#include "toolkit/ovWindow.h"

// Helpers that take plain GDI colours and draw through a device, plus a scope object that selects
// a shared font and puts the previous one back when it ends. GDI colours have 8 bits per channel
// and the toolkit's 16, so the helpers multiply or divide by 257 between them.
void ovStrokeLines(ovDevice& device, COLORREF color, int width, std::initializer_list<POINT> points) {
    HDC dc = device.dc();
    HPEN pen = CreatePen(PS_SOLID, width, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    const std::vector<POINT> path(points);
    Polyline(dc, path.data(), static_cast<int>(path.size()));
    // The pen has to leave the device context before it is deleted, as GDI does not delete a
    // selected object.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void ovFillRect(ovDevice& device, const ovRect& rect, COLORREF color) {
    // 257 spreads a byte over the full range: 255 becomes 65535 and 140 becomes 35980.
    device.fillRect(rect, ovBrush(GetRValue(color) * 257, GetGValue(color) * 257, GetBValue(color) * 257));
}

void ovFrameRect(ovDevice& device, const ovRect& rect, COLORREF color) {
    device.frameRect(rect, ovBrush(GetRValue(color) * 257, GetGValue(color) * 257, GetBValue(color) * 257));
}

COLORREF ovColorRef(const ovColor& color) {
    return RGB(color.red() / 257, color.green() / 257, color.blue() / 257);
}

void ovPaintParentBackground(ovWindow& control, ovDevice& device, const ovRect& client) {
    device.fillRect(client, ovBrush(ovColor(1)));
    control.paintBackground(device);
}

namespace {

constexpr int kFontKinds = 4;

// Each font is made on first use and then kept, so callers must not delete the handle. A kind
// outside 0 to 3 falls back to 0.
HGDIOBJ sharedFont(int kind) {
    static ovFont* fonts[kFontKinds] = {};
    if (kind < 0 || kind >= kFontKinds) kind = 0;
    if (fonts[kind] == nullptr) fonts[kind] = new ovFont(kind);
    return fonts[kind]->handle();
}

} // namespace

ovControlFontScope::ovControlFontScope(ovDevice& device, int kind)
    : dc_(device.dc()), previous_(SelectObject(dc_, sharedFont(kind))) {}

ovControlFontScope::~ovControlFontScope() {
    // Scopes on one device must end in reverse order, or an older font would be put back too
    // early.
    SelectObject(dc_, previous_);
}

void ovDrawMissingPictureCross(ovDevice& device, const ovRect& client) {
    ovStrokeLines(device, RGB(0, 0, 0), 2, {{client.left(), client.top()}, {client.right(), client.bottom()}});
    ovStrokeLines(device, RGB(0, 0, 0), 2, {{client.right(), client.top()}, {client.left(), client.bottom()}});
}
