// ovOffscreenDevice: a device over a 24-bit bottom-up bitmap of a window's client size, for flicker-free drawing.
#include "toolkit/ovOffscreenDevice.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovRect.h"
#include "toolkit/ovWindow.h"

ovOffscreenDevice::ovOffscreenDevice(ovWindow* window) : ovDevice(window, false) {
    ovRect client;
    if (window) window->getClientRect(client);
    header_.biWidth = client.width();
    header_.biHeight = client.height();
    header_.biPlanes = 1;
    header_.biBitCount = 24;
    header_.biCompression = BI_RGB;
    rowCount_ = client.height();
    columnCount_ = client.width();
    HDC screen = GetDC(nullptr);
    bitmap_ =
        CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header_), DIB_RGB_COLORS, &bits_, nullptr, 0);
    ReleaseDC(nullptr, screen);
    dc_ = CreateCompatibleDC(nullptr);
    previousBitmap_ = bitmap_ ? SelectObject(dc_, bitmap_) : nullptr;
    releaseOnDestroy_ = false;
}

ovOffscreenDevice::~ovOffscreenDevice() {
    if (previousBitmap_) SelectObject(dc_, previousBitmap_);
    DeleteDC(dc_);
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
}

void ovOffscreenDevice::copyTo(ovDevice* target) {
    if (!target || !bits_) return;
    ovRect r;
    target->getClientRect(r);
    SetDIBitsToDevice(target->dc(), r.left(), r.top(), static_cast<DWORD>(r.width()), static_cast<DWORD>(r.height()), 0,
                      0, 0, static_cast<UINT>(rowCount_), bits_, reinterpret_cast<const BITMAPINFO*>(&header_),
                      DIB_RGB_COLORS);
}

void ovOffscreenDevice::copyPartTo(ovDevice* target, const ovRect& sourceRect, const ovRect& destRect) {
    if (!target || !bits_) return;
    SetDIBitsToDevice(target->dc(), destRect.left(), destRect.top(), static_cast<DWORD>(destRect.width()),
                      static_cast<DWORD>(destRect.height()), sourceRect.left(), sourceRect.top(), 0,
                      static_cast<UINT>(rowCount_), bits_, reinterpret_cast<const BITMAPINFO*>(&header_),
                      DIB_RGB_COLORS);
}
