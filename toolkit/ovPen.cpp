// ovPen: a solid pen; black without a colour.
#include "toolkit/ovPen.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovColor.h"

ovPen::ovPen(int width, const ovColor* color) {
    const COLORREF c = color ? RGB(color->red() >> 8, color->green() >> 8, color->blue() >> 8) : RGB(0, 0, 0);
    handle_ = CreatePen(PS_SOLID, width, c);
}
