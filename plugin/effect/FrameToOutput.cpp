// OrvalisPlug: the rendered picture copied into the host's output world, over the input layer when asked.
#include "plugin/effect/OrvalisPlug.h"

#include "foundation/RGBAColor.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/WorldPixels.h"
#include "render/image/ImageBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using hostsdk::HostWorld;
using hostsdk::PixelFormat;

namespace {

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

void failWithMessage(hostsdk::HostReply* outData, const char* message) {
    if (outData == nullptr) return;
    std::snprintf(outData->returnMessage, sizeof outData->returnMessage, "%s", message);
    outData->outFlags |= hostsdk::kOutFlagDisplayErrorMessage;
}

} // namespace

int OrvalisPlug::worldsForOutput(HostWorld& output, HostWorld& input, bool composite) {
    if (!isSmartRender()) {
        // Without smart rendering both worlds are the host's 8-bit layers, whatever they say of themselves.
        if (context_.output == nullptr) return hostsdk::kErrInternalStructDamaged;
        output = *context_.output;
        output.format = PixelFormat::Argb8;
        if (composite && context_.params != nullptr && context_.params[0] != nullptr) {
            input = context_.params[0]->layer;
            input.format = PixelFormat::Argb8;
        }
        return 0;
    }
    const auto* smart = static_cast<const hostsdk::HostSmartRenderExtra*>(context_.extra);
    if (smart == nullptr || smart->checkoutLayerPixels == nullptr || smart->checkoutOutput == nullptr)
        return hostsdk::kErrBadCallbackParam;
    void* ref = context_.inData->effectRef;
    HostWorld* inputWorld = nullptr;
    HostWorld* outputWorld = nullptr;
    if (const int error = smart->checkoutLayerPixels(ref, hostsdk::kCheckoutInputForComposite, &inputWorld))
        return error;
    if (const int error = smart->checkoutOutput(ref, &outputWorld)) return error;
    if (outputWorld == nullptr) return hostsdk::kErrInternalStructDamaged;
    PixelFormat format = PixelFormat::Argb8;
    try {
        const auto& worlds =
            acquireSuite<hostsdk::WorldSuiteV2>(context_.inData, hostsdk::kWorldSuite, hostsdk::kWorldSuiteVersion);
        if (worlds.getPixelFormat == nullptr || worlds.getPixelFormat(outputWorld, &format) != 0)
            format = PixelFormat::Argb8;
    } catch (const HostSuiteUnavailable& unavailable) {
        failWithMessage(context_.outData, "Couldn't load suite.");
        return unavailable.code();
    }
    output = *outputWorld;
    output.format = format;
    if (inputWorld != nullptr) {
        input = *inputWorld;
        input.format = format;
    }
    return 0;
}

int OrvalisPlug::copyFrameToOutput(const ImageBuffer* picture, bool composite) {
    HostWorld output, inputWorld;
    if (const int error = worldsForOutput(output, inputWorld, composite)) return error;
    if (!hostsdk::worldIsUsable(output)) return hostsdk::kErrInternalStructDamaged;
    // An input the host could not give counts as empty; one smaller than the output is read only inside its
    // own size.
    const HostWorld* input = composite && hostsdk::worldIsUsable(inputWorld) ? &inputWorld : nullptr;
    const bool withPicture = picture != nullptr && picture->width() > 0 && picture->height() > 0;
    const double* shadow = withPicture ? picture->auxPlane() : nullptr;
    for (int i = 0; i < output.height; ++i) {
        for (int j = 0; j < output.width; ++j) {
            RGBAColor color;
            if (withPicture) picture->getPixel(j, i, color);
            if (composite) {
                RGBAColor below;
                if (input != nullptr && j < input->width && i < input->height)
                    below = readWorldPixel(input->data, input->rowBytes, input->format, j, i);
                double s = 0.0;
                if (shadow != nullptr) {
                    const int x = std::min(j, picture->width() - 1), y = std::min(i, picture->height() - 1);
                    s = shadow[static_cast<size_t>(y) * picture->width() + x];
                }
                color = compositeOver(color, below, s);
            }
            writeWorldPixel(output.data, output.rowBytes, output.format, j, i, color);
        }
    }
    return 0;
}
