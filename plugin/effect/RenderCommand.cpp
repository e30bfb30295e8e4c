// The render commands: the frame at the host's current time, copied into the output world.
#include "plugin/effect/RenderCommand.h"

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/CommandContext.h"
#include "plugin/effect/EffectMain.h"
#include "plugin/effect/KinemoraPlug.h"
#include "render/FloatAccumBuffer.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RenderPoll.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

using namespace hostsdk;

namespace {

// The value 1.0 in the host's 16.16 fixed-point numbers.
constexpr double kHostFixedOne = 65536.0;
constexpr double kShutterDegreesPerFrame = 360.0;

// The denominator must not be zero; renderCommand calls this only after hostFrameIsUsable has
// accepted the call data.
double ratioValue(const HostRatio& ratio) {
    return static_cast<double>(ratio.num) / static_cast<double>(ratio.den);
}

// Gives 0 for a plug whose ignoresFieldRendering() is false and for field values other than 1 and
// 2. The result goes only to the accumulation buffer, so a frame made from one sample does not use
// it.
int fieldMode(const OrvalisPlug& plug, const HostCallData& inData) {
    if (!plug.ignoresFieldRendering()) return 0;
    return inData.field == 1 ? 1 : inData.field == 2 ? 2 : 0;
}

// Removes the poll callback and unbinds however the command ends.
struct RenderBinding {
    const CommandContext& context;
    OrvalisPlug* plug;
    // The callback goes first because it holds a pointer to the call data. A null plug needs no
    // unbinding: bindPlugForCommand has already released its lock.
    ~RenderBinding() {
        setRenderPollCallback(nullptr, nullptr);
        if (plug != nullptr) unbindPlug(plug, context);
    }
};

} // namespace

// With shutter 0.5, phase -0.25, 4 samples, step 1000 and base 5000, the samples fall at 4750,
// 4875, 5000 and 5125. The closing moment, 5250, is not sampled, as i stays below samples.
int64_t sampleTime(int i, int samples, double shutter, double phase, int64_t timeStep, int64_t baseTime) {
    const double time =
        std::trunc((i * shutter / samples + phase) * static_cast<double>(timeStep) + static_cast<double>(baseTime));
    constexpr double kLowest = -9223372036854775808.0; // -2^63
    constexpr double kHighest = 9223372036854774784.0; // the largest double below 2^63
    // Written as a negation so that NaN, which fails every comparison, also ends here and does not
    // reach the cast.
    if (!(time > kLowest)) return std::numeric_limits<int64_t>::min();
    // Converting a double of 2^63 or more to int64_t is undefined, so the time is capped before
    // the cast.
    if (time >= kHighest) return static_cast<int64_t>(kHighest);
    return static_cast<int64_t>(time);
}

// The sign is kept, so a phase of -90 degrees, stored as -5898240, gives -0.25.
double shutterFrames(int32_t fixedDegrees) {
    return fixedDegrees / kHostFixedOne / kShutterDegreesPerFrame;
}

