#pragma once

#include <initializer_list>

#include "platform/win/WinTypes.h"

class ovColor;
class ovDevice;
class ovRect;
class ovWindow;

// Drawing steps the controls share.

// A polyline through the points in a solid pen; the last point itself is not drawn.
void ovStrokeLines(ovDevice& device, COLORREF color, int width, std::initializer_list<POINT> points);
// Fills or outlines the rectangle in an interface colour.
void ovFillRect(ovDevice& device, const ovRect& rect, COLORREF color);
void ovFrameRect(ovDevice& device, const ovRect& rect, COLORREF color);
// The interface colour of a toolkit colour: each 16-bit component divided by 257.
COLORREF ovColorRef(const ovColor& color);
// Fills the rectangle with preset 1, then the parent's background over it, so the control blends into its panel.
void ovPaintParentBackground(ovWindow& control, ovDevice& device, const ovRect& client);
// Selects one of the controls' font kinds (0-3) into a device for its lifetime. The fonts are made once
// for the program: resolving a face costs far more than drawing a label.
class ovControlFontScope {
public:
    ovControlFontScope(ovDevice& device, int kind);
    ~ovControlFontScope();
    ovControlFontScope(const ovControlFontScope&) = delete;
    ovControlFontScope& operator=(const ovControlFontScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The black cross drawn for a picture that is missing: both diagonals of the rectangle, 2 pixels wide.
void ovDrawMissingPictureCross(ovDevice& device, const ovRect& client);
