// The OpenGL road of the renderer. It keeps the offscreen targets and the multipass effects between frames
// and offers one frame of a scene into its targets (through the active anti-aliasing, depth-of-field and
// motion-blur effects, composited over the background media), the final render into a picture with field
// rendering and a bitmap fallback, and a scene view's draw into its window. Every scene draw goes through
// drawScene. User-interface thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/gl/WinGL.h"

class AntiAliasMultiPassGL;
class BusyCursor;
class DepthOfFieldMultiPassGL;
class ImageBuffer;
class MotionBlurMultiPassGL;
class MultiPassGL;
class SceneX;
class ViewDisplayState;
class ViewGL;

class RenderContextGL {
public:
    // What the process knows about its offscreen roads; set by initialize and the capability probe.
    struct RoadFlags {
        bool framebuffersUsable = false;
        bool blitSupported = false;
        // Cleared when a fallback context cannot share textures with the share group.
        bool shareFlag = true;
        bool qualityMessageShown = false;
    };
    static RoadFlags& roadFlags();
    static constexpr const char* kQualityMessage = "High Quality OpenGL Rendering is not supported.\r"
                                                   "Some OpenGL rendering may not look right.\r"
                                                   "Use the Vellumor Renderer for final output.";

    // The window plays no part; the probe and the shared contexts are made when missing.
    explicit RenderContextGL(HWND window = nullptr);
    // Releases the targets, then the share group's utility textures.
    ~RenderContextGL();
    RenderContextGL(const RenderContextGL&) = delete;
    RenderContextGL& operator=(const RenderContextGL&) = delete;

    // Runs the probe and the shared contexts when missing, and checks again for framebuffer objects and
    // blits; the context current before stays current.
    void initialize();
    // Deletes every target and effect. Leaves the main target's context (or the second shared context)
    // current.
    void releaseTargets();

    // One frame into the targets; the output target holds it (upside down against the main target).
    // 0 when drawn; -1 when a target could not be made, a draw found no camera, or OpenGL reported an error:
    // the output then must not be taken for a frame.
    int renderFrame(SceneX& scene, ViewDisplayState& state);
    // The nested passes of effects[depth] and the effects inside it; their average lands in the target.
    // Returns how many scene draws failed.
    int accumulatePasses(const std::vector<MultiPassGL*>& effects, int depth, SceneX& scene, ViewDisplayState& state,
                         ViewGL* target, BusyCursor* busy);
    // The final render into a picture of the state's width x height (four floats a pixel, row 0 the top),
    // with the second field when the state asks for fields. 0 when done; -1 when no output target was made or a
    // step failed (the picture is then not a frame). After the render the scene is back at the frame it
    // started at and no context is current.
    int renderToImage(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state);
    // A scene view's draw into its window (its device context and its own context): straight, or through
    // the targets. The state's width and height become the window's client size. 0 when drawn, -1 otherwise.
    int drawToWindow(HWND window, HDC dc, HGLRC context, SceneX& scene, ViewDisplayState& state, bool readBackBuffer,
                     bool throughTargets);

    // The small viewers' draws (the outline viewer's and the lighting viewer's), each into its window with
    // the window's client size as the state's size; a draw answering non-zero leaves a cleared picture. The
    // context current before stays current. 0 when the window was drawn; -1 when hidden, without context, or
    // when the draw failed.
    using ViewerDraw = std::function<int(ViewDisplayState& state)>;
    int drawProfileView(HWND window, HDC dc, HGLRC context, ViewDisplayState& state, const ViewerDraw& draw);
    int drawLightingView(HWND window, HDC dc, HGLRC context, ViewDisplayState& state, const ViewerDraw& draw);

    ViewGL* outputTarget() const { return output_; }
    ViewGL* mainTarget() const { return main_; }
    AntiAliasMultiPassGL* antiAliasEffect() const { return antiAlias_; }
    DepthOfFieldMultiPassGL* depthOfFieldEffect() const { return depthOfField_; }
    MotionBlurMultiPassGL* motionBlurEffect() const { return motionBlur_; }
    const std::vector<MultiPassGL*>& activeEffects() const { return active_; }
    // Scene draws of the last frame, and how many times targets were made since construction.
    int lastFrameDrawCount() const { return drawCount_; }
    int targetBuildCount() const { return targetBuilds_; }

private:
    bool keepTargets(int width, int height, const ViewDisplayState& state) const;
    void dropUnwantedEffects(const ViewDisplayState& state);
    void buildActiveEffects(const ViewDisplayState& state, HGLRC share, HDC shareDC, int width, int height);
    bool drawSceneInto(ViewGL& target, SceneX& scene, ViewDisplayState& state);
    void compositeOverMedia(SceneX& scene, const ViewDisplayState& state, int width, int height);
    int readOffscreen(SceneX& scene, ViewDisplayState& state, std::vector<unsigned char>& pixels, int& width,
                      int& height);
    bool allTargetsComplete() const;
    void showTargetInWindow(int width, int height);
    int drawViewer(HWND window, HDC dc, HGLRC context, ViewDisplayState& state, const ViewerDraw& draw);
    void makeWorkContextCurrent();

    ViewGL* output_ = nullptr;
    ViewGL* main_ = nullptr;
    AntiAliasMultiPassGL* antiAlias_ = nullptr;
    DepthOfFieldMultiPassGL* depthOfField_ = nullptr;
    MotionBlurMultiPassGL* motionBlur_ = nullptr;
    std::vector<MultiPassGL*> active_;
    std::vector<unsigned char> readBack_;
    int drawCount_ = 0;
    int failedDraws_ = 0;
    int targetBuilds_ = 0;
};

// Makes the window's context current, deletes the display lists of the drawing routines (the lighting
// viewer's icons), and puts the previous context back.
void deleteWindowDisplayLists(HDC dc, HGLRC context);
