// The OpenGL road of the renderer: offscreen targets and multipass effects kept between frames.
#include "render/gl/RenderContextGL.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/BusyCursor.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "render/gl/AntiAliasMultiPassGL.h"
#include "render/gl/DepthOfFieldMultiPassGL.h"
#include "render/gl/GLBackgroundPicture.h"
#include "render/gl/GLCapabilities.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/IconDisplayLists.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/MotionBlurMultiPassGL.h"
#include "render/gl/RenderTime.h"
#include "render/gl/SceneDrawGL.h"
#include "render/gl/SharedGLContexts.h"
#include "render/gl/UtilityTextures.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewGL.h"
#include "scene/SceneX.h"
#include "shading/ImageMap.h"
#include "toolkit/ovAlert.h"

namespace {

// The quad of a target's size with texture coordinates equal to the vertex coordinates on unit 0.
void drawTargetQuad(int width, int height) {
    // Rectangle textures are addressed in texels, not from 0 to 1, so one pair of numbers serves
    // as position and as texture coordinate: at 640 x 480 the upper right corner is (640, 480) in
    // both.
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(w, 0.0f);
    glVertex2f(w, 0.0f);
    glTexCoord2f(w, h);
    glVertex2f(w, h);
    glTexCoord2f(0.0f, h);
    glVertex2f(0.0f, h);
    glEnd();
}

// Leaves the program enabled, so the caller has to disable GL_FRAGMENT_PROGRAM_ARB after its quad.
// The value goes into all four components of local parameter 0.
void useProgram(GLuint program, float parameter) {
    const GLEntryPoints& e = glEntryPoints();
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    e.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
    e.glProgramLocalParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, 0, parameter, parameter, parameter, parameter);
}

// Without the multitexture entry point this does nothing, and calls meant for another unit then
// act on the one that is active.
void activeUnit(GLenum unit) {
    if (auto active = glEntryPoints().glActiveTextureARB) active(unit);
}

// glGetError hands out and clears one recorded flag per call, hence the loop. After it, a later
// glGetError tells only of calls made since. Needs a current context.
void clearGLErrors() {
    while (glGetError() != GL_NO_ERROR) {}
}

