// An offscreen OpenGL render target: a picture of a given size that a draw goes into and that
// later draws use as a rectangle texture. Made on one of two roads: a framebuffer object with
// a rectangle colour texture (and a multisampled framebuffer resolved into it where blits
// work), or a pbuffer with its own context, bound to a rectangle texture. The target also
// keeps the two fragment programs the render context draws with.
#pragma once

#include "platform/gl/OpenGL.h"
#include "platform/gl/WglExtensions.h"

class HiddenGLWindow;
class ViewDisplayState;

class ViewGL {
public:
    struct Options {
        // The target takes over the share context instead of making its own.
        bool adoptContext = false;
        // An 8-bit texture (and an own context) on the framebuffer road.
        bool eightBit = false;
        // Without multisample a framebuffer-road target has no multisampled buffers even where blits work: the
        // targets that only receive whole-pixel quads (sums, averages, the composite) gain nothing from samples
        // and would pay a resolve at every end.
        bool multisample = true;
    };
    // The state supplies the framebuffer flag and the anti-alias factor; without a state the
    // pbuffer road is taken. bitsPerChannel 16 selects float pictures on the pbuffer road.
    ViewGL(const ViewDisplayState* state, HGLRC shareContext, HDC shareDC, int width, int height, int bitsPerChannel,
           const Options& options);
    // Releases what release() has not.
    ~ViewGL();
    ViewGL(const ViewGL&) = delete;
    ViewGL& operator=(const ViewGL&) = delete;

    // Makes the target the place OpenGL draws, in pixel coordinates.
    void begin(bool clear);
    void end();
    // Binds the picture as the rectangle texture of the active unit.
    void bindAsTexture();
    void releaseTexImage();
    // The fragment programs, made and loaded in the current context on first use.
    GLuint scaleProgram();
    GLuint compositeUnderProgram();
    // Deletes everything the target holds.
    void release();

    // False when the target could not be made whole (a framebuffer that is not complete, a
    // pbuffer refused, an OpenGL error while making it): the caller draws another way.
    bool isComplete() const { return complete_; }
    // Whether a target of this size, depth and asked sample count can be kept instead of being
    // made again. Compares with the count that was asked, not with what the driver rounded it to.
    bool suits(int width, int height, int bitsPerChannel, int antiAliasFactor) const;

    bool usesFramebuffer() const { return framebufferRoad_; }
    HGLRC context() const { return context_; }
    HDC deviceContext() const { return dc_; }
    GLuint framebuffer() const { return framebuffer_; }
    GLuint multisampleFramebuffer() const { return multisampleFramebuffer_; }
    HPBUFFERARB pbuffer() const { return pbuffer_; }
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerChannel() const { return bits_; }
    int samplesAsked() const { return samplesAsked_; }
    // What the driver gave for the multisampled buffers (0 without them).
    int samples() const { return samples_; }
    bool clearFlag() const { return clearFlag_; }
    void setClearFlag(bool flag) { clearFlag_ = flag; }
    bool dirty() const { return dirty_; }

private:
    void makeFramebufferTarget(bool eightBit, int antiAliasFactor, bool multisample);
    void makePbufferTarget();
    void makePbufferTexture();
    void deleteGLObjects();
    GLuint loadProgram(GLuint& name, const char* text);
    void noteErrors();

    bool adopted_ = false;
    HiddenGLWindow* hiddenWindow_ = nullptr;
    HGLRC context_ = nullptr;
    HDC dc_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint multisampleFramebuffer_ = 0;
    GLuint multisampleColour_ = 0;
    GLuint depthBuffer_ = 0;
    HPBUFFERARB pbuffer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bits_ = 8;
    GLuint texture_ = 0;
    GLuint scaleProgram_ = 0;
    GLuint compositeUnderProgram_ = 0;
    HGLRC savedContext_ = nullptr;
    HDC savedDC_ = nullptr;
    bool clearFlag_ = true;
    bool dirty_ = false;

    bool framebufferRoad_ = false;
    bool complete_ = true;
    bool released_ = false;
    int samplesAsked_ = 0;
    int samples_ = 0;
};
