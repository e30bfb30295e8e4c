// ovBrush: a solid brush of the high bytes of a colour's 16-bit channels.
#include "toolkit/ovBrush.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovColor.h"

ovBrush::ovBrush(const ovColor& color) {
    handle_ = CreateSolidBrush(RGB(color.red() >> 8, color.green() >> 8, color.blue() >> 8));
}

ovBrush::ovBrush(int red, int green, int blue) {
    handle_ = CreateSolidBrush(RGB((red >> 8) & 0xFF, (green >> 8) & 0xFF, (blue >> 8) & 0xFF));
}
