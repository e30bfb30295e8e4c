#pragma once

#include <initializer_list>

#include "platform/win/WinTypes.h"

class ovDevice;

// A closed polygon filled with one colour and outlined with a 1-pixel pen of another.
void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, const POINT* points, int count);
void ovFillPolygon(ovDevice& device, COLORREF fill, COLORREF outline, std::initializer_list<POINT> points);
