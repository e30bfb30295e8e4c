// Repainting a full-HD window surface with a typical panel's drawing (a background, 120 framed fields with a
// label each and a picture), beside the same panel drawn with cairo directly into an image surface, timed in
// randomly ordered pairs on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"

namespace {

// Draws one panel in two ways: OwnPanel goes through GDI-style calls on a real window, CairoPanel
// through cairo on an image surface. Both take their field positions from fieldRect() and their
// picture from pictureBits(), and both paint background, fields, labels and picture in the same
// order, so the timings compare like with like. Windows, brushes, fonts and surfaces are made in
// the constructors, outside the timed paint() calls.
constexpr int kWidth = 1920, kHeight = 1080;
// The picture covers x 1600 to 1856 and y 780 to 1036, inside the surface but over parts of
// columns 8 and 9 in rows 9 to 11. It has to be painted after the fields in both panels, or the
// results would differ.
constexpr int kPictureSide = 256, kPictureX = 1600, kPictureY = 780;

HWND makeWindow() {
    static bool registered = false;
    // A class name can be registered once per process; a second RegisterClassA with the same name
    // would fail, so later windows reuse the first registration.
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "RepaintBench";
        RegisterClassA(&wc);
        registered = true;
    }
    // A plain WS_POPUP window has no border or caption, so its client area is the full 1920 x 1080
    // that the cairo surface has too.
    return CreateWindowExA(0, "RepaintBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           nullptr, nullptr);
}

// The field of a row and column: 170 x 40 pixels on a grid of 190 x 85.
RECT fieldRect(int row, int column) {
    // Row 2, column 3 gives left 590, top 190, right 760, bottom 230. Right and bottom are
    // exclusive, as usual for a RECT.
    return RECT{20 + column * 190, 20 + row * 85, 190 + column * 190, 60 + row * 85};
}

// The picture: 24-bit pixels, rows bottom-up, as a bitmap file holds them.
const std::vector<unsigned char>& pictureBits() {
    static const std::vector<unsigned char> bits = [] {
        // A row takes 256 * 3 = 768 bytes, a multiple of 4, so it meets the alignment that bitmap
        // rows need without padding. Another side length might need padding here and in
        // CairoPanel's index arithmetic.
        std::vector<unsigned char> b(kPictureSide * kPictureSide * 3);
        // The cast keeps the low eight bits, so the pattern wraps: byte 37 is 259 - 256 = 3.
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 7);
        return b;
    }();
    return bits;
}

// The panel through the window layer, as the toolkit paints it.
class OwnPanel {
public:
    OwnPanel()
        : window_(makeWindow()), panel_(CreateSolidBrush(RGB(140, 140, 140))),
          field_(CreateSolidBrush(RGB(224, 224, 224))), frame_(CreateSolidBrush(RGB(40, 40, 40))),
          font_(CreateFontA(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "MS Sans Serif")) {
        info_.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info_.bmiHeader.biWidth = kPictureSide;
        // A positive height declares the rows bottom-up, which is how pictureBits() holds them; a
        // negative one would turn the picture upside down.
        info_.bmiHeader.biHeight = kPictureSide;
        info_.bmiHeader.biBitCount = 24;
    }
    ~OwnPanel() {
        DeleteObject(panel_);
        DeleteObject(field_);
        DeleteObject(frame_);
        DeleteObject(font_);
        DestroyWindow(window_);
    }

    void paint() {
        HDC dc = GetDC(window_);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, panel_);
        SelectObject(dc, font_);
        // Without this the text would be drawn on a box of the background colour, covering part of
        // the field's fill.
        SetBkMode(dc, TRANSPARENT);
        char label[32];
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 10; ++column) {
                RECT r = fieldRect(row, column);
                FillRect(dc, &r, field_);
                FrameRect(dc, &r, frame_);
                std::snprintf(label, sizeof label, "Value %d", row * 10 + column);
                // DT_VCENTER takes effect only together with DT_SINGLELINE.
                DrawTextA(dc, label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        // The zero start line and the count of kPictureSide lines hand over the whole picture in
        // one call.
        SetDIBitsToDevice(dc, kPictureX, kPictureY, kPictureSide, kPictureSide, 0, 0, 0, kPictureSide,
                          pictureBits().data(), &info_, DIB_RGB_COLORS);
        ReleaseDC(window_, dc);
    }

private:
    HWND window_;
    HBRUSH panel_, field_, frame_;
    HFONT font_;
    BITMAPINFO info_{};
};

