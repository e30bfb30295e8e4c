// Repainting a full-HD window surface with a typical panel's drawing, beside a bare cairo fill.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <vector>

#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

HWND makeWindow()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "RepaintBench";
        RegisterClassA(&wc);
        registered = true;
    }
    return CreateWindowExA(0, "RepaintBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           nullptr, nullptr);
}

void panelRepaint(benchmark::State& state)
{
    HWND window = makeWindow();
    std::vector<unsigned char> picture(256 * 256 * 3);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<unsigned char>(i * 7);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 256;
    info.bmiHeader.biHeight = 256;
    info.bmiHeader.biBitCount = 24;
    HBRUSH panel = CreateSolidBrush(RGB(140, 140, 140));
    HBRUSH field = CreateSolidBrush(RGB(224, 224, 224));
    HBRUSH frame = CreateSolidBrush(RGB(40, 40, 40));
    HFONT font = CreateFontA(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "MS Sans Serif");
    char label[32];
    for (auto _ : state) {
        HDC dc = GetDC(window);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, panel);
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        // A panel of 12 rows by 10 columns of framed fields with a label each.
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 10; ++column) {
                RECT r{20 + column * 190, 20 + row * 85, 190 + column * 190, 60 + row * 85};
                FillRect(dc, &r, field);
                FrameRect(dc, &r, frame);
                std::snprintf(label, sizeof label, "Value %d", row * 10 + column);
                DrawTextA(dc, label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        SetDIBitsToDevice(dc, 1600, 780, 256, 256, 0, 0, 0, 256, picture.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(window, dc);
    }
    DeleteObject(panel);
    DeleteObject(field);
    DeleteObject(frame);
    DeleteObject(font);
    DestroyWindow(window);
}
BENCHMARK(panelRepaint)->Unit(benchmark::kMillisecond);

void bareCairoFill(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(bareCairoFill)->Unit(benchmark::kMillisecond);

}  // namespace