// The background media of the frame bound on unit 2, when the scene has it and the state asks for it.
bool bindBackgroundMedia(SceneX& scene, const ViewDisplayState& state) {
    // The answer also becomes the parameter of the composite program in compositeOverMedia, so
    // false has to mean that nothing usable is bound on unit 2.
    if (!state.showBackgroundPicture || state.showModeBorder) return false;
    auto* map = dynamic_cast<ImageMap*>(scene.findImageMap("defaultBGImageMap"));
    int width = 0, height = 0;
    if (!map || !map->imageSize(width, height, false) || (width <= 0 && height <= 0)) return false;
    activeUnit(GL_TEXTURE2_ARB);
    const bool bound = glBindImageMapTexture(map);
    if (bound) {
        // The quad spans the media from 0 to 1 exactly; with repeat wrapping, filtering at the
        // border would mix in texels of the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glEnable(GL_TEXTURE_2D);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Unit 0 is made active again on both paths, because the caller goes on to set up the main
    // picture there.
    activeUnit(GL_TEXTURE0_ARB);
    return bound;
}

// Read rows of RGBA bytes into the picture: with flip, read row r (0 the lowest) becomes picture row
// height - 1 - r. Only even (parity 0) or odd (parity 1) read rows with a parity given. In-memory float
// pictures are written directly, byte and tiled pictures through their store. False for a picture without
// pixels.
bool storeReadRows(ImageBuffer& picture, const std::vector<unsigned char>& bytes, int width, int height, bool flip,
                   int parity) {
    // The picture may differ in size from the read-back: rows and columns beyond it are skipped,
    // and picture pixels beyond the read-back keep their old values.
    const int pictureWidth = picture.width(), pictureHeight = picture.height();
    if (pictureWidth <= 0 || pictureHeight <= 0) return false;
    auto* pixels = picture.format() == ImageBuffer::kFloat ? static_cast<float*>(picture.pixelData()) : nullptr;
    // Starts from the flag the picture already has, so storing a second field does not lose
    // transparency found in the first.
    bool transparent = picture.hasTransparency();
    for (int r = 0; r < height; ++r) {
        // A parity of -1 takes each row. With height 4 and parity 0, read rows 0 and 2 are stored,
        // which flip puts at picture rows 3 and 1.
        if (parity >= 0 && r % 2 != parity) continue;
        const int y = flip ? height - 1 - r : r;
        if (y < 0 || y >= pictureHeight) continue;
        for (int x = 0; x < width && x < pictureWidth; ++x) {
            // The row is widened to size_t before the multiplication, so the offset of a large
            // picture is not computed in int.
            const unsigned char* in = &bytes[(static_cast<size_t>(r) * width + x) * 4];
            if (pixels) {
                float* out = &pixels[(static_cast<size_t>(y) * pictureWidth + x) * 4];
                for (int c = 0; c < 4; ++c) out[c] = in[c] * (1.0f / 255.0f);
            } else {
                const float k = 1.0f / 255.0f;
                picture.setPixel(x, y, RGBAColor{in[0] * k, in[1] * k, in[2] * k, in[3] * k});
            }
            if (in[3] < 255) transparent = true;
        }
    }
    picture.setHasTransparency(transparent);
    return true;
}

// The road without offscreen targets: a context on a 32-bit bitmap, drawn once and read back.
class BitmapFallback {
public:
    // Each step needs the one before it. A failure returns early and leaves context_ null, which
    // render reports as false and the destructor copes with.
    BitmapFallback(int width, int height, bool share) : width_(width), height_(height) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        BITMAPINFO info;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_) return;
        // The bitmap the DC came with is kept, to be selected again before ours is deleted.
        old_ = SelectObject(dc_, bitmap_);
        if (!setBitmapPixelFormat(dc_)) return;
        context_ = wglCreateContext(dc_);
        // Sharing has to be set up before the new context holds lists or textures of its own. A
        // refusal is only noted in the road flags; the context is still used, unshared.
        if (context_ && share && glSharedState().secondShared && !wglShareLists(glSharedState().secondShared, context_))
            RenderContextGL::roadFlags().shareFlag = false;
    }
    // Undoes the constructor in reverse: the context is no longer current before it is deleted,
    // the bitmap is out of the DC before DeleteObject, since GDI does not delete a selected
    // bitmap, and the DC goes last.
    ~BitmapFallback() {
        if (context_) {
            if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(context_);
        }
        if (bitmap_) {
            SelectObject(dc_, old_);
            DeleteObject(bitmap_);
        }
        if (dc_) DeleteDC(dc_);
    }
    // A copy would release the same handles a second time.
    BitmapFallback(const BitmapFallback&) = delete;
    BitmapFallback& operator=(const BitmapFallback&) = delete;

    // Draws the scene and reads it; false when the context could not be made or the draw failed.
    bool render(SceneX& scene, ViewDisplayState& state, std::vector<unsigned char>& bytes) {
        // The caller has to size the bytes to width * height * 4 beforehand; nothing is written to
        // them when the context cannot be made current.
        if (!context_ || !wglMakeCurrent(dc_, context_)) return false;
        clearGLErrors();
        glViewport(0, 0, width_, height_);
        const bool drawn = drawScene(scene, state) == 0;
        // A failed draw is cleared but still read, so the bytes hold a plain picture instead of
        // half a scene while the result is false.
        if (!drawn) glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        glReadBuffer(GL_FRONT);
        // Rows arrive lowest first, which is why renderToImage stores them flipped. Four bytes to
        // the pixel keep each row a multiple of 4, so the default pack alignment adds no padding.
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return drawn && glGetError() == GL_NO_ERROR;
    }

private:
    int width_, height_;
    // A null handle means the step that makes it was not reached or failed; old_ has a meaning
    // only together with bitmap_.
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    HGLRC context_ = nullptr;
};

} // namespace

// One set of flags for the whole process: what one RenderContextGL finds out in initialize holds
// for the others, and the quality message is shown once, not once per object.
RenderContextGL::RoadFlags& RenderContextGL::roadFlags() {
    static RoadFlags flags;
    return flags;
}

// The window handle is not used; the work is done in the shared contexts that initialize creates.
RenderContextGL::RenderContextGL(HWND) {
    active_.reserve(10);
    initialize();
}

RenderContextGL::~RenderContextGL() {
    releaseTargets();
    releaseSharedGLTextures();
}

