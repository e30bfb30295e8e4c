// CustomUIDrawing: the custom areas drawn through the host's drawing suites.
#include "plugin/effect/CustomUI.h"

#include "platform/win/WinGdi.h"
#include "plugin/effect/CustomUIParamLookup.h"
#include "plugin/effect/CustomUIPixels.h"
#include "plugin/effect/DrawingSuites.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/OrvalisPlug.h"
#include "plugin/effect/ParamReaders.h"
#include "render/image/ImageBuffer.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovCustomUIParam.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"

using namespace hostsdk;

namespace {

bool frameIsDrawable(const HostRect& frame) {
    return frame.right >= frame.left && frame.bottom >= frame.top && frame.right - frame.left <= kMaxCustomUIWidth;
}

// The picture button's image, made from its resource the first time it is drawn; null when the resource has no
// pixels.
const ImageBuffer* buttonImage(ovCustomUIParam& param) {
    auto& images = effectLibraryState().customUIImages;
    auto found = images.find(&param);
    if (found == images.end()) {
        ovPicture* picture = param.picture();
        std::shared_ptr<const ImageBuffer> image;
        if (picture != nullptr && picture->width() > 0 && picture->height() > 0)
            image = std::make_shared<const ImageBuffer>(*picture);
        found = images.emplace(&param, std::move(image)).first;
    }
    return found->second.get();
}

// The host panel's colour, or the toolkit's panel grey when the host cannot say.
ovColor panelColor(const HostCallData* inData) {
    HostColor16 color;
    if (hostBackgroundColor(inData, color) != 0) return ovColor(1);
    return ovColor(color.red, color.green, color.blue, ovColor::kRGB);
}

// Hands the pixels to the host as an image at the frame's origin: the host's answer to releasing the image, or
// -1 when nothing could be drawn.
int drawPixels(const CommandContext& context, HostEventExtra& event, const uint8_t* pixels, int width, int height) {
    const auto& customUI = acquireSuite<CustomUISuiteV1>(context.inData, kCustomUISuite, kCustomUISuiteVersion);
    HostDrawRef* drawRef = nullptr;
    if (customUI.getDrawingReference == nullptr || customUI.getDrawingReference(event.context, &drawRef) != 0)
        return -1;
    DrawingSuites suites;
    if (acquireDrawingSuites(context.inData, context.outData, suites) != 0) {
        releaseDrawingSuites(context.inData, context.outData, suites);
        return -1;
    }
    HostSupplier* supplier = nullptr;
    HostSurface* surface = nullptr;
    HostImage* image = nullptr;
    int result = -1;
    if (suites.draw->getSupplier(drawRef, &supplier) == 0 && suites.draw->getSurface(drawRef, &surface) == 0 &&
        suites.supplier->newImageFromBuffer(supplier, width, height, width * 4, kPixelLayoutBgrx, pixels, &image) ==
            0 &&
        image != nullptr) {
        const HostPointF origin{static_cast<float>(event.window.currentFrame.left),
                                static_cast<float>(event.window.currentFrame.top)};
        suites.surface->drawImage(surface, image, &origin, 1.0f);
        result = suites.supplier->releaseImage(image);
        event.outFlags |= kEventHandled;
    }
    releaseDrawingSuites(context.inData, context.outData, suites);
    return result;
}

int drawPicture(const CommandContext& context, HostEventExtra& event, ovCustomUIParam& param) {
    const ImageBuffer* image = buttonImage(param);
    if (image == nullptr) return 0;
    const HostPixelBuffer pixels = hostPixelsOf(*image);
    if (pixels.bytes.empty()) return 0;
    const int result = drawPixels(context, event, pixels.bytes.data(), pixels.width, pixels.height);
    return result < 0 ? 0 : result;
}

int drawControl(const CommandContext& context, HostEventExtra& event, ovCustomUIParam& param, ovWindow& window) {
    // A control in a host's panel always paints offscreen, into a memory context made once and kept (and freed)
    // by the window.
    if (window.offscreenDC() == nullptr) {
        window.setOffscreen(true);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        if (memory == nullptr) return 0;
        window.setOffscreenContext(memory, true);
    }
    if (auto* area = dynamic_cast<ovWindowParam*>(&param))
        area->attachToHost(nullptr, 0, 0, panelColor(context.inData));
    window.setNeedsRedraw(true);
    window.redrawNow(true);
    int width = 0, height = 0;
    const uint8_t* pixels = window.readPixels(&width, &height);
    if (pixels == nullptr || width <= 0 || height <= 0) return 0;
    drawPixels(context, event, pixels, width, height);
    return 0;
}

} // namespace

ovCustomUIParam* customParamOfEvent(const OrvalisPlug& plug, const HostEventExtra& event) {
    const EffectParameterList& list = plug.parameterList();
    const int position = event.window.paramIndex - 1;
    if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
    return dynamic_cast<ovCustomUIParam*>(list[static_cast<size_t>(position)].get());
}

int drawCustomUI(const CommandContext& context, HostEventExtra& event, OrvalisPlug& plug) {
    if (event.context == nullptr || !frameIsDrawable(event.window.currentFrame)) return 0;
    ovCustomUIParam* param = customParamOfEvent(plug, event);
    if (param == nullptr) return 0;
    if (ovWindow* window = param->window()) return drawControl(context, event, *param, *window);
    return drawPicture(context, event, *param);
}
