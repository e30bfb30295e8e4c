// One frame of a 1920 x 1080 window: clear, 100,000 triangles from a vertex buffer, read the
// pixels back, show them in the window. Through the layer (a window context, SwapBuffers
// into the window's surface) and, beside it, a bare Mesa program doing the same work into a
// buffer of its own. The read-back and the present are also measured alone, beside memcpy.
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/gl/OpenGL.h"
#include "platform/gl/WinGL.h"
#include "platform/win/DisplayBackend.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTriangles = 100000;
constexpr size_t kFrameBytes = size_t{kWidth} * kHeight * 4;

// Small triangles spread over the frame: x, y and r, g, b per vertex.
std::vector<float> triangleVertices() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-1.0f, 1.0f), offset(-0.02f, 0.02f), colour(0.0f, 1.0f);
    std::vector<float> vertices;
    vertices.reserve(size_t{kTriangles} * 3 * 5);
    for (int t = 0; t < kTriangles; ++t) {
        const float cx = position(random), cy = position(random);
        const float r = colour(random), g = colour(random), b = colour(random);
        for (int v = 0; v < 3; ++v) {
            vertices.insert(vertices.end(), {cx + offset(random), cy + offset(random), r, g, b});
        }
    }
    return vertices;
}

struct BufferEntryPoints {
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
};

template <class Lookup>
BufferEntryPoints bufferEntryPoints(Lookup lookup) {
    BufferEntryPoints e;
    e.genBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(lookup("glGenBuffers"));
    e.bindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(lookup("glBindBuffer"));
    e.bufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(lookup("glBufferData"));
    e.deleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSPROC>(lookup("glDeleteBuffers"));
    return e;
}

// Loads the triangles into a vertex buffer and points the fixed pipeline at it.
GLuint loadTriangles(const BufferEntryPoints& e) {
    const std::vector<float> vertices = triangleVertices();
    GLuint buffer = 0;
    e.genBuffers(1, &buffer);
    e.bindBuffer(GL_ARRAY_BUFFER, buffer);
    e.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 5 * sizeof(float), nullptr);
    glColorPointer(3, GL_FLOAT, 5 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    return buffer;
}

void drawFrame() {
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, kTriangles * 3);
}

// A window of the frame's size with a context of the layer, current.
struct LayerWindow {
    LayerWindow() {
        kinemora::win::selectDisplay("headless");
        WNDCLASSA wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "FrameBench";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "FrameBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                 nullptr, nullptr, nullptr);
        dc = GetDC(window);
        PIXELFORMATDESCRIPTOR pfd;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.cColorBits = 32;
        pfd.cDepthBits = 24;
        SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
        context = wglCreateContext(dc);
        wglMakeCurrent(dc, context);
        entries = bufferEntryPoints([](const char* name) { return wglGetProcAddress(name); });
        buffer = loadTriangles(entries);
    }
    ~LayerWindow() {
        entries.deleteBuffers(1, &buffer);
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
    BufferEntryPoints entries;
    GLuint buffer = 0;
};

// The bare program: one Mesa context on a buffer of its own.
struct BareMesa {
    BareMesa() : pixels(kFrameBytes) {
        context = OSMesaCreateContextExt(OSMESA_BGRA, 24, 8, 0, nullptr);
        OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, kWidth, kHeight);
        entries = bufferEntryPoints([](const char* name) { return OSMesaGetProcAddress(name); });
        buffer = loadTriangles(entries);
    }
    ~BareMesa() {
        entries.deleteBuffers(1, &buffer);
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
        OSMesaDestroyContext(context);
    }
    OSMesaContext context = nullptr;
    std::vector<unsigned char> pixels;
    BufferEntryPoints entries;
    GLuint buffer = 0;
};

void FrameThroughLayer(benchmark::State& state) {
    LayerWindow w;
    std::vector<unsigned char> readBack(kFrameBytes);
    for (auto _ : state) {
        drawFrame();
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, readBack.data());
        SwapBuffers(w.dc);
        benchmark::DoNotOptimize(readBack.data());
    }
}
BENCHMARK(FrameThroughLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame by the bare program: its "present" copies the buffer, flipped, into a
// surface-sized block, as a window system would.
void FrameBareMesa(benchmark::State& state) {
    BareMesa m;
    std::vector<unsigned char> readBack(kFrameBytes), surface(kFrameBytes);
    for (auto _ : state) {
        drawFrame();
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, readBack.data());
        glFinish();
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(surface.data() + size_t(y) * kWidth * 4, m.pixels.data() + size_t(kHeight - 1 - y) * kWidth * 4,
                        size_t{kWidth} * 4);
        benchmark::DoNotOptimize(surface.data());
    }
}
BENCHMARK(FrameBareMesa)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadBack(benchmark::State& state) {
    LayerWindow w;
    drawFrame();
    glFinish();
    std::vector<unsigned char> readBack(kFrameBytes);
    for (auto _ : state) {
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, readBack.data());
        benchmark::DoNotOptimize(readBack.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(ReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

void PresentIntoWindow(benchmark::State& state) {
    LayerWindow w;
    drawFrame();
    glFinish();
    for (auto _ : state) SwapBuffers(w.dc);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(PresentIntoWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void Memcpy(benchmark::State& state) {
    std::vector<unsigned char> from(kFrameBytes, 1), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
