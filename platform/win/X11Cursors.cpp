// The program's cursors on an X display. A compiled cursor is a picture of dark strokes on white: the strokes
// become the cursor's black, a one-pixel white rim around them keeps it readable on any background, and the rest
// of the picture is left out.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win/CompiledResources.h"
#include "platform/win/WinConstants.h"
#include "platform/win/X11Cursors.h"

namespace kinemora::win {

namespace {

constexpr int kInfoHeaderSize = 40;
constexpr int kLargestSide = 64;

unsigned systemGlyph(std::uintptr_t id) {
    switch (id) {
    case IDC_ARROW: return XC_left_ptr;
    case IDC_IBEAM: return XC_xterm;
    case IDC_WAIT: return XC_watch;
    case IDC_CROSS: return XC_crosshair;
    case IDC_SIZEWE: return XC_sb_h_double_arrow;
    case IDC_SIZENS: return XC_sb_v_double_arrow;
    case IDC_HAND: return XC_hand2;
    default: return XC_num_glyphs;
    }
}

std::int32_t readInt32(const unsigned char* p) {
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// The dark pixels of a packed 24-bit bitmap, top row first; false when the bytes are not one.
bool darkPixels(const CompiledCursor& cursor, int& width, int& height, std::vector<bool>& dark) {
    if (cursor.packedDib == nullptr || cursor.size < kInfoHeaderSize) return false;
    const unsigned char* header = cursor.packedDib;
    width = readInt32(header + 4);
    height = readInt32(header + 8);
    const int bits = header[14] | header[15] << 8;
    if (bits != 24 || width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return false;
    const unsigned stride = (static_cast<unsigned>(width) * 3 + 3) & ~3u;
    if (cursor.size < kInfoHeaderSize + stride * static_cast<unsigned>(height)) return false;
    dark.assign(static_cast<size_t>(width) * height, false);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const unsigned char* row = header + kInfoHeaderSize + stride * static_cast<unsigned>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + 3 * x;
            dark[static_cast<size_t>(y) * width + x] = p[0] + p[1] + p[2] < 384;
        }
    }
    return true;
}

// An X bitmap's bytes (rows padded to bytes, lowest bit first) of the pixels that pass.
template <class Test>
std::vector<char> bitmapBytes(int width, int height, Test passes) {
    const int rowBytes = (width + 7) / 8;
    std::vector<char> bytes(static_cast<size_t>(rowBytes) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (passes(x, y)) bytes[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<char>(1 << (x % 8));
    return bytes;
}

} // namespace

unsigned long X11Cursors::cursorFor(HCURSOR cursor) {
    if (cursor == nullptr) return None;
    auto it = made_.find(cursor);
    if (it == made_.end()) it = made_.emplace(cursor, make(cursor)).first;
    return it->second;
}

unsigned long X11Cursors::make(HCURSOR cursor) {
    const unsigned glyph = systemGlyph(reinterpret_cast<std::uintptr_t>(cursor));
    if (glyph != XC_num_glyphs) return XCreateFontCursor(display_, glyph);
    const CompiledCursor* compiled = compiledCursorOf(cursor);
    int width = 0, height = 0;
    std::vector<bool> dark;
    if (compiled == nullptr || !darkPixels(*compiled, width, height, dark)) return None;
    auto isDark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && dark[static_cast<size_t>(y) * width + x];
    };
    auto nearDark = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isDark(x + dx, y + dy)) return true;
        return false;
    };
    const std::vector<char> source = bitmapBytes(width, height, isDark);
    const std::vector<char> mask = bitmapBytes(width, height, nearDark);
    const ::Window root = DefaultRootWindow(display_);
    const Pixmap sourceMap = XCreateBitmapFromData(display_, root, source.data(), width, height);
    const Pixmap maskMap = XCreateBitmapFromData(display_, root, mask.data(), width, height);
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    black.flags = white.flags = DoRed | DoGreen | DoBlue;
    const int hotX = compiled->hotX >= 0 && compiled->hotX < width ? compiled->hotX : 0;
    const int hotY = compiled->hotY >= 0 && compiled->hotY < height ? compiled->hotY : 0;
    const Cursor made = XCreatePixmapCursor(display_, sourceMap, maskMap, &black, &white, hotX, hotY);
    XFreePixmap(display_, sourceMap);
    XFreePixmap(display_, maskMap);
    return made;
}

} // namespace kinemora::win