// The same panel drawn with cairo directly: the picture is a ready image surface, as a cairo program keeps it.
class CairoPanel {
public:
    CairoPanel()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)),
          picture_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureSide, kPictureSide)) {
        const std::vector<unsigned char>& bits = pictureBits();
        unsigned char* data = cairo_image_surface_get_data(picture_);
        const int stride = cairo_image_surface_get_stride(picture_);
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x) {
                // Turns the rows over: the surface runs top-down, so y = 0 reads stored row 255.
                // The bytes of a pixel lie blue, green, red, which is why p[2] goes into the red
                // bits of the 32-bit word.
                const unsigned char* p = bits.data() + ((kPictureSide - 1 - y) * kPictureSide + x) * 3;
                auto* q = reinterpret_cast<std::uint32_t*>(data + y * stride) + x;
                *q = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            }
        // Tells cairo that the pixels were changed behind its back, so that it doesn't go on using
        // anything it cached of the surface.
        cairo_surface_mark_dirty(picture_);
    }
    ~CairoPanel() {
        cairo_surface_destroy(picture_);
        cairo_surface_destroy(surface_);
    }

    void paint() {
        cairo_t* cr = cairo_create(surface_);
        // Applies to shapes and gives hard edges like those of FillRect and FrameRect.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr, 140 / 255.0, 140 / 255.0, 140 / 255.0);
        cairo_paint(cr);
        cairo_select_font_face(cr, "MS Sans Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 8);
        cairo_set_line_width(cr, 1);
        char label[32];
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 10; ++column) {
                const RECT r = fieldRect(row, column);
                const double w = r.right - r.left, h = r.bottom - r.top;
                cairo_rectangle(cr, r.left, r.top, w, h);
                cairo_set_source_rgb(cr, 224 / 255.0, 224 / 255.0, 224 / 255.0);
                cairo_fill(cr);
                // A line one pixel wide is centred on its path, so the half-pixel inset puts it
                // exactly on the outermost pixels: for x 20 to 190 it runs from 20.5 to 189.5 and
                // covers pixels 20 and 189.
                cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, w - 1, h - 1);
                cairo_set_source_rgb(cr, 40 / 255.0, 40 / 255.0, 40 / 255.0);
                cairo_stroke(cr);
                std::snprintf(label, sizeof label, "Value %d", row * 10 + column);
                cairo_text_extents_t extents;
                cairo_text_extents(cr, label, &extents);
                // Centres by the advance width across and by the ink height down. cairo places
                // text by its baseline, so a label 6 high in a field 40 high gets its baseline 23
                // below the top.
                cairo_move_to(cr, r.left + (w - extents.x_advance) / 2, r.top + (h + extents.height) / 2);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_show_text(cr, label);
            }
        cairo_set_source_surface(cr, picture_, kPictureX, kPictureY);
        cairo_rectangle(cr, kPictureX, kPictureY, kPictureSide, kPictureSide);
        cairo_fill(cr);
        cairo_destroy(cr);
        // Any drawing still pending is finished here, inside the timed call.
        cairo_surface_flush(surface_);
    }

private:
    cairo_surface_t* surface_;
    cairo_surface_t* picture_;
};

void panelRepaintVsCairo(benchmark::State& state) {
    OwnPanel own;
    CairoPanel peer;
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { own.paint(); }); },
        [&] { return pairedtiming::secondsOf([&] { peer.paint(); }); }, 300);
}
BENCHMARK(panelRepaintVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
