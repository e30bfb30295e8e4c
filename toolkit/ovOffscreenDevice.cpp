// ovOffscreenDevice: a device over a 32-bit bottom-up bitmap of a window's client size, for flicker-free drawing; the
// window's surface has four bytes a pixel too, so the copy onto it moves whole pixels.
#include "toolkit/ovOffscreenDevice.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovRect.h"
#include "toolkit/ovWindow.h"

ovOffscreenBitmap::~ovOffscreenBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
}

HBITMAP ovOffscreenBitmap::fit(int width, int height, void** bits) {
    if (bitmap_ == nullptr || width != width_ || height != height_) {
        if (bitmap_) DeleteObject(bitmap_);
        BITMAPINFOHEADER header{};
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        bits_ = nullptr;
        bitmap_ =
            CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits_, nullptr, 0);
        ReleaseDC(nullptr, screen);
        width_ = width;
        height_ = height;
    }
    *bits = bits_;
    return bitmap_;
}

void ovOffscreenDevice::describe(ovWindow* window) {
    ovRect client;
    if (window) window->getClientRect(client);
    header_.biWidth = client.width();
    header_.biHeight = client.height();
    header_.biPlanes = 1;
    header_.biBitCount = 32;
    header_.biCompression = BI_RGB;
    rowCount_ = client.height();
    columnCount_ = client.width();
}

void ovOffscreenDevice::select(HBITMAP bitmap) {
    bitmap_ = bitmap;
    dc_ = CreateCompatibleDC(nullptr);
    previousBitmap_ = bitmap_ ? SelectObject(dc_, bitmap_) : nullptr;
    releaseOnDestroy_ = false;
}

ovOffscreenDevice::ovOffscreenDevice(ovWindow* window) : ovDevice(window, false) {
    describe(window);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap =
        CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header_), DIB_RGB_COLORS, &bits_, nullptr, 0);
    ReleaseDC(nullptr, screen);
    select(bitmap);
}

ovOffscreenDevice::ovOffscreenDevice(ovWindow* window, ovOffscreenBitmap& kept) : ovDevice(window, false) {
    describe(window);
    ownsBitmap_ = false;
    select(kept.fit(columnCount_, rowCount_, &bits_));
}

ovOffscreenDevice::~ovOffscreenDevice() {
    if (previousBitmap_) SelectObject(dc_, previousBitmap_);
    DeleteDC(dc_);
    if (bitmap_ && ownsBitmap_) DeleteObject(bitmap_);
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
