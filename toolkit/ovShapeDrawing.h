#pragma once

#include <initializer_list>

#include "platform/win/WinTypes.h"

class ovDevice;

// A closed polygon filled with one colour and outlined with a 1-pixel pen of another.
void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, const POINT* points, int count);
void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, std::initializer_list<POINT> points);

// A triangle with a horizontal base, drawn row by row in rectangles: each row's end pixels and the
// base row in the outline colour, the rest in the fill colour. The tip may lie above or below the
// base. Much cheaper than a general polygon on a device, for the small thumbs drawn at every drag step.
void ovFillTriangleRows(ovDevice& device, COLORREF fill, COLORREF outline, POINT tip, int baseLeft, int baseRight,
                        int baseY);
