#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

class ovColor;
class ovPicture;

// What a window paints with: its background colour and picture (with the picture's offset) and, on a host in
// offscreen mode, the device context its windowless descendants draw into, the bitmap selected into it and a
// top-down RGBA copy of that bitmap's pixels. It owns the colour, the picture, the pixels and the bitmap, and
// the device context when told so.
struct ovWindowPainting {
    ovWindowPainting() = default;
    ~ovWindowPainting();
    ovWindowPainting(const ovWindowPainting&) = delete;
    ovWindowPainting& operator=(const ovWindowPainting&) = delete;

    ovColor* backgroundColor = nullptr;
    ovPicture* backgroundPicture = nullptr;
    int backgroundPictureId = 0;
    POINT backgroundOffset{};

    bool offscreen = false;
    HDC offscreenDC = nullptr;
    bool ownsOffscreenDC = false;
    HBITMAP offscreenBitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    void* offscreenBits = nullptr;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::uint8_t* pixels = nullptr;
};