// The order matters: the capabilities are probed and the shared contexts created before the
// framebuffer checks, which run in the second shared context. The caller's context is current
// again afterwards.
void RenderContextGL::initialize() {
    forgetLabelFontTexture();
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    probeGLCapabilities();
    createSharedGLContexts();
    const GLSharedState& shared = glSharedState();
    wglMakeCurrent(shared.secondSharedDC, shared.secondShared);
    RoadFlags& flags = roadFlags();
    flags.framebuffersUsable = checkFramebufferSupport();
    flags.blitSupported = hasGLExtension("GL_EXT_framebuffer_blit");
    wglMakeCurrent(notedDC, noted);
}

// Ends in the main target's own context if it has one, otherwise in the second shared context.
// Called again after main_ is made, since that can change the answer.
void RenderContextGL::makeWorkContextCurrent() {
    const GLSharedState& shared = glSharedState();
    wglMakeCurrent(shared.secondSharedDC, shared.secondShared);
    if (main_ && main_->context()) wglMakeCurrent(main_->deviceContext(), main_->context());
}

// The main target goes last, because targets without a context of their own live in its context.
// The members are set to null, so a second call finds nothing to release.
void RenderContextGL::releaseTargets() {
    makeWorkContextCurrent();
    if (output_) {
        output_->release();
        delete output_;
        output_ = nullptr;
    }
    // Takes the pointer by reference, so the member itself becomes null whichever effect class it
    // points to.
    auto drop = [](auto*& effect) {
        if (!effect) return;
        effect->releaseTargets();
        delete effect;
        effect = nullptr;
    };
    drop(antiAlias_);
    drop(depthOfField_);
    drop(motionBlur_);
    if (main_) {
        main_->release();
        delete main_;
        main_ = nullptr;
    }
    // The list only borrows the effects deleted above; left filled, allTargetsComplete would
    // follow dangling pointers.
    active_.clear();
}

// True when the targets of the last frame can serve this one. Both output and main target must
// exist, so a frame drawn without an output target is followed by a rebuild.
bool RenderContextGL::keepTargets(int width, int height, const ViewDisplayState& state) const {
    const RoadFlags& flags = roadFlags();
    if (!flags.framebuffersUsable || !output_ || !main_) return false;
    if (output_->width() != width || output_->height() != height || !allTargetsComplete()) return false;
    // A road switched between frames makes the targets again.
    if (main_->usesFramebuffer() != state.useFramebuffer) return false;
    // The anti-alias factor concerns the target itself only where a framebuffer can be resolved by
    // a blit. Elsewhere the factor is met by jittered passes, whose grid is set anew each frame.
    return !main_->usesFramebuffer() || !flags.blitSupported ||
           main_->suits(width, height, 8, state.quality.antiAliasFactor);
}

// A main or output target that is absent does not count against the answer; renderFrame asks again
// once it has made the targets it wants.
bool RenderContextGL::allTargetsComplete() const {
    if ((main_ && !main_->isComplete()) || (output_ && !output_->isComplete())) return false;
    for (const MultiPassGL* effect : active_)
        if (!effect->targetsComplete()) return false;
    return true;
}

// Deleted effects may still stand in active_ until buildActiveEffects clears it, so nothing may
// walk that list between the two calls.
void RenderContextGL::dropUnwantedEffects(const ViewDisplayState& state) {
    auto drop = [](auto*& effect) {
        effect->releaseTargets();
        delete effect;
        effect = nullptr;
    };
    // These tests are the exact opposites of those in buildActiveEffects and have to change
    // together with them.
    if (motionBlur_ && (state.quality.motionBlurPasses <= 1 || state.quality.motionBlurShutter <= 0.0))
        drop(motionBlur_);
    if (depthOfField_ && state.quality.depthOfFieldPasses <= 1) drop(depthOfField_);
    if (antiAlias_ && state.quality.antiAliasFactor <= 1) drop(antiAlias_);
}

