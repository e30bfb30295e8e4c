// An offscreen OpenGL render target.
#include "render/gl/ViewGL.h"

#include <algorithm>

#include "render/gl/GLCapabilities.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/HiddenGLWindow.h"
#include "render/gl/ViewDisplayState.h"

namespace {

// Saves the current context, and puts it back when the scope ends.
class CurrentContextScope {
public:
    CurrentContextScope() : context_(wglGetCurrentContext()), dc_(wglGetCurrentDC()) {}
    // Puts back the device context and the OpenGL context as a pair. When nothing was current at
    // the start both are null, and the call leaves the thread without a current context again.
    ~CurrentContextScope() { wglMakeCurrent(dc_, context_); }
    CurrentContextScope(const CurrentContextScope&) = delete;
    CurrentContextScope& operator=(const CurrentContextScope&) = delete;

private:
    HGLRC context_;
    HDC dc_;
};

// Tests whichever framebuffer is bound at the moment of the call, so callers bind first. A missing
// entry point counts as incomplete.
bool framebufferComplete() {
    const GLEntryPoints& e = glEntryPoints();
    return e.glCheckFramebufferStatusEXT &&
           e.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}

// Nearest filtering hands each texel on unblended, so a picture drawn one to one keeps its exact
// values.
void rectangleTextureParameters(GLint wrap) {
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, wrap);
}

// Turns the anti-alias factor into a sample count within the driver's limit, so a context must be
// current. Factor 3 gives 2 samples and factor 1 gives 0; factor 5 gives 4, or 2 where the driver
// allows only 2.
int samplesFor(int antiAliasFactor) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES_EXT, &most);
    return std::clamp(antiAliasFactor - 1, 0, std::max(0, static_cast<int>(most)));
}

} // namespace

// Chooses between a framebuffer object and a pbuffer, gets a context where the target needs its
// own, then builds the target. A failure doesn't throw: it clears complete_, which suits later
// turns into a refusal.
ViewGL::ViewGL(const ViewDisplayState* state, HGLRC shareContext, HDC shareDC, int width, int height,
               int bitsPerChannel, const Options& options)
    : adopted_(options.adoptContext), width_(width), height_(height), bits_(bitsPerChannel) {
    const bool adoptContext = options.adoptContext, eightBit = options.eightBit, multisample = options.multisample;
    probeGLCapabilities();
    if (width < 1 || height < 1) {
        complete_ = false;
        return;
    }
    // A null state takes the pbuffer road. This test also protects the later read of
    // state->quality, which happens only when framebufferRoad_ is true.
    framebufferRoad_ = state && state->useFramebuffer && checkFramebufferSupport();

    // A 16-bit target on the framebuffer road lives in the context current at its creation.
    if (!framebufferRoad_ || eightBit) {
        if (adoptContext) {
            context_ = shareContext;
            dc_ = shareDC;
        } else {
            dc_ = shareContext ? shareDC : glSharedState().queryDC;
            context_ = wglCreateContext(dc_);
            // Sharing follows creation directly, while the new context still owns no objects. It
            // lets a texture made in this context be bound by name in the caller's.
            if (shareContext && context_) wglShareLists(shareContext, context_);
        }
    }
    if (framebufferRoad_)
        makeFramebufferTarget(eightBit, state->quality.antiAliasFactor, multisample);
    else
        makePbufferTarget();
}

ViewGL::~ViewGL() {
    if (!released_) release();
}

// Reads a single error flag, which is enough because complete_ is only ever lowered here. The
// result is meaningful only if older errors were drained beforehand.
void ViewGL::noteErrors() {
    if (glGetError() != GL_NO_ERROR) complete_ = false;
}

