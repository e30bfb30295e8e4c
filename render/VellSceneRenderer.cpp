// The system's one renderer: output settings kept, a scene at a frame turned into a new picture.
#include "render/VellSceneRenderer.h"

#include "animation/MediaTime.h"
#include "foundation/LastErrorText.h"
#include "animation/VellTrackManager.h"
#include "platform/win/WinUser.h"
#include "render/FloatAccumBuffer.h"
#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"
#include "render/image/PictureLimits.h"
#include "render/RenderCamera.h"
#include "render/gl/CameraMotionPasses.h"
#include "render/gl/RenderContextGL.h"
#include "render/gl/RenderTime.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/TextureCacheGL.h"
#include "render/SoftwareFramePass.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/PortVariant.h"
#include "scene/SceneX.h"
#include "shading/ImageMap.h"
#include "toolkit/ovMessageLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr const char* kBackgroundMapName = "defaultBGImageMap";
// The software road's poll: Escape stops the render, otherwise the window's pending messages are handled so
// that it stays alive. Runs on the render's first thread only.
void pollEscapeAndPump(void* window, int, int) {
    if (ovIsEscapeDown())
        setRenderAbort(true, 0);
    else
        ovPumpMessages(static_cast<ovWindow*>(window));
}

// Frees, when the render ends however it ends, the memory the texture cache kept for entries that would replace
// others during it: a render is when pictures are replaced, and kept memory left over would lie idle.
struct SpareTextureMemoryRelease {
    ~SpareTextureMemoryRelease() {
        if (auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed())) cache->releaseSpareMemory();
    }
};

} // namespace

VellSceneRenderer::VellSceneRenderer() : softwarePass_(renderSceneSoftware) {}

VellSceneRenderer::~VellSceneRenderer() = default;

RenderContextGL& VellSceneRenderer::context() {
    if (!context_) context_ = std::make_unique<RenderContextGL>();
    return *context_;
}

int VellSceneRenderer::drawView(HWND window, HDC dc, HGLRC context, SceneX& scene, ViewDisplayState& state,
                                bool throughTargets) {
    if (!window) return this->context().renderFrame(scene, state);
    return this->context().drawToWindow(window, dc, context, scene, state, false, throughTargets);
}

int VellSceneRenderer::drawProfileViewer(HWND window, HDC dc, HGLRC context, ViewDisplayState& state,
                                         const ViewerDraw& draw) {
    if (!window) return -1;
    return this->context().drawProfileView(window, dc, context, state, draw);
}

int VellSceneRenderer::drawLightingViewer(HWND window, HDC dc, HGLRC context, ViewDisplayState& state,
                                          const ViewerDraw& draw) {
    if (!window) return -1;
    return this->context().drawLightingView(window, dc, context, state, draw);
}

void VellSceneRenderer::releaseViewerLists(HDC dc, HGLRC context) {
    if (context_) deleteWindowDisplayLists(dc, context);
}

void VellSceneRenderer::releaseRenderContext() {
    context_.reset();
}

void VellSceneRenderer::makeSharedContextCurrent(HDC windowDC) {
    if (context_) makeSharedGLContextCurrent(windowDC);
}

std::unique_ptr<ImageBuffer> VellSceneRenderer::renderFrame(SceneX& scene, ViewDisplayState& state, int* elapsed) {
    const DWORD start = GetTickCount();
    const SpareTextureMemoryRelease spareTextureMemory;

    // The size is judged before anything is allocated: a render far beyond the machine is refused by its size,
    // not left to fail while its picture or buffers are being made.
    const PictureLimits limits = PictureLimits::fromSettings();
    const double side = limits.largestSide;
    const bool sidesFit = state.viewWidth <= side && state.viewHeight <= side;
    if (!sidesFit || (state.viewWidth >= 1.0 && state.viewHeight >= 1.0 &&
                      !limits.allows(static_cast<int64_t>(state.viewWidth), static_cast<int64_t>(state.viewHeight)))) {
        limits.reportRefused("the render", static_cast<int64_t>(std::fmin(state.viewWidth, 1e15)),
                             static_cast<int64_t>(std::fmin(state.viewHeight, 1e15)));
        throw SceneRenderError(lastErrorText());
    }
    const int width = static_cast<int>(state.viewWidth);
    const int height = static_cast<int>(state.viewHeight);
    std::unique_ptr<ImageBuffer> picture;
    try {
        if (width > 0 && height > 0) picture = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kFloat);
    } catch (...) {
        picture.reset();
    }
    if (!picture || !picture->pixelData()) throw SceneRenderError("The picture of the render could not be made.");
    if (state.shadowPlane) {
        picture->allocateAuxPlane();
        if (picture->auxPlane() == nullptr) throw SceneRenderError("The picture of the render could not be made.");
    }

    // The tracks of the scene being drawn leave out what their visibility and solo switches hide; both roads skip
    // the objects so marked.
    if (VellTrackManager* tracks = VellTrackManager::ofScene(&scene)) tracks->markHiddenObjects();
    prepareObjects(scene, state);
    // An exception of either road leaves through here; the picture goes with it.
    const int result =
        state.usesSoftwareRoad() ? renderSoftwareFrame(*picture, scene, state) : renderGLFrame(*picture, scene, state);
    if (result == kFailed) throw SceneRenderError(failure_.empty() ? "The render failed." : failure_);
    if (state.unpremultiplyResult) picture->unpremultiplyAlpha();
    if (result != kFinished) picture.reset();
    if (elapsed) *elapsed = static_cast<int>(GetTickCount() - start);
    return picture;
}

