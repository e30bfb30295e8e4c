// The OpenGL layer's records: contexts, the pixel formats set on device contexts, the buffers
// that window contexts draw into, pbuffers, and what is current on this thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/gl/WglExtensions.h"

typedef struct osmesa_context* OSMesaContext;

namespace kinemora::gl {

struct Pbuffer;

struct ContextRecord {
    HGLRC handle = nullptr;
    OSMesaContext mesa = nullptr;
    // What the context is bound to while it draws into no buffer of its own (a pbuffer's
    // framebuffer object, or housekeeping on shared objects).
    std::uint32_t idlePixel = 0;
    bool everCurrent = false;
    // This context's framebuffer object of each pbuffer it was made current on.
    std::map<const Pbuffer*, unsigned> framebuffers;
};

// The back buffer of a window: bottom-up rows of B, G, R, A bytes, shown by SwapBuffers.
struct WindowBuffer {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

struct Pbuffer {
    HPBUFFERARB handle = nullptr;
    int format = 0;
    int width = 0;
    int height = 0;
    int textureFormat = 0x2077; // WGL_NO_TEXTURE_ARB
    int textureTarget = 0x2077;
    // The picture and depth of the pbuffer, in the share group; made by the first context
    // current on it, gone (and the pbuffer lost) when the share group ends.
    unsigned colour = 0;
    unsigned depth = 0;
    bool lost = false;
    HDC dc = nullptr;
    bool boundAsTexture = false;
};

class GLRegistry {
public:
    static GLRegistry& instance();

    HGLRC addContext(OSMesaContext mesa);
    ContextRecord* context(HGLRC handle) const;
    std::unique_ptr<ContextRecord> removeContext(HGLRC handle);
    std::vector<ContextRecord*> contexts() const;
    // Any live context; new contexts share with it, so that all contexts form one group.
    ContextRecord* anyContext() const;

    // Windows keep one pixel format for all their device contexts; memory device contexts
    // keep their own.
    int formatOf(HDC dc) const;
    bool setFormat(HDC dc, int format);

    WindowBuffer& windowBuffer(HWND window);
    WindowBuffer* findWindowBuffer(HWND window);
    // Forgets the buffers and formats of windows that no longer exist.
    void forgetDeadWindows();

    HPBUFFERARB addPbuffer(std::unique_ptr<Pbuffer> pbuffer);
    Pbuffer* pbuffer(HPBUFFERARB handle) const;
    Pbuffer* pbufferOfDC(HDC dc) const;
    std::unique_ptr<Pbuffer> removePbuffer(HPBUFFERARB handle);
    std::vector<Pbuffer*> pbuffers() const;

    // What this thread has current.
    HDC currentDC() const;
    HGLRC currentContext() const;
    void setCurrent(HDC dc, HGLRC context);

private:
    GLRegistry() = default;
    std::uintptr_t nextHandle_ = 0x1000;
    std::map<std::uintptr_t, std::unique_ptr<ContextRecord>> contexts_;
    std::map<std::uintptr_t, std::unique_ptr<Pbuffer>> pbuffers_;
    std::map<HWND, int> windowFormats_;
    std::map<HDC, int> memoryFormats_;
    std::map<HWND, WindowBuffer> windowBuffers_;
};

} // namespace kinemora::gl