// The order of the list is the order of nesting in accumulatePasses: motion blur outermost,
// anti-aliasing innermost. With 4 blur passes, 3 for depth of field and factor 2, the scene is
// drawn 4 * 9 * 4 = 144 times.
void RenderContextGL::buildActiveEffects(const ViewDisplayState& state, HGLRC share, HDC shareDC, int width,
                                         int height) {
    active_.clear();
    if (state.quality.motionBlurPasses > 1 && state.quality.motionBlurShutter > 0.0) {
        if (!motionBlur_)
            motionBlur_ =
                new MotionBlurMultiPassGL(state, share, shareDC, width, height, state.quality.motionBlurPasses, 1);
        // Set for a kept effect too: the number of passes may have changed since it was made,
        // without its targets being rebuilt.
        motionBlur_->setGrid(state.quality.motionBlurPasses, 1);
        active_.push_back(motionBlur_);
    }
    if (state.quality.depthOfFieldPasses > 1) {
        // The setting is the side of a square grid: 3 gives 9 passes.
        const int d = state.quality.depthOfFieldPasses;
        if (!depthOfField_) depthOfField_ = new DepthOfFieldMultiPassGL(state, share, shareDC, width, height, d, d);
        depthOfField_->setGrid(d, d);
        active_.push_back(depthOfField_);
    }
    // Multisampled framebuffers anti-alias by themselves; every other target needs the jittered passes.
    const bool multisampled = main_ && main_->usesFramebuffer() && main_->multisampleFramebuffer() != 0;
    if (!multisampled && state.quality.antiAliasFactor > 1) {
        const int a = state.quality.antiAliasFactor;
        if (!antiAlias_) antiAlias_ = new AntiAliasMultiPassGL(state, share, shareDC, width, height, a, a);
        antiAlias_->setGrid(a, a);
        active_.push_back(antiAlias_);
    }
}

// A failure is counted, not thrown back at once: the target is cleared, ended as usual and the
// remaining passes go on. renderFrame turns the count into its result.
bool RenderContextGL::drawSceneInto(ViewGL& target, SceneX& scene, ViewDisplayState& state) {
    target.begin(true);
    ++drawCount_;
    // Drops errors raised before this draw, such as those of begin, so that the check below judges
    // the scene alone.
    clearGLErrors();
    // A draw that raised an OpenGL error did not draw the frame it was asked for.
    const bool drawn = drawScene(scene, state) == 0 && glGetError() == GL_NO_ERROR;
    if (!drawn) {
        glClear(GL_COLOR_BUFFER_BIT);
        ++failedDraws_;
    }
    target.end();
    return drawn;
}

// Returns 0 only if the targets are complete, no draw failed and OpenGL has no error left. Leaves
// the context it worked in current, so a caller drawing to a window has to make its own current
// again.
int RenderContextGL::renderFrame(SceneX& scene, ViewDisplayState& state) {
    const int w = static_cast<int>(state.viewWidth), h = static_cast<int>(state.viewHeight);
    std::unique_ptr<BusyCursor> busy;
    if (state.showBusyCursor) {
        busy = std::make_unique<BusyCursor>(false, false);
        busy->step();
    }
    // Kept targets need only their context; otherwise everything is released, and the null
    // pointers below cause it to be made again for this size.
    if (keepTargets(w, h, state)) {
        makeWorkContextCurrent();
    } else {
        releaseTargets();
        ++targetBuilds_;
    }
    dropUnwantedEffects(state);

    const GLSharedState& shared = glSharedState();
    // The viewer's context is preferred as the one to share with; the second shared context stands
    // in when the state carries none.
    const HGLRC share = state.glContext ? state.glContext : shared.secondShared;
    const HDC shareDC = state.glContext ? state.glDevice : shared.secondSharedDC;
    // Made before the effects, since buildActiveEffects looks at its framebuffer to decide whether
    // jittered passes are needed.
    if (!main_) main_ = new ViewGL(&state, share, shareDC, w, h, 8, ViewGL::Options{false, true, true});
    // Targets without a context of their own live in the main target's context: they are made, drawn and
    // read there, since framebuffer objects are not shared between contexts.
    makeWorkContextCurrent();
    buildActiveEffects(state, share, shareDC, w, h);
    // The output receives only the composite quad: no samples.
    if (state.clearBackground && !output_)
        output_ = new ViewGL(&state, share, shareDC, w, h, 8, ViewGL::Options{false, false, false});
    // Nothing is released here: the next frame's keepTargets finds the incomplete target and
    // starts over.
    if (!allTargetsComplete()) return -1;

    drawCount_ = 0;
    failedDraws_ = 0;
    clearGLErrors();
    if (active_.empty()) {
        if (busy) busy->step();
        drawSceneInto(*main_, scene, state);
    } else {
        main_->begin(true);
        main_->end();
        ViewGL* sum = active_.front()->accumulationTarget();
        sum->begin(true);
        sum->end();
        // The returned count can be ignored, because the same failures stay in failedDraws_, which
        // is tested at the end.
        accumulatePasses(active_, 0, scene, state, main_, busy.get());
    }

    if (output_) compositeOverMedia(scene, state, w, h);
    const bool glFailed = glGetError() != GL_NO_ERROR;
    return failedDraws_ > 0 || glFailed ? -1 : 0;
}