// Builds a colour texture in one framebuffer and, when multisampling is wanted and blits are
// supported, a second framebuffer with a multisampled colour buffer. Drawing then goes to the
// second one, and end copies its picture into the texture.
void ViewGL::makeFramebufferTarget(bool eightBit, int antiAliasFactor, bool multisample) {
    const GLEntryPoints& e = glEntryPoints();
    if (!e.glGenFramebuffersEXT || !e.glGenRenderbuffersEXT || (eightBit && !context_)) {
        complete_ = false;
        return;
    }
    // An eight-bit target is built in its own context, and the scope returns the caller's on
    // leaving. Without an own context the objects are made in the context already current.
    CurrentContextScope restore;
    if (eightBit) wglMakeCurrent(dc_, context_);
    // Errors left by earlier steps are not this target's.
    while (glGetError() != GL_NO_ERROR) {}
    glViewport(0, 0, width_, height_);

    e.glGenFramebuffersEXT(1, &framebuffer_);
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer_);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture_);
    rectangleTextureParameters(GL_CLAMP);
    if (eightBit)
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA16F_ARB, width_, height_, 0, GL_RGBA, GL_FLOAT, nullptr);
    e.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_RECTANGLE_ARB, texture_, 0);
    // Checked now, while the texture's framebuffer is still bound with colour alone; the later
    // check sees the multisample framebuffer instead when there is one. Both results must hold.
    bool complete = framebufferComplete();

    const bool blits =
        multisample && glSharedState().blitSupported && e.glBlitFramebufferEXT && e.glRenderbufferStorageMultisampleEXT;
    if (blits) {
        e.glGenFramebuffersEXT(1, &multisampleFramebuffer_);
        e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, multisampleFramebuffer_);
        e.glGenRenderbuffersEXT(1, &multisampleColour_);
        e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, multisampleColour_);
        // Keeps the request before clamping, because suits compares requests. With factor 5 and a
        // driver limit of 2, this holds 4 while the buffer is asked for 2 samples.
        samplesAsked_ = antiAliasFactor - 1;
        const int samples = samplesFor(antiAliasFactor);
        e.glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, samples, GL_RGBA16F_ARB, width_, height_);
        GLint granted = 0;
        // The driver may grant more samples than were asked for, so the real count is read back.
        e.glGetRenderbufferParameterivEXT(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_SAMPLES_EXT, &granted);
        samples_ = granted;
        e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                       multisampleColour_);
    }
    // Depth goes to the framebuffer that is still bound, the one drawn into. Its sample count
    // comes from the same factor as the colour buffer's, since attachments with different counts
    // would make the framebuffer incomplete.
    e.glGenRenderbuffersEXT(1, &depthBuffer_);
    e.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthBuffer_);
    if (blits)
        e.glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, samplesFor(antiAliasFactor), GL_DEPTH_COMPONENT24,
                                              width_, height_);
    else
        e.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width_, height_);
    e.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBuffer_);
    complete = framebufferComplete() && complete;
    e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    if (!complete) complete_ = false;
    noteErrors();
}

// Needs the context the constructor made or adopted. The hidden window only supplies a device
// context for creating the pbuffer, and is kept until release.
void ViewGL::makePbufferTarget() {
    const GLSharedState& shared = glSharedState();
    const GLEntryPoints& e = glEntryPoints();
    hiddenWindow_ = new HiddenGLWindow("GL Win");
    const int attributes[] = {WGL_TEXTURE_FORMAT_ARB, bits_ > 8 ? WGL_TEXTURE_FLOAT_RGBA_NV : WGL_TEXTURE_RGBA_ARB,
                              WGL_TEXTURE_TARGET_ARB, WGL_TEXTURE_RECTANGLE_NV, 0};
    // The pixel format has to agree with the texture format in the attributes: 16 bits takes the
    // float pair, 8 bits the plain RGBA pair. A format of 0 or less means no pbuffer is created.
    const int format = bits_ > 8 ? shared.pbufferFormatFloat : shared.pbufferFormat8;
    HDC windowDC = hiddenWindow_->deviceContext();
    if (windowDC && e.wglCreatePbufferARB && format > 0)
        pbuffer_ = e.wglCreatePbufferARB(windowDC, format, width_, height_, attributes);
    if (!pbuffer_ || !context_) {
        complete_ = false;
        return;
    }
    // From here dc_ is the pbuffer's own device context, so making context_ current with it
    // directs drawing into the pbuffer.
    dc_ = e.wglGetPbufferDCARB(pbuffer_);
    makePbufferTexture();
}

void ViewGL::makePbufferTexture() {
    CurrentContextScope restore;
    if (!wglMakeCurrent(dc_, context_)) {
        complete_ = false;
        return;
    }
    // Only a name and its parameters are set up. The texture gets no storage here, because
    // bindAsTexture attaches the pbuffer's colour buffer as its image.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture_);
    rectangleTextureParameters(GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
}

// Makes the target current and resets the state that drawing relies on. Pair each call with end:
// the caller's context is held in one pair of fields, so a nested begin would overwrite it.
void ViewGL::begin(bool clear) {
    savedContext_ = wglGetCurrentContext();
    savedDC_ = wglGetCurrentDC();
    if (context_) wglMakeCurrent(dc_, context_);
    const GLEntryPoints& e = glEntryPoints();
    if (framebufferRoad_) {
        // Draws into the multisample framebuffer when there is one; the texture's framebuffer then
        // receives the picture only in end.
        e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, multisampleFramebuffer_ ? multisampleFramebuffer_ : framebuffer_);
        if (!framebufferComplete()) complete_ = false;
        glViewport(0, 0, width_, height_);
    }
    if (clear) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        if (clearFlag_) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Multiplies onto the identity just loaded into the modelview matrix, so one unit is one pixel
    // with the origin at the lower left. On a 512 x 512 target, (512, 512) is the upper right
    // corner.
    glOrtho(0.0, width_, 0.0, height_, -1.0, 1.0);
    if (e.glActiveTextureARB) e.glActiveTextureARB(GL_TEXTURE0_ARB);
    // The front buffer names nothing while a framebuffer object is bound (a pbuffer draws
    // through one too): there the colour attachment is the buffer drawn and read.
    GLint boundFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &boundFramebuffer);
    const GLenum buffer = boundFramebuffer ? GL_COLOR_ATTACHMENT0_EXT : GL_FRONT_LEFT;
    glDrawBuffer(buffer);
    glReadBuffer(buffer);
}

