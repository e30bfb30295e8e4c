// Filled and outlined polygons for the dragged controls' markers, arrows and thumbs.
#include "toolkit/ovShapeDrawing.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovDevice.h"

void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, const POINT* points, int count) {
    HDC dc = device.dc();
    HPEN pen = CreatePen(PS_SOLID, 1, outline);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    Polygon(dc, points, count);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, std::initializer_list<POINT> points) {
    ovFillPolygon(device, fill, outline, points.begin(), static_cast<int>(points.size()));
}
