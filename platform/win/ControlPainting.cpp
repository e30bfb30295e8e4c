// ControlPainting: the look of the layer's own controls and dialogs.
#include "platform/win/ControlPainting.h"

#include "platform/win/WinGdi.h"

namespace kinemora::win {

// The brush lives for this one call; without the delete each fill would leave a GDI object behind.
void fillSolid(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Lines are one pixel wide and lie inside r. The bottom and right ones come last, so they own the
// top-right and bottom-left corners.
void drawEdge(HDC dc, const RECT& r, bool sunken) {
    const COLORREF topLeft = sunken ? kDarkEdge : kLightEdge;
    const COLORREF bottomRight = sunken ? kLightEdge : kDarkEdge;
    fillSolid(dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
    fillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
    fillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    fillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

} // namespace kinemora::win