// Finishes the drawing begun by begin, resolves multisampling and gives the caller its context
// back. Setting dirty_ tells bindAsTexture that new drawing has to be flushed.
void ViewGL::end() {
    glFlush();
    dirty_ = true;
    const GLEntryPoints& e = glEntryPoints();
    if (framebufferRoad_) {
        e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        if (multisampleFramebuffer_) {
            e.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, multisampleFramebuffer_);
            e.glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, framebuffer_);
            // The blit merges the samples of each pixel into the texture's framebuffer. Source and
            // destination rectangles are equal, as a multisample resolve requires.
            e.glBlitFramebufferEXT(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // Leaves the resolved picture as the one to read. A target without its own context has no
        // context switch below, so this binding stays in force in the caller's context after end.
        e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer_);
    }
    // Every OpenGL use puts back the context it found; a target with its own context was made
    // current by begin.
    if (context_) {
        wglMakeCurrent(savedDC_, savedContext_);
        savedContext_ = nullptr;
        savedDC_ = nullptr;
    }
}

// Binds the picture in the caller's current context. Drawing done in the target's own context is
// flushed there first, since commands still queued in one context may not be visible from another.
void ViewGL::bindAsTexture() {
    const GLEntryPoints& e = glEntryPoints();
    if (dirty_ && context_) {
        const HGLRC previous = wglGetCurrentContext();
        const HDC previousDC = wglGetCurrentDC();
        wglMakeCurrent(dc_, context_);
        glFlush();
        wglMakeCurrent(previousDC, previous);
    }
    dirty_ = false;
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture_);
        rectangleTextureParameters(GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture_);
    }
    // Makes the pbuffer's front buffer the image of the bound texture, so the texture must be
    // bound before this. Call releaseTexImage before drawing into the pbuffer again.
    if (pbuffer_ && e.wglBindTexImageARB) e.wglBindTexImageARB(pbuffer_, WGL_FRONT_LEFT_ARB);
}

void ViewGL::releaseTexImage() {
    const GLEntryPoints& e = glEntryPoints();
    if (pbuffer_ && e.wglReleaseTexImageARB) e.wglReleaseTexImageARB(pbuffer_, WGL_FRONT_LEFT_ARB);
}

// Frees everything once; a repeated call returns at the flag, and the destructor skips a target
// already released. OpenGL objects go first, while a context that knows their names is current,
// then the context, the pbuffer and the window.
void ViewGL::release() {
    if (released_) return;
    released_ = true;
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    if (context_) wglMakeCurrent(dc_, context_);
    // The names live in the context that is now current: the target's own, or on the
    // framebuffer road without one, the context it was made in.
    if (wglGetCurrentContext()) deleteGLObjects();
    if (context_) {
        wglMakeCurrent(notedDC, noted);
        // An adopted context belongs to the caller and stays alive. A context of the target's own
        // is deleted only after the noted one is current again.
        if (!adopted_) wglDeleteContext(context_);
    }
    context_ = nullptr;
    const GLEntryPoints& e = glEntryPoints();
    if (pbuffer_) {
        // Needs dc_ still set, because the pbuffer's device context must be handed back before the
        // pbuffer is destroyed. The window that provided the creating device context goes last.
        if (e.wglReleasePbufferDCARB) e.wglReleasePbufferDCARB(pbuffer_, dc_);
        if (e.wglDestroyPbufferARB) e.wglDestroyPbufferARB(pbuffer_);
        pbuffer_ = nullptr;
    }
    delete hiddenWindow_;
    hiddenWindow_ = nullptr;
    dc_ = nullptr;
}

// Expects a current context that owns or shares the names. Bindings are undone before the
// deletions, and each name is zeroed afterwards so that it can't be deleted twice.
void ViewGL::deleteGLObjects() {
    const GLEntryPoints& e = glEntryPoints();
    if (e.glActiveTextureARB) e.glActiveTextureARB(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    if (framebufferRoad_ && e.glBindFramebufferEXT) {
        e.glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
        e.glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, 0);
        e.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        for (GLuint* buffer : {&multisampleColour_, &depthBuffer_})
            if (*buffer) e.glDeleteRenderbuffersEXT(1, buffer);
        for (GLuint* framebuffer : {&framebuffer_, &multisampleFramebuffer_})
            if (*framebuffer) e.glDeleteFramebuffersEXT(1, framebuffer);
    }
    multisampleColour_ = depthBuffer_ = framebuffer_ = multisampleFramebuffer_ = 0;
    for (GLuint* program : {&scaleProgram_, &compositeUnderProgram_})
        if (*program && e.glDeleteProgramsARB) e.glDeleteProgramsARB(1, program);
    scaleProgram_ = compositeUnderProgram_ = 0;
}

// Tells whether this target can be used again for a draw of the given size, depth and factor. The
// factor matters only with a multisample framebuffer: one built for factor 3 asked for 2 samples
// and refuses factor 4, while a target without one accepts any factor.
bool ViewGL::suits(int width, int height, int bitsPerChannel, int antiAliasFactor) const {
    if (!complete_ || width != width_ || height != height_ || bitsPerChannel != bits_) return false;
    return !multisampleFramebuffer_ || antiAliasFactor - 1 == samplesAsked_;
}
