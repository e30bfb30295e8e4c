// What a device context tells about the device behind it.
#include "platform/win/DeviceContext.h"
#include "platform/win/DisplayBackend.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WinGdi.h"

using namespace kinemora::win;

int GetDeviceCaps(HDC hdc, int index) {
    const DeviceContext* dc = Gdi::instance().context(hdc);
    if (!dc) return 0;
    switch (index) {
    case HORZRES: return display().screenWidth();
    case VERTRES: return display().screenHeight();
    case BITSPIXEL: {
        // A memory device context takes the depth of the bitmap selected into it; windows and
        // the screen are 32-bit surfaces.
        const Surface* surface = dc->kind == DeviceContext::Kind::Memory ? dc->surface() : nullptr;
        return surface ? surface->bitsPerPixel() : 32;
    }
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}
