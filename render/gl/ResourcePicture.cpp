// Pictures compiled into the program (24-bit bitmap resources) as float images.
#include "render/gl/ResourcePicture.h"

#include "render/image/ImageBuffer.h"
#include "toolkit/ovPicture.h"

namespace {

// Turns a compiled-in bitmap into a float image pixel by pixel, reversing the blue, green, red
// byte order. The image is handed over only once it is whole, so a failure part way leaves the
// caller's pointer as it was.
constexpr int kProxyLayerMapResource = 339;
constexpr int kResourceBits = 24;

} // namespace

int loadResourcePicture(int resourceId, const char* name, std::unique_ptr<ImageBuffer>& out) {
    ovPicture picture(resourceId);
    const int width = picture.width(), height = picture.height();
    if (width <= 0 || height <= 0 || !picture.bitsPointer() || picture.bitsPerPixel() != kResourceBits) return -1;
    auto image = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kFloat);
    image->setPath(name);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* bgr = picture.pixelAddress(x, y);
            if (!bgr) return -1;
            // Byte 255 becomes 1.0 and byte 51 becomes 0.2; 24 bits hold no alpha, so it is set to
            // 1.
            RGBAColor color{bgr[2] / 255.0f, bgr[1] / 255.0f, bgr[0] / 255.0f, 1.0f};
            image->setPixel(x, y, color);
        }
    out = std::move(image);
    return 0;
}

int loadProxyLayerMapPicture(std::unique_ptr<ImageBuffer>& out) {
    return loadResourcePicture(kProxyLayerMapResource, "ProxyLayerMap", out);
}
