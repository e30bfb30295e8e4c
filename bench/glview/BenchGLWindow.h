// A window of the toolkit with an OpenGL context of the share group, for the view benchmarks; the context is
// current from construction until destruction, which gives the shared contexts back.
#pragma once

#include "platform/gl/OpenGL.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "render/gl/SharedGLContexts.h"

namespace benchgl {

class BenchGLWindow {
public:
    BenchGLWindow(int width, int height) {
        window_ = CreateWindowExA(0, windowClass(), "bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                  nullptr, nullptr, nullptr);
        createWindowGLContext(window_, context_, dc_);
        current_ = context_ && wglMakeCurrent(dc_, context_);
        if (current_) glViewport(0, 0, width, height);
    }
    BenchGLWindow(const BenchGLWindow&) = delete;
    BenchGLWindow& operator=(const BenchGLWindow&) = delete;
    ~BenchGLWindow() {
        detachGLContext(context_, dc_);
        wglDeleteContext(context_);
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
        releaseSharedGLContexts();
    }
    bool current() const { return current_; }
    // Back to this window's context after other windows painted in theirs.
    void makeCurrent() const { wglMakeCurrent(dc_, context_); }

private:
    static const char* windowClass() {
        static const char* name = [] {
            WNDCLASSA wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "KinemoraViewBench";
            RegisterClassA(&wc);
            return "KinemoraViewBench";
        }();
        return name;
    }

    HWND window_ = nullptr;
    HGLRC context_ = nullptr;
    HDC dc_ = nullptr;
    bool current_ = false;
};

} // namespace benchgl
