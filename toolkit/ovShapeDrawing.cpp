// Filled and outlined polygons for the dragged controls' markers, arrows and thumbs.
#include "toolkit/ovShapeDrawing.h"

#include <cmath>
#include <cstdlib>

#include "platform/win/WinGdi.h"
#include "toolkit/ovDevice.h"

void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, const POINT* points, int count) {
    HDC dc = device.dc();
    HPEN pen = CreatePen(PS_SOLID, 1, outline);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    Polygon(dc, points, count);
    // The context goes on using the pen and brush selected into it, so the previous pair is put
    // back before the new pair is deleted.
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, std::initializer_list<POINT> points) {
    ovFillPolygon(device, fill, outline, points.begin(), static_cast<int>(points.size()));
}

// Each row interpolates between the tip and the base corners. With the tip at (10, 0) and a base
// from 5 to 15 at y 5, row 1 has t = 0.2 and runs from 9 to 11: one fill pixel between two outline
// pixels.
void ovFillTriangleRows(ovDevice& device, COLORREF fill, COLORREF outline, POINT tip, int baseLeft, int baseRight,
                        int baseY) {
    HDC dc = device.dc();
    HBRUSH fillBrush = CreateSolidBrush(fill);
    HBRUSH outlineBrush = CreateSolidBrush(outline);
    const int rows = std::abs(baseY - tip.y);
    const int direction = baseY >= tip.y ? 1 : -1;
    for (int i = 0; i <= rows; ++i) {
        const int y = tip.y + i * direction;
        // A tip level with the base gives zero rows; t = 1 then draws the base line once instead
        // of dividing by zero.
        const double t = rows > 0 ? static_cast<double>(i) / rows : 1.0;
        const int left = static_cast<int>(std::lround(tip.x + t * (baseLeft - tip.x)));
        const int right = static_cast<int>(std::lround(tip.x + t * (baseRight - tip.x)));
        // FillRect leaves out the right and bottom edges, hence the added ones.
        const RECT row{left, y, right + 1, y + 1};
        // A row of one or two pixels has no inside, so it is all outline, as is the base row.
        if (i == rows || right - left < 2) {
            FillRect(dc, &row, outlineBrush);
            continue;
        }
        const RECT inside{left + 1, y, right, y + 1};
        const RECT leftEnd{left, y, left + 1, y + 1}, rightEnd{right, y, right + 1, y + 1};
        FillRect(dc, &inside, fillBrush);
        FillRect(dc, &leftEnd, outlineBrush);
        FillRect(dc, &rightEnd, outlineBrush);
    }
    DeleteObject(fillBrush);
    DeleteObject(outlineBrush);
}
