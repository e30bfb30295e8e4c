// OrvalisPlug: the rendered picture copied into the host's output world, over the input layer when asked.
#include "plugin/effect/OrvalisPlug.h"

#include "foundation/RGBAColor.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/WorldPixels.h"
#include "render/image/ImageBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

using hostsdk::HostWorld;
using hostsdk::PixelFormat;

namespace {

// The render over the input pixel; s is the picture's shadow at the pixel.
RGBAColor compositeOver(const RGBAColor& render, const RGBAColor& input, double s) {
    RGBAColor out = render;
    if (render.a > 0.0f) {
        // The input's share is what the render's alpha and the shadow leave over, never below
        // zero. With alpha 0.5 and shadow 0.2, t is 0.3: the colour is 0.3 of the input plus 0.5
        // of the render, and over an opaque input the alpha becomes 0.8.
        const double t = std::max(0.0, 1.0 - (render.a + s));
        if (t > 0.0) {
            out.r = static_cast<float>(t * input.r + render.a * render.r);
            out.g = static_cast<float>(t * input.g + render.a * render.g);
            out.b = static_cast<float>(t * input.b + render.a * render.b);
            out.a = static_cast<float>(render.a + t * input.a);
        }
        return out;
    }
    // Where the render covers nothing, the input's colour stays and the shadow only lowers its
    // alpha: an opaque input under a shadow of 0.25 ends at 0.75.
    out = input;
    out.a = static_cast<float>(input.a * (1.0 - s));
    return out;
}

// Only fills in the reply; the caller still has to return an error code itself.
void failWithMessage(hostsdk::HostReply* outData, const char* message) {
    if (outData == nullptr) return;
    std::snprintf(outData->returnMessage, sizeof outData->returnMessage, "%s", message);
    outData->outFlags |= hostsdk::kOutFlagDisplayErrorMessage;
}

} // namespace

// Fills in the caller's two world descriptions and returns 0 or an error. When there is no input
// to give, input is left as the caller passed it, and copyFrameToOutput then tests whether it is
// usable.
int OrvalisPlug::worldsForOutput(HostWorld& output, HostWorld& input, bool composite) {
    if (!isSmartRender()) {
        // Without smart rendering both worlds are the host's 8-bit layers, whatever they say of themselves.
        if (context_.output == nullptr) return hostsdk::kErrInternalStructDamaged;
        // Copies the description, not the pixels: data still points at the host's memory, so rows
        // written through the copy reach the host. The format is set on the copy only, and the
        // host's own structure keeps its value.
        output = *context_.output;
        output.format = PixelFormat::Argb8;
        // Parameter 0 is the input layer. A missing one is not an error, since the picture can
        // still be written without it.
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
    // A failed checkout ends the copy, but a successful one that yields no input world is accepted
    // and handled below.
    if (const int error = smart->checkoutLayerPixels(ref, hostsdk::kCheckoutInputForComposite, &inputWorld))
        return error;
    if (const int error = smart->checkoutOutput(ref, &outputWorld)) return error;
    if (outputWorld == nullptr) return hostsdk::kErrInternalStructDamaged;
    // 8-bit is the fallback when the suite lacks the query or the query fails. Only a suite that
    // cannot be acquired ends the copy with an error.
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
        // The input is read in the format found for the output; its own format is not queried.
        input.format = format;
    }
    return 0;
}

int OrvalisPlug::copyFrameToOutput(const ImageBuffer* picture, bool composite) {
    HostWorld output, inputWorld;
    // Must come first: the buffers and loops below take their sizes from the output world it fills
    // in.
    if (const int error = worldsForOutput(output, inputWorld, composite)) return error;
    if (!hostsdk::worldIsUsable(output)) return hostsdk::kErrInternalStructDamaged;
    // An input the host could not give counts as empty; one smaller than the output is read only inside its
    // own size.
    const HostWorld* input = composite && hostsdk::worldIsUsable(inputWorld) ? &inputWorld : nullptr;
    // A null or empty picture does not end the copy: each output row is still written, from
    // default pixels, so the host's old contents do not remain.
    const bool withPicture = picture != nullptr && picture->width() > 0 && picture->height() > 0;
    // The auxiliary plane is read as one double per pixel, with rows as long as the picture is
    // wide.
    const double* shadow = withPicture ? picture->auxPlane() : nullptr;
    // An in-memory float picture is read in place; any other through its pixel store.
    const auto* floats = withPicture && picture->format() == ImageBuffer::kFloat
                             ? static_cast<const RGBAColor*>(picture->pixelData())
                             : nullptr;
    const int pictureWidth = withPicture ? picture->width() : 0;
    // Both buffers hold one output row and are reused for every row, so whatever a row does not
    // overwrite would carry over from the one before.
    std::vector<RGBAColor> row(static_cast<size_t>(output.width));
    std::vector<RGBAColor> below(static_cast<size_t>(output.width));
    for (int i = 0; i < output.height; ++i) {
        // Outside the picture its edge pixels repeat.
        const int y = withPicture ? std::min(i, picture->height() - 1) : 0;
        // The row offset is computed in size_t, so a large picture does not overflow int.
        const RGBAColor* pictureRow = floats != nullptr ? floats + static_cast<size_t>(y) * pictureWidth : nullptr;
        // A float row as wide as the output goes to the host as it lies, unless it is composited.
        const RGBAColor* source =
            pictureRow != nullptr && !composite && pictureWidth >= output.width ? pictureRow : row.data();
        // The pointer comparison tells whether the row has to be built. When source points
        // straight into the picture, this step is skipped and nothing is copied.
        if (source == row.data()) {
            for (int j = 0; j < output.width; ++j) {
                // A picture 100 wide in an output 120 wide gives columns 100 to 119 the pixel of
                // column 99. Without a picture this is -1, but then no branch below uses it.
                const int x = std::min(j, pictureWidth - 1);
                if (pictureRow != nullptr)
                    row[j] = pictureRow[x];
                else if (withPicture)
                    picture->getPixel(j, i, row[j]);
                else
                    row[j] = RGBAColor{};
            }
        }
        // Compositing changes row in place. That reaches the host because source is never the
        // picture's own row when composite is set, so the picture itself is not altered.
        if (composite) {
            // Cleared for each row, since an input narrower or shorter than the output fills only
            // part of it; otherwise pixels of an earlier row would show beside or below the input.
            std::fill(below.begin(), below.end(), RGBAColor{});
            if (input != nullptr && i < input->height)
                readWorldRow(static_cast<const unsigned char*>(input->data) + i * input->rowBytes, input->format,
                             below.data(), std::min(input->width, output.width));
            // Uses the same clamped row as the picture, and the column is clamped below, so the
            // edge shadow repeats along with the edge pixels.
            const double* shadowRow = shadow != nullptr ? shadow + static_cast<size_t>(y) * pictureWidth : nullptr;
            for (int j = 0; j < output.width; ++j) {
                const double s = shadowRow != nullptr ? shadowRow[std::min(j, pictureWidth - 1)] : 0.0;
                row[j] = compositeOver(row[j], below[j], s);
            }
        }
        // Rows are stepped by rowBytes, not by width times pixel size, because a host row may be
        // longer than its pixels. The float row is written in the output's own format.
        writeWorldRow(static_cast<unsigned char*>(output.data) + i * output.rowBytes, output.format, source,
                      output.width);
    }
    return 0;
}
