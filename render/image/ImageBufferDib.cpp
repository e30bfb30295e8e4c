// ImageBuffer's bitmap section, shared with the window system's drawing.
#include <cstring>

#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinGdi.h"

// Keeps a 32-bit copy of the image in a bitmap section that the window system can draw from.
// makeDIBSection converts the pixels and records handle, bits and header together; dibPixelAddress
// works only from the recorded bits and header, so later changes to the image don't reach the
// copy. deleteDIB ends the copy's life, and the bits must not be used after it.
HBITMAP ImageBuffer::makeDIBSection(bool flip) {
    if (!store_ || format_ == kNone || width_ <= 0 || height_ <= 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width_;
    // A negative height makes the section top-down, so row 0 comes first in memory.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width_) * static_cast<DWORD>(height_) * 4;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr || bits == nullptr) return nullptr;
    dibHandle_ = bitmap;
    dibBits_ = static_cast<uint8_t*>(bits);
    dibHeader_ = info.bmiHeader;
    const size_t stride = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        // With flip and height 4, image row 0 lands in section row 3.
        uint8_t* row = dibBits_ + static_cast<size_t>(flip ? height_ - 1 - y : y) * stride;
        for (int x = 0; x < width_; ++x, row += 4) {
            RGBAColor c;
            readPixel(x, y, c);
            row[0] = outputByte(c.b);
            row[1] = outputByte(c.g);
            row[2] = outputByte(c.r);
            row[3] = outputByte(c.a);
        }
    }
    return bitmap;
}

int ImageBuffer::deleteDIB() {
    if (dibHandle_ == nullptr) return 0;
    const int result = DeleteObject(dibHandle_);
    dibHandle_ = nullptr;
    // The bits belong to the section and go with it; null makes dibPixelAddress return null.
    dibBits_ = nullptr;
    return result;
}

uint8_t* ImageBuffer::dibPixelAddress(int x, int y) const {
    if (dibBits_ == nullptr) return nullptr;
    const int bytesPerPixel = dibHeader_.biBitCount / 8;
    size_t stride = static_cast<size_t>(dibHeader_.biWidth) * static_cast<size_t>(bytesPerPixel);
    // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, rounded to 16.
    if (dibHeader_.biBitCount > 15) stride = (stride + 3) & ~static_cast<size_t>(3);
    const int rows = dibHeader_.biHeight < 0 ? -dibHeader_.biHeight : dibHeader_.biHeight;
    const int row = dibHeader_.biHeight < 0 ? y : rows - y - 1;
    return dibBits_ + static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel) + static_cast<size_t>(row) * stride;
}