int renderCommand(const CommandContext& context) {
    HostCallData* inData = context.inData;
    // Created before the first check, so every return below clears the callback and unbinds the
    // plug.
    RenderBinding binding{context, bindPlugForCommand(context)};
    if (binding.plug == nullptr) throw std::runtime_error("no plug object");
    OrvalisPlug& plug = *binding.plug;
    // A host's values the frame cannot be made from: zero denominators, sizes out of range, short rows.
    if (!hostFrameIsUsable(*inData) || context.output == nullptr || !worldIsUsable(*context.output))
        return kErrInternalStructDamaged;
    // An instance whose project could not be read has no application: it yields no picture.
    if (plug.plugApp() == nullptr) return kErrInterruptCancel;
    setRenderPollCallback(reportProgressToHost, inData);
    // Clears an abort left by an earlier render, which would otherwise carry over into this one.
    setRenderAbort(false, 0);
    VellSceneRenderer& renderer = plug.plugApp()->sceneManager().sceneRenderer();
    ViewDisplayState& settings = renderer.outputSettings();
    const double dx = ratioValue(inData->downsampleX), dy = ratioValue(inData->downsampleY);
    plug.setDownsampling(dx, dy);
    int width = context.output->width, height = context.output->height;
    if (plug.isSmartRender()) {
        // The input layer's size, as the host will deliver it, sets the frame.
        const auto* smart = static_cast<const HostSmartRenderExtra*>(context.extra);
        if (smart == nullptr || smart->checkoutLayerPixels == nullptr) return kErrBadCallbackParam;
        HostWorld* input = nullptr;
        if (const int error = smart->checkoutLayerPixels(inData->effectRef, kCheckoutInputForFrameSize, &input))
            return error;
        // The host can report success and still deliver no layer, so the pointer is tested as well
        // as the error code.
        if (input == nullptr || !worldIsUsable(*input)) return kErrInternalStructDamaged;
        width = input->width;
        height = input->height;
    }
    // The full-resolution size. For an input 960 wide at a downsampling of 1/2 this is 1920, and
    // in a smart render renderFrame multiplies it down to 960 again.
    settings.frameWidth = width / dx;
    settings.frameHeight = height / dy;
    settings.pixelAspect = ratioValue(inData->pixelAspectRatio);
    // Shutter and phase as parts of a frame, so that the samples spread over the open shutter only.
    const double shutter = shutterFrames(inData->shutterAngle);
    const double phase = shutterFrames(inData->shutterPhase);
    const bool lowQuality = inData->quality == 0;
    const int field = fieldMode(plug, *inData);
    int samples = plug.plugApp()->trackManager().motionBlurPasses();
    // One sample is enough when the renderer blurs by itself, at low quality, or with a closed
    // shutter. A pass count below 1 is raised to 1, so the loop runs at least once.
    if (plug.rendersOwnMotionBlur() || lowQuality || !(shutter > 0.0) || samples < 1) samples = 1;
    std::unique_ptr<FloatAccumBuffer> accumulation;
    if (samples > 1) {
        accumulation = std::make_unique<FloatAccumBuffer>(width, height, nullptr);
        accumulation->resetCount();
    }
    // Kept apart because the loop overwrites currentTime. Each sample is offset from the host's
    // own time and not from the sample before it.
    const int64_t baseTime = inData->currentTime;
    std::unique_ptr<ImageBuffer> picture;
    int result = 0;
    for (int i = 0; i < samples && result == 0; ++i) {
        if (accumulation) inData->currentTime = sampleTime(i, samples, shutter, phase, inData->timeStep, baseTime);
        // Frees the last sample's picture before the next is rendered, so that two do not take up
        // memory at once.
        picture.reset();
        try {
            // Asks for the software renderer, but prepareRenderSettings still picks OpenGL when
            // the host's quality is low.
            picture = plug.renderFrame(true);
        } catch (...) {
            // Any exception, whatever its cause, is reported under this code, and the end of the
            // function lets it through unchanged.
            result = kErrOutOfMemory;
            picture.reset();
            break;
        }
        // addImage gets a bare pointer without dimensions, so a picture of another size than the
        // buffer must be left out.
        if (accumulation && picture && picture->pixelData() != nullptr && picture->width() == width &&
            picture->height() == height)
            accumulation->addImage(static_cast<float*>(picture->pixelData()), field);
    }
    if (accumulation && result == 0 && picture && accumulation->passCount() > 0) accumulation->writeAverage(false);
    accumulation.reset();
    if (result == 0 && picture) {
        // renderFrame turned the renderer's own un-premultiplying off, so it happens here, once,
        // before the copy to the output.
        picture->unpremultiplyAlpha();
        result = plug.copyFrameToOutput(picture.get(), plug.compositesOnOriginal());
    } else if (result != kErrOutOfMemory) {
        // Also reached when no error occurred but renderFrame returned no picture.
        result = kErrInterruptCancel;
    }
    picture.reset();
    context.outData->outFlags |= kOutFlagRefreshUI;
    return result;
}
