// SplashPicture: the about box's background, drawn once per box.
#include "app/SplashPicture.h"

#include <algorithm>
#include <cstdint>

#include "toolkit/ovPicture.h"

namespace {

// Grey levels of the interface: the light face at the top, the panels' grey at the bottom, the frame's
// highlight and shadow.
constexpr int kTopGrey = 0xD8;
constexpr int kBottomGrey = 0xB4;
constexpr int kHighlight = 0xF0;
constexpr int kShadow = 0x64;
constexpr int kOutline = 0x2A;

void setGrey(ovPicture& picture, int x, int y, int grey) {
    std::uint8_t* pixel = picture.pixelAddress(x, y);
    if (pixel == nullptr) return;
    pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(grey);
    if (picture.bitsPerPixel() == 32) pixel[3] = 0xFF;
}

// Outline outermost, then a raised edge: highlight on the top and left, shadow on the bottom and right.
int frameGrey(int x, int y, int width, int height, int body) {
    const int fromEdge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
    if (fromEdge == 0) return kOutline;
    if (fromEdge > 2) return body;
    const bool lowerRight = x >= width - 1 - fromEdge || y >= height - 1 - fromEdge;
    return lowerRight ? kShadow : kHighlight;
}

} // namespace

std::unique_ptr<ovPicture> makeSplashPicture(int width, int height) {
    auto picture = std::make_unique<ovPicture>(width, height, 32);
    for (int y = 0; y < height; ++y) {
        const int body = kTopGrey + (kBottomGrey - kTopGrey) * y / (height > 1 ? height - 1 : 1);
        for (int x = 0; x < width; ++x) setGrey(*picture, x, y, frameGrey(x, y, width, height, body));
    }
    return picture;
}
