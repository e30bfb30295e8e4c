#include "toolkit/ovPicture.h"

#include "platform/win/WinGdi.h"
#include "platform/win/WinResources.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovRect.h"

ovPicture::ovPicture(int resourceId) : resourceId_(resourceId)
{
    HMODULE module = GetModuleHandleA(nullptr);
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId), RT_BITMAP))
        resource_ = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
}

int ovPicture::width() const { return resource_ ? resource_->biWidth : 0; }
int ovPicture::height() const
{
    if (!resource_)
        return 0;
    return resource_->biHeight < 0 ? -resource_->biHeight : resource_->biHeight;
}

bool ovPicture::draw(ovDevice& device, int x, int y, int span, int, int)
{
    if (!resource_ || width() <= 0)
        return true;
    const int w = width(), h = height();
    if (span <= 0)
        span = w;
    const auto* bits = reinterpret_cast<const unsigned char*>(resource_) + resource_->biSize;
    for (int left = x; left < x + span; left += w) {
        const int copyLeft = left + w > x + span ? x + span - w : left;
        SetDIBitsToDevice(device.dc(), copyLeft, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                          static_cast<UINT>(h), bits, reinterpret_cast<const BITMAPINFO*>(resource_), DIB_RGB_COLORS);
    }
    return true;
}
