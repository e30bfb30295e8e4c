// CustomUIPixels: an image of the effect's interface turned into the host's pixel layout.
#include "plugin/effect/CustomUIPixels.h"

#include "foundation/RGBAColor.h"
#include "render/image/ImageBuffer.h"

namespace {

// Held to 0..1 first: a channel above 1 would otherwise wrap round to a dark byte. NaN counts as 0.
uint8_t channelByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint8_t>(value * 255.0f);
}

} // namespace

HostPixelBuffer hostPixelsOf(const ImageBuffer& image) {
    HostPixelBuffer buffer;
    if (image.width() <= 0 || image.height() <= 0) return buffer;
    buffer.width = image.width();
    buffer.height = image.height();
    buffer.bytes.resize(static_cast<size_t>(buffer.width) * buffer.height * 4);
    uint8_t* out = buffer.bytes.data();
    for (int row = 0; row < buffer.height; ++row) {
        const int imageRow = buffer.height - 1 - row;
        for (int x = 0; x < buffer.width; ++x, out += 4) {
            RGBAColor color;
            image.getPixel(x, imageRow, color);
            out[0] = channelByte(color.b);
            out[1] = channelByte(color.g);
            out[2] = channelByte(color.r);
            out[3] = channelByte(color.a);
        }
    }
    return buffer;
}