void VellSceneRenderer::prepareObjects(SceneX& scene, const ViewDisplayState& state) {
    const int boundsVariant = state.finalOutput ? kVariantRender : kVariantPreview;
    const int geometryVariant =
        state.renderMethod == ViewDisplayState::kRenderSoftware || state.finalOutput ? kVariantRender : kVariantPreview;
    for (int i = 0; i < scene.objectCount(); ++i) {
        Object* object = scene.objectAt(i);
        if (!object || !object->isVisibleInherited()) continue;
        object->localBounds(boundsVariant);
        uint32_t serial = 0;
        object->evaluateGeometry(geometryVariant, &serial);
    }
}

bool VellSceneRenderer::runSoftwarePass(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state) {
    if (!softwarePass_) {
        failed_ = true;
        return false;
    }
    int result = 0;
    try {
        result = softwarePass_(&picture, &scene, state);
    } catch (const std::exception& error) {
        threw_ = true;
        failure_ = error.what();
        return false;
    } catch (...) {
        threw_ = true;
        return false;
    }
    // A driver that gives up without a stop request has failed; the frame must not pass for a stopped one.
    if (result != 0 && !currentRenderPoll().aborted()) failed_ = true;
    return result == 0;
}

bool VellSceneRenderer::renderAgainAt(double time, ImageBuffer& picture, SceneX& scene, ViewDisplayState& state,
                                      int motionPass) {
    moveRenderTime(state, time);
    if (motionPass >= 0) placeCameraForMotionPass(renderCamera(scene, state), motionPass);
    picture.fill(RGBAColor{0.0f, 0.0f, 0.0f, 0.0f});
    return runSoftwarePass(picture, scene, state);
}

bool VellSceneRenderer::accumulateMotionBlur(double firstTime, ImageBuffer& picture, SceneX& scene,
                                             ViewDisplayState& state) {
    const int passes = state.quality.motionBlurPasses;
    const double shutter = state.quality.motionBlurShutter;
    FloatAccumBuffer sums(picture.width(), picture.height(), static_cast<float*>(picture.pixelData()));
    if (!sums.valid()) {
        failed_ = true;
        return false;
    }
    for (int k = 0; k < passes; ++k) {
        if (k > 0 && !renderAgainAt(firstTime + k * shutter / passes, picture, scene, state, k)) return false;
        if (pollRenderAbort(0, 0)) return false;
        sums.addImage(nullptr, FloatAccumBuffer::kAllRows);
    }
    sums.writeAverage(false);
    // The camera goes back to where the frame's first pass saw it.
    placeCameraForMotionPass(renderCamera(scene, state), 0);
    return true;
}

int VellSceneRenderer::renderSoftwareFrame(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state) {
    threw_ = failed_ = false;
    failure_.clear();
    RenderPoll& poll = currentRenderPoll();
    const RenderPollCallback previousCallback = poll.callback();
    void* const previousContext = poll.callbackContext();
    // The Output panel's render button is the poll window in the application; without it no window is pumped.
    if (state.pollDuringRender) poll.setCallback(pollEscapeAndPump, pollWindow_);
    VellTrackManager* tracks = applicationTrackManager();
    const double startFrame = tracks ? tracks->currentFrame() : 0.0;

    bool going = runSoftwarePass(picture, scene, state) && !pollRenderAbort(0, 0);
    const double frameTime = renderStartFrame(state);
    const bool blurred = state.quality.motionBlurPasses > 1 && state.quality.motionBlurShutter > 0.0;

    if (going && blurred) going = accumulateMotionBlur(frameTime, picture, scene, state);
    if (going && state.renderFields != 4) {
        // The first field is the frame so far; the second is rendered half a frame later into the picture.
        ImageBuffer firstField(picture);
        going = renderAgainAt(frameTime + 0.5, picture, scene, state) && !pollRenderAbort(0, 0);
        if (going && blurred) going = accumulateMotionBlur(frameTime + 0.5, picture, scene, state);
        if (going) picture.copyAlternateRows(firstField, state.renderFields == 6);
    }

    if (pollRenderAbort(0, 0)) going = false;
    // The callback that was there before the render comes back (an effect's progress report, say).
    poll.setCallback(previousCallback, previousContext);
    if (going && (state.backgroundPictureReady || state.ignoreAlphaMask)) compositeBackground(picture, scene, state);
    if (tracks) tracks->storeCurrentFrame(startFrame);
    if (going) return kFinished;
    return threw_ || failed_ ? kFailed : kStopped;
}

