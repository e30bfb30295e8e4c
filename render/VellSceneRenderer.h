// The system's one renderer: it keeps the output settings and turns a scene at a frame into a new picture,
// by the software road (motion-blur sub-frames summed in a float accumulation buffer) or the OpenGL road,
// with field rendering and background compositing; and it prepares the display states of final renders,
// scene views, viewers, thumbnails and the direction control, with the Output panel's preset tables.
#pragma once

#include "render/raster/RenderPoll.h"
#include "render/gl/ViewDisplayState.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class ImageBuffer;
class RenderContextGL;
class SceneX;

// A render that failed: the picture could not be made, the road threw, or a step of the road failed. A
// render the user stopped is no failure: renderFrame answers null for it.
class SceneRenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the user sees while a final OpenGL render accumulates several passes: a window asking to wait. The
// passes themselves go to an offscreen buffer; nothing is drawn into or read from this window.
class GLRenderBufferSign {
public:
    virtual ~GLRenderBufferSign() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

class VellSceneRenderer {
public:
    // Makes the sign for a render of width x height; null when it cannot be made.
    using BufferSignMaker = std::function<std::unique_ptr<GLRenderBufferSign>(int width, int height)>;
    static constexpr const char* kNoRenderBufferText = "\rUnable to create temporary OpenGL render window.";

    // The software render driver of one frame into a picture of the render size: 0 when done, non-zero when
    // stopped or failed.
    using SoftwarePass = int (*)(ImageBuffer* picture, SceneX* scene, const ViewDisplayState& state);

    // Results of the roads.
    static constexpr int kFinished = 0;
    static constexpr int kStopped = -1;
    static constexpr int kFailed = -4;

    // Units of the Output panel's size fields.
    enum SizeUnit { kPixels = 0, kPoints = 1, kInches = 2, kMillimeters = 3 };

    VellSceneRenderer();
    virtual ~VellSceneRenderer();
    VellSceneRenderer(const VellSceneRenderer&) = delete;
    VellSceneRenderer& operator=(const VellSceneRenderer&) = delete;

    // ---- final frames ----
    // A new picture of the state's width x height (four floats per pixel) holding the scene rendered by the
    // road of the state's render method; the caller owns it. Null when the user stopped the render; throws
    // SceneRenderError when the picture cannot be made or the road failed. The milliseconds the call took go
    // through `elapsed` when it is given. The state is written as the roads need (sub-frame jitter, times).
    std::unique_ptr<ImageBuffer> renderFrame(SceneX& scene, ViewDisplayState& state, int* elapsed = nullptr);
    // kFinished, kStopped, or kFailed when the driver threw or failed without a stop request.
    int renderSoftwareFrame(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state);
    // kFinished, or kFailed when the scene has no camera or the OpenGL render produced no picture (no output
    // target, a failed step). The camera is chosen as the software road chooses it (renderCamera).
    int renderGLFrame(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state);

    // The window whose messages the software road pumps while it renders (the Output panel's Render Movie button,
    // so that its Stop still arrives); none by default.
    void setPollWindow(void* window) { pollWindow_ = window; }

    // The sign of the multipass OpenGL renders (the application's window); without one they render unseen.
    void setBufferSignMaker(BufferSignMaker maker) { bufferSignMaker_ = std::move(maker); }

    // The software render driver (renderSceneSoftware); tests hand in their own.
    void setSoftwarePass(SoftwarePass pass) { softwarePass_ = pass; }