// Draws the main picture into the output with one quad: the main target on unit 0, the media, if
// any, on unit 2, combined by the fragment program. Unit 1 is emptied first.
void RenderContextGL::compositeOverMedia(SceneX& scene, const ViewDisplayState& state, int w, int h) {
    output_->begin(true);
    const GLEntryPoints& e = glEntryPoints();
    activeUnit(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    activeUnit(GL_TEXTURE0_ARB);
    const bool media = bindBackgroundMedia(scene, state);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    // The parameter tells the program whether unit 2 holds a picture: 1 with media, 0 without.
    useProgram(main_->compositeUnderProgram(), media ? 1.0f : 0.0f);
    main_->bindAsTexture();
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The main picture lands upside down: the output's first row is the frame's top row.
    const float corners[4][6] = {
        {0, fh, 0, 0, 0, 0}, {fw, fh, fw, 0, 1, 0}, {fw, 0, fw, fh, 1, 1}, {0, 0, 0, fh, 0, 1}};
    glBegin(GL_QUADS);
    for (const auto& c : corners) {
        e.glMultiTexCoord2fARB(GL_TEXTURE0_ARB, c[2], c[3]);
        e.glMultiTexCoord2fARB(GL_TEXTURE2_ARB, c[4], c[5]);
        glVertex2f(c[0], c[1]);
    }
    glEnd();
    // The media is taken off unit 2 and unit 0 made active again, so later draws in this context
    // do not sample it.
    activeUnit(GL_TEXTURE2_ARB);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    activeUnit(GL_TEXTURE0_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    output_->end();
    main_->releaseTexImage();
}

// Adds up the passes of one effect and writes their average into the target. Each pass is either a
// draw of the scene or, while deeper effects remain, their own average, made by recursion into the
// pass target. Returns the number of draws that failed on this level and below.
int RenderContextGL::accumulatePasses(const std::vector<MultiPassGL*>& effects, int depth, SceneX& scene,
                                      ViewDisplayState& state, ViewGL* target, BusyCursor* busy) {
    if (depth < 0 || depth >= static_cast<int>(effects.size())) return 0;
    MultiPassGL& effect = *effects[depth];
    ViewGL& sum = *effect.accumulationTarget();
    ViewGL& pass = *effect.passTarget();
    const int failedBefore = failedDraws_;
    effect.begin(scene, state);
    // Empties the sum before the first pass. An inner effect runs once for each outer pass, so
    // without this its earlier sums would add up.
    sum.begin(true);
    sum.end();
    if (busy) busy->step();
    for (int row = 0; row < effect.rows(); ++row) {
        for (int column = 0; column < effect.columns(); ++column) {
            // Sets up this pass before anything deeper starts; the deeper effects begin and end
            // within it, so the changes nest.
            effect.pass(scene, state, column, row);
            if (depth < static_cast<int>(effects.size()) - 1)
                accumulatePasses(effects, depth + 1, scene, state, &pass, busy);
            else
                drawSceneInto(pass, scene, state);
            // Begun with false, unlike above, because the sum of the earlier passes has to stay.
            sum.begin(false);
            activeUnit(GL_TEXTURE0_ARB);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            pass.bindAsTexture();
            glEnable(GL_BLEND);
            // Plain addition, alpha included; the weight is applied once, after the last pass.
            glBlendFunc(GL_ONE, GL_ONE);
            drawTargetQuad(sum.width(), sum.height());
            sum.end();
            // The pass target stops being a texture before the next round draws into it again.
            pass.releaseTexImage();
        }
    }
    effect.end(scene, state);

    target->begin(true);
    activeUnit(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Turns the sum into an average: a grid of 2 x 2 is scaled by 0.25, one of 4 x 1 likewise.
    useProgram(target->scaleProgram(), 1.0f / static_cast<float>(effect.columns() * effect.rows()));
    sum.bindAsTexture();
    drawTargetQuad(target->width(), target->height());
    activeUnit(GL_TEXTURE0_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glDisable(GL_BLEND);
    target->end();
    sum.releaseTexImage();
    return failedDraws_ - failedBefore;
}

// Renders a frame and reads the output target. Without one it returns -1 and leaves bytes, width
// and height alone. After a failed draw the bytes are still filled, but the result stays -1.
int RenderContextGL::readOffscreen(SceneX& scene, ViewDisplayState& state, std::vector<unsigned char>& bytes,
                                   int& width, int& height) {
    const int result = renderFrame(scene, state);
    if (!output_) return -1;
    width = output_->width();
    height = output_->height();
    // An output with a context of its own has to be read there; renderFrame may have left another
    // one current.
    if (output_->context()) wglMakeCurrent(output_->deviceContext(), output_->context());
    bytes.resize(static_cast<size_t>(width) * height * 4);
    clearGLErrors();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    if (glGetError() != GL_NO_ERROR) return -1;
    return result;
}

int RenderContextGL::renderToImage(ImageBuffer& picture, SceneX& scene, ViewDisplayState& state) {
    RoadFlags& flags = roadFlags();
    const GLSharedState& shared = glSharedState();
    // Either kind of offscreen target will do, provided it both works here and is asked for;
    // otherwise the frame is drawn on a bitmap, without multipass effects.
    const bool offscreen =
        (shared.pbuffersUsable && state.useOffscreen) || (flags.framebuffersUsable && state.useFramebuffer);
    if (!flags.qualityMessageShown && state.useOffscreen && !shared.pbuffersUsable && !flags.framebuffersUsable &&
        state.finalOutput && (state.quality.motionBlurPasses > 1 || state.quality.antiAliasFactor > 1)) {
        flags.qualityMessageShown = true;
        ovMessageBox(kQualityMessage, nullptr);
    }
    // Noted before anything is drawn, since the second field moves the render time.
    const double startFrame = renderStartFrame(state);
    const bool fields = state.renderFields != 4;
    // Kept between frames: a frame's read-back is 8 MB at 1920 x 1080.
    std::vector<unsigned char>& bytes = readBack_;
    int width = static_cast<int>(state.viewWidth), height = static_cast<int>(state.viewHeight);
    int result = 0;

    // Renders at the current time and stores the rows of the given parity, -1 for the whole
    // picture. False only if there is no output target; other failures set the result to -1 and
    // the picture is still filled.
    auto renderOnce = [&](int parity) {
        if (offscreen) {
            const int r = readOffscreen(scene, state, bytes, width, height);
            if (r != 0) result = -1;
            if (!output_) return false;
            // Not flipped: compositeOverMedia has already put the frame's top row first. The
            // bitmap road below reads the lowest row first and flips.
            if (!storeReadRows(picture, bytes, width, height, false, parity)) result = -1;
        } else {
            // Zeroed because the buffer is kept between frames: if the context cannot be made, the
            // picture becomes transparent black instead of showing the last frame.
            bytes.assign(static_cast<size_t>(width) * height * 4, 0);
            BitmapFallback fallback(width, height, parity < 0);
            if (!fallback.render(scene, state, bytes)) result = -1;
            if (!storeReadRows(picture, bytes, width, height, true, parity)) result = -1;
        }
        return true;
    };

    // The first round fills all rows; with fields, a second one half a frame later overwrites
    // every other row. Starting at frame 10, it is drawn at 10.5 and replaces read rows 0, 2, 4
    // for setting 6, otherwise 1, 3, 5.
    bool made = renderOnce(-1);
    if (made && fields) {
        moveRenderTime(state, startFrame + 0.5);
        // Lower fields first: the even read rows (from the bottom) come from the second field.
        made = renderOnce(state.renderFields == 6 ? 0 : 1);
    }
    // The scene goes back to the frame the render started at, as on the software road.
    if (fields) moveRenderTime(state, startFrame);

    // Targets are kept between frames only where framebuffers work.
    if (!flags.framebuffersUsable) releaseTargets();
    // Unbinds framebuffers while a context is still current, so the next user of that context does
    // not draw into one of ours.
    if (const GLEntryPoints& e = glEntryPoints(); e.glBindFramebufferEXT && wglGetCurrentContext()) {
        e.glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
        e.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, 0);
        e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
    // Ends with no context current. Unlike drawViewer, this does not bring back the one the caller
    // had.
    wglMakeCurrent(nullptr, nullptr);
    return made ? result : -1;
}

// Draws the scene straight into the window, or through the offscreen targets and then as one
// textured quad. Size, buffer swap and the caller's context are drawViewer's task.
int RenderContextGL::drawToWindow(HWND window, HDC dc, HGLRC context, SceneX& scene, ViewDisplayState& state,
                                  bool readBackBuffer, bool throughTargets) {
    const int result = drawViewer(window, dc, context, state, [&](ViewDisplayState& sized) {
        if (readBackBuffer) glReadBuffer(GL_BACK);
        if (!throughTargets) return drawScene(scene, sized);
        glEnable(GL_BLEND);
        const int drawn = renderFrame(scene, sized);
        // renderFrame has switched to its work context. The window's has to be current again for
        // the quad below, and for the clear and swap that drawViewer does afterwards.
        wglMakeCurrent(dc, context);
        showTargetInWindow(static_cast<int>(sized.viewWidth), static_cast<int>(sized.viewHeight));
        return drawn;
    });
    if (!roadFlags().framebuffersUsable) releaseTargets();
    return result;
}

// Sets the state it depends on itself, because the scene draws that use this context may leave
// other matrices, masks and tests behind.
void RenderContextGL::showTargetInWindow(int w, int h) {
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit to the pixel, so the corners of the quad can be given in window pixels and match
    // the texels.
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    activeUnit(GL_TEXTURE0_ARB);
    // The output target (pbuffer road) stands upside down against the main target.
    ViewGL* source = output_ && output_->context() ? output_ : main_;
    if (!source) return;
    const bool upright = source == main_;
    source->bindAsTexture();
    // Replace, so the picture's colours reach the window without being multiplied by the current
    // colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // At height 480 the main target is drawn with texture rows 0 to 480 from bottom to top, the
    // output target with 480 to 0.
    const float bottom = upright ? 0.0f : fh, top = upright ? fh : 0.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, bottom);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(fw, bottom);
    glVertex2f(fw, 0.0f);
    glTexCoord2f(fw, top);
    glVertex2f(fw, fh);
    glTexCoord2f(0.0f, top);
    glVertex2f(0.0f, fh);
    glEnd();
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    source->releaseTexImage();
}

// The frame around each viewer draw: makes the window's context current, sets viewport and view
// size, draws, swaps and restores the caller's context. Returns -1 without calling draw if the
// window is hidden or its context cannot be made current.
int RenderContextGL::drawViewer(HWND window, HDC dc, HGLRC context, ViewDisplayState& state, const ViewerDraw& draw) {
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    RECT client;
    int result = -1;
    if (IsWindowVisible(window) && GetClientRect(window, &client) && wglMakeCurrent(dc, context)) {
        const int w = client.right - client.left, h = client.bottom - client.top;
        glViewport(0, 0, w, h);
        // Written before the draw, which takes its size from the state; the values stay there
        // afterwards.
        state.viewWidth = w;
        state.viewHeight = h;
        result = draw(state) == 0 ? 0 : -1;
        // A failed draw shows an empty window, not half a picture; the buffers are swapped either
        // way.
        if (result != 0) glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(dc);
    }
    // Reached on failure too. If no context was current on entry, none is afterwards.
    wglMakeCurrent(notedDC, noted);
    return result;
}

int RenderContextGL::drawProfileView(HWND window, HDC dc, HGLRC context, ViewDisplayState& state,
                                     const ViewerDraw& draw) {
    return drawViewer(window, dc, context, state, draw);
}

int RenderContextGL::drawLightingView(HWND window, HDC dc, HGLRC context, ViewDisplayState& state,
                                      const ViewerDraw& draw) {
    return drawViewer(window, dc, context, state, draw);
}

// The context has to belong to the share group that holds the lists. If it cannot be made current,
// they are left as they are; the caller's context is restored in both cases.
void deleteWindowDisplayLists(HDC dc, HGLRC context) {
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    // The lists live in the share group; the viewer builds them again on its next draw.
    if (wglMakeCurrent(dc, context)) deleteIconDisplayLists();
    wglMakeCurrent(notedDC, noted);
}