int VellSceneRenderer::renderGLFrame(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state) {
    failure_.clear();
    DAGNode* camera = renderCamera(scene, state);
    if (camera == nullptr) {
        failure_ = kNoRenderCameraText;
        return kFailed;
    }
    // Every step of the road finds its camera by the state's name, so the chosen camera is named for the length
    // of the road; the caller's settings keep the name they had, however the road ends.
    struct NameRestorer {
        ViewDisplayState& state;
        const AString asked;
        ~NameRestorer() { state.camera.name = asked; }
    } restorer{state, state.camera.name};
    state.camera.name.assignCString(camera->name());
    return renderGLFrameThrough(picture, scene, state);
}

namespace {

// Whether the OpenGL road draws the frame more than once (motion blur, depth of field, anti-aliasing passes).
bool accumulatesPasses(const ViewDisplayState& state) {
    const ViewDisplayState::Quality& q = state.quality;
    return (q.motionBlurPasses > 1 && q.motionBlurShutter > 0.0) || q.depthOfFieldPasses > 1 || q.antiAliasFactor > 1;
}

} // namespace

int VellSceneRenderer::renderGLBufferFrame(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state) {
    std::unique_ptr<GLRenderBufferSign> sign;
    if (bufferSignMaker_) {
        sign = bufferSignMaker_(picture.width(), picture.height());
        if (!sign) {
            failure_ = kNoRenderBufferText;
            return kFailed;
        }
        sign->show();
    }
    const int result = context().renderToImage(picture, scene, state);
    if (sign) sign->hide();
    // Without its offscreen buffer the render has nowhere to accumulate its passes.
    if (result != 0 && context().outputTarget() == nullptr) failure_ = kNoRenderBufferText;
    return result;
}

int VellSceneRenderer::renderGLFrameThrough(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state) {
    const int drawn = state.finalOutput && accumulatesPasses(state) ? renderGLBufferFrame(picture, scene, state)
                                                                    : context().renderToImage(picture, scene, state);
    // No output target or a failed step: the picture is not a frame, whatever it holds.
    if (drawn != 0) return kFailed;
    if (state.quality.antiAliasSoftness > 0.0) {
        picture.unpremultiplyAlpha();
        gaussianBlur(picture, static_cast<float>(state.quality.antiAliasSoftness), nullptr);
        picture.premultiplyAlpha();
    }
    if (state.ignoreAlphaMask) picture.compositeOverColor(state.backgroundColor, false);
    return kFinished;
}

void VellSceneRenderer::compositeBackground(ImageBuffer& picture, SceneX& scene, const ViewDisplayState& state) {
    ImageMap* map = nullptr;
    int mapWidth = 0, mapHeight = 0;
    if (state.backgroundPictureReady) {
        map = static_cast<ImageMap*>(scene.findImageMap(kBackgroundMapName));
        if (map && (!map->imageSize(mapWidth, mapHeight, false) || mapWidth <= 0 || mapHeight <= 0)) map = nullptr;
    }
    if (!map && !state.ignoreAlphaMask) return;
    const double time = mediaTime();
    const int width = picture.width();
    const int height = picture.height();
    const bool sameSize = mapWidth == width && mapHeight == height;
    const bool keepAlpha = state.backgroundPictureReady && !state.ignoreAlphaMask;
    // A straight-alpha render divides by alpha once at its end; dividing here as well would brighten every pixel
    // the background leaves translucent a second time.
    const bool divide = keepAlpha && !state.unpremultiplyResult;
    auto* pixels = static_cast<RGBAColor*>(picture.pixelData());
    bool transparent = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            RGBAColor bg = state.backgroundColor;
            if (map) {
                RGBAColor sample;
                bool hit = false;
                int status;
                if (sameSize)
                    status = map->samplePoint(mapWidth > 1 ? x / (mapWidth - 1.0) : 0.0,
                                              mapHeight > 1 ? (mapHeight - 1.0 - y) / (mapHeight - 1.0) : 0.0, time,
                                              &hit, sample);
                else
                    status =
                        map->sampleBox(static_cast<double>(x) / width, (height - 1.0 - y) / height, (x + 1.0) / width,
                                       static_cast<double>(height - y) / height, time, &hit, sample);
                if (status == 0) bg = sample;
            }
            RGBAColor& c = pixels[static_cast<size_t>(y) * width + x];
            const float cover = 1.0f - c.a;
            RGBAColor out{c.r + cover * bg.r, c.g + cover * bg.g, c.b + cover * bg.b, 1.0f};
            if (keepAlpha) {
                out.a = c.a + cover * bg.a;
                if (divide && out.a > 0.0f && out.a < 1.0f) {
                    out.r = std::min(out.r / out.a, 1.0f);
                    out.g = std::min(out.g / out.a, 1.0f);
                    out.b = std::min(out.b / out.a, 1.0f);
                }
            }
            if (out.a < 1.0f) transparent = true;
            c = out;
        }
    }
    if (transparent) picture.setHasTransparency(true);
}
