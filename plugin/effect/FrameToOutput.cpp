// OrvalisPlug: the rendered picture copied into the host's output world, over the input layer when asked.
#include "plugin/effect/OrvalisPlug.h"

#include "foundation/RGBAColor.h"
#include "render/image/ImageBuffer.h"

#include <algorithm>
#include <cstdint>

using hostsdk::HostWorld;
using hostsdk::PixelFormat;

namespace {

// A channel as the host stores it: the float times the format's range, cut towards zero, low bits kept. The
// value is held inside the range of int first, where the cut is defined.
int64_t cutChannel(float value, double range) {
    const double scaled = std::clamp(static_cast<double>(value) * range, -2147483648.0, 2147483647.0);
    return static_cast<int64_t>(scaled);
}

RGBAColor readArgb8(const HostWorld& world, int x, int y) {
    const auto* pixel = static_cast<const uint8_t*>(world.data) + y * world.rowBytes + x * 4;
    const float scale = 1.0f / 255.0f;
    return RGBAColor{pixel[1] * scale, pixel[2] * scale, pixel[3] * scale, pixel[0] * scale};
}

void writeArgb8(HostWorld& world, int x, int y, const RGBAColor& color) {
    auto* pixel = static_cast<uint8_t*>(world.data) + y * world.rowBytes + x * 4;
    pixel[0] = static_cast<uint8_t>(cutChannel(color.a, 255.0));
    pixel[1] = static_cast<uint8_t>(cutChannel(color.r, 255.0));
    pixel[2] = static_cast<uint8_t>(cutChannel(color.g, 255.0));
    pixel[3] = static_cast<uint8_t>(cutChannel(color.b, 255.0));
}

// The render over the input pixel; s is the picture's shadow at the pixel.
RGBAColor compositeOver(const RGBAColor& render, const RGBAColor& input, double s) {
    RGBAColor out = render;
    if (render.a > 0.0f) {
        const double t = std::max(0.0, 1.0 - (render.a + s));
        if (t > 0.0) {
            out.r = static_cast<float>(t * input.r + render.a * render.r);
            out.g = static_cast<float>(t * input.g + render.a * render.g);
            out.b = static_cast<float>(t * input.b + render.a * render.b);
            out.a = static_cast<float>(render.a + t * input.a);
        }
        return out;
    }
    out = input;
    out.a = static_cast<float>(input.a * (1.0 - s));
    return out;
}

} // namespace

int OrvalisPlug::copyFrameToOutput(const ImageBuffer* picture, bool composite) {
    // Without smart rendering both worlds are the host's 8-bit layers, whatever they say of themselves.
    if (context_.output == nullptr) return hostsdk::kErrInternalStructDamaged;
    HostWorld output = *context_.output;
    output.format = PixelFormat::Argb8;
    if (!hostsdk::worldIsUsable(output)) return hostsdk::kErrInternalStructDamaged;
    HostWorld inputWorld;
    const HostWorld* input = nullptr;
    if (composite && context_.params != nullptr && context_.params[0] != nullptr) {
        inputWorld = context_.params[0]->layer;
        inputWorld.format = PixelFormat::Argb8;
        if (hostsdk::worldIsUsable(inputWorld)) input = &inputWorld;
    }
    const bool withPicture = picture != nullptr && picture->width() > 0 && picture->height() > 0;
    const double* shadow = withPicture ? picture->auxPlane() : nullptr;
    for (int i = 0; i < output.height; ++i) {
        for (int j = 0; j < output.width; ++j) {
            RGBAColor color;
            if (withPicture) picture->getPixel(j, i, color);
            if (composite) {
                RGBAColor below;
                // Outside the input's pixels the input counts as empty.
                if (input != nullptr && j < input->width && i < input->height) below = readArgb8(*input, j, i);
                double s = 0.0;
                if (shadow != nullptr) {
                    const int x = std::min(j, picture->width() - 1), y = std::min(i, picture->height() - 1);
                    s = shadow[static_cast<size_t>(y) * picture->width() + x];
                }
                color = compositeOver(color, below, s);
            }
            writeArgb8(output, j, i, color);
        }
    }
    return 0;
}