    // ---- previews ----
    // A scene view's draw into its window, straight or through the offscreen targets; without a window, one
    // frame into the targets only. 0 when drawn, -1 otherwise.
    int drawView(HWND window, HDC dc, HGLRC context, SceneX& scene, ViewDisplayState& state, bool throughTargets);
    // The outline viewer's and the lighting viewer's draws into their windows; without a window nothing is
    // drawn (-1) and no render context is made.
    using ViewerDraw = std::function<int(ViewDisplayState& state)>;
    int drawProfileViewer(HWND window, HDC dc, HGLRC context, ViewDisplayState& state, const ViewerDraw& draw);
    int drawLightingViewer(HWND window, HDC dc, HGLRC context, ViewDisplayState& state, const ViewerDraw& draw);
    // The display lists of a viewer window's context go, when the render context exists.
    void releaseViewerLists(HDC dc, HGLRC context);
    // The render context goes; the next OpenGL use makes it again.
    void releaseRenderContext();
    // The first shared offscreen context with a window, the second without; nothing before any OpenGL use.
    void makeSharedContextCurrent(HDC windowDC);
    RenderContextGL* renderContext() const { return context_.get(); }

    // ---- output settings and presets ----
    ViewDisplayState& outputSettings() { return outputSettings_; }
    int sizeUnit() const { return sizeUnit_; }
    void setSizeUnit(int unit) { sizeUnit_ = unit; }
    double dpi() const { return dpi_; }
    void setDpi(double dpi) { dpi_ = dpi; }
    // Presets 1..10 of the "Pixel Aspect" menu; other indices change nothing.
    void setPixelAspectPreset(int index);
    // The first preset within 0.01 of the output aspect, else 1.
    int pixelAspectPreset() const;
    // Presets 2..17 set the anti-alias factor and softness of the table; any other index 1 and 0.
    void setAntiAliasPreset(int index);
    // The preset of the output factor and softness, 1 when none matches.
    int antiAliasPreset() const;

    // ---- display-state set-ups; each writes only the settings it names ----
    void prepareOutputState(ViewDisplayState& state, int width, int height, double pixelAspect);
    void prepareSquarePixelOutputState(ViewDisplayState& state, int width, int height);
    void prepareEditViewState(ViewDisplayState& state, int width, int height);
    void prepareCleanViewState(ViewDisplayState& state, int width, int height);
    void prepareQualityViewState(ViewDisplayState& state, int width, int height, bool guides);
    void prepareProfileViewerState(ViewDisplayState& state, int width, int height);
    void prepareLightingViewerState(ViewDisplayState& state, int width, int height);
    void prepareThumbnailState(ViewDisplayState& state, int width, int height);
    void prepareDirectionControlState(ViewDisplayState& state, int width, int height);

private:
    RenderContextGL& context();
    // Step 5 of a render: every drawn object computes its geometry on this thread before the road starts.
    void prepareObjects(SceneX& scene, const ViewDisplayState& state);
    // Renders the picture again at a sub-frame or field time, as the given motion-blur pass when it is one (its
    // camera may bring its place for the pass); false when stopped or failed.
    bool renderAgainAt(double time, ImageBuffer& picture, SceneX& scene, ViewDisplayState& state, int motionPass = -1);
    // Passes 1 .. N - 1 of a motion-blur loop whose pass 0 is in the picture, then the average over the
    // picture; false when stopped or failed.
    bool accumulateMotionBlur(double firstTime, ImageBuffer& picture, SceneX& scene, ViewDisplayState& state);
    // One run of the software driver; false when it stopped, failed or threw.
    bool runSoftwarePass(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state);
    void compositeBackground(ImageBuffer& picture, SceneX& scene, const ViewDisplayState& state);
    // The OpenGL road once the state names the camera it looks through.
    int renderGLFrameThrough(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state);
    // The final render that accumulates several passes, with the wait sign up while it runs.
    int renderGLBufferFrame(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state);

    ViewDisplayState outputSettings_;
    int sizeUnit_ = kPixels;
    double dpi_ = 72.0;
    std::unique_ptr<RenderContextGL> context_;
    SoftwarePass softwarePass_ = nullptr;
    BufferSignMaker bufferSignMaker_;
    void* pollWindow_ = nullptr;
    // The state of the software road's current render.
    bool threw_ = false;
    bool failed_ = false;
    // What the user reads about the last failed road; empty when the road said nothing.
    std::string failure_;
};
