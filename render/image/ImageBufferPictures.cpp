// Conversions between the image class and the toolkit's pictures and program resources.
#include <algorithm>
#include <string>

#include "foundation/OutOfMemory.h"
#include "foundation/UserAlert.h"
#include "platform/win/WinGdi.h"
#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"
#include "toolkit/ovPicture.h"

// Carries pixels between the image's own store and the toolkit's pictures, and draws the bitmap
// section to a device. Pictures come in through the constructor, which reads colours, or through
// fromResource, which reads raw bytes; both fill a float image. They go out through toPicture,
// which can lay the image over a background and surround it with a border. drawDIB uses only the
// recorded section, so one must have been made before it shows anything.
ImageBuffer::ImageBuffer(const ovPicture& picture) {
    reset();
    const int w = picture.width(), h = picture.height();
    allocate(w, h, kFloat);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBAColor color;
            picture.getPixel(x, h - 1 - y, color);
            setPixel(x, y, color);
        }
}

// Builds a float image from a program resource, optionally as a white mask whose alpha is the
// resource's red.
std::unique_ptr<ImageBuffer> ImageBuffer::fromResource(int resourceId, bool alphaFromRed) {
    std::unique_ptr<ovPicture> picture;
    try {
        picture = std::make_unique<ovPicture>(resourceId);
    } catch (...) {
        // Whatever goes wrong while building the picture is reported as a missing resource, then
        // handed on through throwOutOfMemory.
        showUserAlert(("ERROR: Missing resource #" + std::to_string(resourceId)).c_str());
        throwOutOfMemory();
    }
    const int w = picture->width(), h = picture->height();
    auto image = std::make_unique<ImageBuffer>(w, h, kFloat);
    constexpr double kInputScale = 1.0 / 255.0;
    // 24-bit pixels have no fourth byte to read, so their alpha is set to 1.
    const bool opaque = picture->bitsPerPixel() == 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* bytes = picture->pixelAddress(x, y);
            if (bytes == nullptr) continue;
            // The bytes lie in the order blue, green, red, alpha.
            RGBAColor color{static_cast<float>(bytes[2] * kInputScale), static_cast<float>(bytes[1] * kInputScale),
                            static_cast<float>(bytes[0] * kInputScale),
                            opaque ? 1.0f : static_cast<float>(bytes[3] * kInputScale)};
            // A red byte of 128 becomes white at alpha 0.502.
            if (alphaFromRed) color = RGBAColor{1.0f, 1.0f, 1.0f, color.r};
            image->setPixel(x, y, color);
        }
    return image;
}

bool ImageBuffer::drawDIB(HDC dc, int x, int y) const {
    // Having no section is not an error: nothing is drawn and the result is still true.
    if (dibBits_ == nullptr) return true;
    const int rows = dibHeader_.biHeight < 0 ? -dibHeader_.biHeight : dibHeader_.biHeight;
    BITMAPINFO info{};
    info.bmiHeader = dibHeader_;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(dibHeader_.biWidth), static_cast<DWORD>(rows), 0, 0, 0,
                      static_cast<UINT>(rows), dibBits_, &info, DIB_RGB_COLORS);
    return true;
}

// Fills the given picture, or a new 24-bit one with room for the borders, and returns it as a raw
// pointer; a new one is the caller's to delete.
ovPicture* ImageBuffer::toPicture(const ImageBuffer* background, ovPicture* picture, bool blackFrame, int borderX,
                                  int borderY) const {
    const int w = std::max(width_, 0), h = std::max(height_, 0);
    if (picture == nullptr) picture = new ovPicture(w + 2 * borderX, h + 2 * borderY, 24);
    const int pictureWidth = picture->width(), pictureHeight = picture->height();
    const int step = picture->bitsPerPixel() / 8;
    auto clear = [&](int x, int y) {
        if (uint8_t* p = picture->pixelAddress(x, y)) p[0] = p[1] = p[2] = 0;
    };
    if (borderX == 0) {
        for (int y = 0; y < borderY; ++y)
            for (int x = 0; x < pictureWidth; ++x) {
                clear(x, y);
                clear(x, borderY + h + y);
            }
    } else {
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < borderX; ++x) {
                clear(x, y);
                clear(borderX + w + x, y);
            }
    }
    // Fewer than three bytes per pixel leave no room for blue, green and red, so only the border
    // is cleared.
    if (!store_ || format_ == kNone || step < 3) return picture;
    for (int y = 0; y < h; ++y) {
        uint8_t* out = picture->pixelAddress(borderX, y + borderY);
        for (int x = 0; x < w && out != nullptr; ++x, out += step) {
            // A picture passed in may be narrower than image and border together; the rest of the
            // row is dropped.
            if (x + borderX >= pictureWidth) break;
            RGBAColor c;
            readPixel(x, y, c);
            if (blackFrame && (x == 0 || y == 0 || x == w - 1 || y == h - 1)) c = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
            if (background != nullptr) {
                RGBAColor under;
                if (background->getPixel(x, y, under) == -1 && !background->store_) under = RGBAColor{};
                // The blend adds the top colour unscaled, as premultiplied, so colour left in a
                // fully transparent pixel would show through.
                if (c.a == 0.0f) c.r = c.g = c.b = 0.0f;
                const float k = 1.0f - c.a;
                // Red 0.2 at alpha 0.25 over 0.4 gives 0.3 + 0.2 = 0.5.
                c = RGBAColor{under.r * k + c.r, under.g * k + c.g, under.b * k + c.b, 1.0f};
            }
            out[0] = outputByte(c.b);
            out[1] = outputByte(c.g);
            out[2] = outputByte(c.r);
        }
    }
    return picture;
}
