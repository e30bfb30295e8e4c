// Copies between device contexts and from device-independent bits, with stretching.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/win/PixelPainter.h"
#include "platform/win/WinGdi.h"

using namespace kinemora::win;

namespace {

Gdi& gdi() {
    return Gdi::instance();
}

constexpr DWORD kNotSrcCopy = 0x00330008;

// Source pixels addressed from the top-left of the source rectangle's own coordinate system.
using Sampler = std::function<bool(int x, int y, std::uint32_t& rgb)>;
// n source pixels of row y from x on, as the sampler gives them; kNoPixel where it gives none.
using RowSampler = std::function<void(int x, int y, int n, std::uint32_t* out)>;
constexpr std::uint32_t kNoPixel = 0xFF000000u;
// Copies n source pixels of row y from x on straight into destination pixels destStep bytes apart, leaving
// those the source has none for; answers false when it cannot, and the sampler is used instead.
using RowCopier = std::function<bool(int x, int y, int n, std::uint8_t* dest, int destStep)>;

bool usesSource(DWORD rop) {
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == kNotSrcCopy;
}

std::uint32_t combine(DWORD rop, std::uint32_t src, std::uint32_t dst) {
    switch (rop) {
    case SRCPAINT: return src | dst;
    case SRCAND: return src & dst;
    case SRCINVERT: return (src ^ dst) & 0xFFFFFF;
    case kNotSrcCopy: return ~src & 0xFFFFFF;
    default: return src;
    }
}

struct AxisMap {
    int destStart, destLength; // destLength > 0
    int srcStart, srcLength;   // srcLength may be negative: mirrored
    bool mirrored;
};

AxisMap axis(int dest, int destLength, int src, int srcLength) {
    AxisMap m{dest, destLength, src, srcLength, false};
    if (m.destLength < 0) {
        m.destStart += m.destLength;
        m.destLength = -m.destLength;
        m.mirrored = !m.mirrored;
    }
    if (m.srcLength < 0) {
        m.srcStart += m.srcLength;
        m.srcLength = -m.srcLength;
        m.mirrored = !m.mirrored;
    }
    return m;
}

// Source range [s0, s1) for destination index i.
void sourceRange(const AxisMap& m, int i, bool average, int& s0, int& s1) {
    const int k = m.mirrored ? m.destLength - 1 - i : i;
    if (!average) {
        s0 = m.srcStart + static_cast<int>((k + 0.5) * m.srcLength / m.destLength);
        s1 = s0 + 1;
        return;
    }
    s0 = m.srcStart + static_cast<int>(std::floor(double(k) * m.srcLength / m.destLength));
    s1 = m.srcStart + static_cast<int>(std::ceil(double(k + 1) * m.srcLength / m.destLength));
    s1 = std::max(s1, s0 + 1);
}

// A copy without stretching or mirroring: each span of a destination row takes a run of one source row, read a
// row at a time instead of through the per-pixel sampler.
void blitRows(const DeviceContext& dc, const Region& area, POINT origin, int sx, int sy, const RowSampler& sampleRow,
              const RowCopier& copyRow, DWORD rop) {
    Surface* s = dc.surface();
    if (!s) return;
    const Region visible = area.intersected(dc.visibleRegion());
    const int step = s->bytesPerPixel();
    std::vector<std::uint32_t> run;
    for (const auto& band : visible.bands())
        for (int y = band.y0; y < band.y1; ++y) {
            std::uint8_t* row = s->row(y);
            for (const auto& span : band.spans) {
                const int n = span.x1 - span.x0;
                const int fromX = sx + span.x0 - origin.x, fromY = sy + y - origin.y;
                if (rop == SRCCOPY && copyRow && copyRow(fromX, fromY, n, row + span.x0 * step, step)) continue;
                run.resize(n);
                sampleRow(fromX, fromY, n, run.data());
                std::uint8_t* p = row + span.x0 * step;
                if (rop == SRCCOPY) {
                    for (int i = 0; i < n; ++i, p += step)
                        if (!(run[i] & kNoPixel)) storePixel(p, run[i]);
                    continue;
                }
                for (int i = 0; i < n; ++i, p += step)
                    if (!(run[i] & kNoPixel)) storePixel(p, combine(rop, run[i], loadPixel(p)));
            }
        }
    dc.drawn();
}

// A stretch or mirror that takes the nearest source pixel: each destination column's source column is worked out
// once, and each source row read as one run for all the destination rows it stands for.
void blitNearest(const DeviceContext& dc, const Region& area, POINT origin, const AxisMap& mx, const AxisMap& my,
                 const RowSampler& sampleRow, DWORD rop) {
    Surface* s = dc.surface();
    if (!s || area.empty()) return;
    const Region visible = area.intersected(dc.visibleRegion());
    const int step = s->bytesPerPixel();
    std::vector<int> sourceColumn(static_cast<std::size_t>(mx.destLength));
    for (int i = 0; i < mx.destLength; ++i) {
        int x0, x1;
        sourceRange(mx, i, false, x0, x1);
        sourceColumn[i] = x0 - mx.srcStart;
    }
    std::vector<std::uint32_t> sourceRow(static_cast<std::size_t>(mx.srcLength));
    bool rowRead = false;
    int rowReadY = 0;
    for (const auto& band : visible.bands())
        for (int y = band.y0; y < band.y1; ++y) {
            int y0, y1;
            sourceRange(my, y - origin.y, false, y0, y1);
            if (!rowRead || y0 != rowReadY) {
                sampleRow(mx.srcStart, y0, mx.srcLength, sourceRow.data());
                rowRead = true;
                rowReadY = y0;
            }
            std::uint8_t* row = s->row(y);
            for (const auto& span : band.spans)
                for (int x = span.x0; x < span.x1; ++x) {
                    const std::uint32_t rgb = sourceRow[sourceColumn[x - origin.x]];
                    if (rgb & kNoPixel) continue;
                    std::uint8_t* p = row + x * step;
                    storePixel(p, combine(rop, rgb, loadPixel(p)));
                }
        }
    dc.drawn();
}

bool blit(const DeviceContext& dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh,
          const Sampler& sample, DWORD rop, bool halftone, const RowSampler& sampleRow = nullptr,
          const RowCopier& copyRow = nullptr) {
    if (width == 0 || height == 0 || sw == 0 || sh == 0) return false;
    const AxisMap mx = axis(x, width, sx, sw), my = axis(y, height, sy, sh);
    const POINT origin = dc.toDevice(mx.destStart, my.destStart);
    const Region area = Region::rect(origin.x, origin.y, origin.x + mx.destLength, origin.y + my.destLength);
    if (sampleRow && mx.srcLength == mx.destLength && my.srcLength == my.destLength && !mx.mirrored && !my.mirrored) {
        blitRows(dc, area, origin, mx.srcStart, my.srcStart, sampleRow, copyRow, rop);
        return true;
    }
    const bool average = halftone && (mx.srcLength > mx.destLength || my.srcLength > my.destLength);
    // A source row much wider than the destination's is left to the pixel by pixel road, which reads no more of
    // it than it places.
    if (sampleRow && !average && mx.srcLength <= 2 * mx.destLength) {
        blitNearest(dc, area, origin, mx, my, sampleRow, rop);
        return true;
    }
    paintPixels(dc, area, [&](std::uint8_t* p, int dx, int dy) {
        int x0, x1, y0, y1;
        sourceRange(mx, dx - origin.x, average, x0, x1);
        sourceRange(my, dy - origin.y, average, y0, y1);
        std::uint32_t rgb;
        if (x1 - x0 == 1 && y1 - y0 == 1) {
            if (!sample(x0, y0, rgb)) return;
        } else {
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u) {
                    std::uint32_t s;
                    if (!sample(u, v, s)) continue;
                    r += (s >> 16) & 0xFF;
                    g += (s >> 8) & 0xFF;
                    b += s & 0xFF;
                    ++n;
                }
            if (n == 0) return;
            rgb = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
        storePixel(p, combine(rop, rgb, loadPixel(p)));
    });
    return true;
}

// Reads pixels of a source context through a snapshot, so that a copy within one surface
// (scrolling) reads the pixels as they were before the copy.
Sampler contextSampler(const DeviceContext& src, int sx, int sy, int sw, int sh, std::vector<std::uint32_t>& snapshot) {
    Surface* s = src.surface();
    const int left = std::min(sx, sx + sw) - src.windowOrigin.x, top = std::min(sy, sy + sh) - src.windowOrigin.y;
    const int w = std::abs(sw), h = std::abs(sh);
    snapshot.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
    if (s) {
        const int step = s->bytesPerPixel();
        // The part of the rectangle that lies on the surface (in 64 bits: callers' coordinates may be far out).
        const int i0 = int(std::clamp<long long>(-static_cast<long long>(left), 0, w));
        const int i1 = int(std::clamp<long long>(static_cast<long long>(s->width()) - left, 0, w));
        const int j0 = int(std::clamp<long long>(-static_cast<long long>(top), 0, h));
        const int j1 = int(std::clamp<long long>(static_cast<long long>(s->height()) - top, 0, h));
        for (int j = j0; j < j1; ++j) {
            const std::uint8_t* row = s->row(top + j);
            std::uint32_t* out = snapshot.data() + std::size_t(j) * w;
            for (int i = i0; i < i1; ++i) out[i] = loadPixel(row + (left + i) * step);
        }
    }
    const int baseX = std::min(sx, sx + sw), baseY = std::min(sy, sy + sh);
    return [&snapshot, baseX, baseY, w, h](int x, int y, std::uint32_t& rgb) {
        const int i = x - baseX, j = y - baseY;
        if (i < 0 || j < 0 || i >= w || j >= h) return false;
        const std::uint32_t v = snapshot[std::size_t(j) * w + i];
        if (v & 0xFF000000u) return false;
        rgb = v;
        return true;
    };
}

// Rows of the snapshot that contextSampler made, for copies without stretching.
RowSampler contextRowSampler(int sx, int sy, int sw, int sh, const std::vector<std::uint32_t>& snapshot) {
    const int baseX = std::min(sx, sx + sw), baseY = std::min(sy, sy + sh);
    const int w = std::abs(sw), h = std::abs(sh);
    return [&snapshot, baseX, baseY, w, h](int x, int y, int n, std::uint32_t* out) {
        const int j = y - baseY;
        for (int k = 0; k < n; ++k) {
            const int i = x + k - baseX;
            // Pixels outside the source surface were taken with the no-pixel mark.
            out[k] = i < 0 || j < 0 || i >= w || j >= h ? kNoPixel : snapshot[std::size_t(j) * w + i];
        }
    };
}

// A device-independent bitmap handed over as a header and bits.
struct DibView {
    int width = 0, height = 0, bitCount = 0, stride = 0;
    bool bottomUp = true;
    const std::uint8_t* palette = nullptr;
    int paletteEntries = 0, paletteStep = 4;

    bool parse(const BITMAPINFO* info) {
        if (!info) return false;
        const auto* raw = reinterpret_cast<const std::uint8_t*>(info);
        const DWORD size = info->bmiHeader.biSize;
        if (size == sizeof(BITMAPCOREHEADER)) {
            const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(info);
            width = core->bcWidth;
            height = core->bcHeight;
            bitCount = core->bcBitCount;
            paletteStep = 3;
            paletteEntries = bitCount <= 8 ? 1 << bitCount : 0;
        } else if (size >= 40) {
            const BITMAPINFOHEADER& h = info->bmiHeader;
            if (h.biCompression != BI_RGB || h.biHeight == INT32_MIN) return false;
            width = h.biWidth;
            bottomUp = h.biHeight > 0;
            height = bottomUp ? h.biHeight : -h.biHeight;
            bitCount = h.biBitCount;
            paletteEntries =
                bitCount <= 8 ? (h.biClrUsed ? std::min<int>(h.biClrUsed, 1 << bitCount) : 1 << bitCount) : 0;
        } else {
            return false;
        }
        if (width <= 0 || height <= 0 || width > Surface::maxSide || height > Surface::maxSide) return false;
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return false;
        palette = raw + size;
        stride = ((width * bitCount + 31) / 32) * 4;
        return true;
    }

    std::uint32_t pixel(const std::uint8_t* row, int x) const {
        switch (bitCount) {
        case 32:
        case 24: return loadPixel(row + x * (bitCount / 8));
        default: {
            const int perByte = 8 / bitCount;
            const int shift = (perByte - 1 - x % perByte) * bitCount;
            const int index = (row[x / perByte] >> shift) & ((1 << bitCount) - 1);
            if (index >= paletteEntries) return 0;
            const std::uint8_t* entry = palette + index * paletteStep;
            return (std::uint32_t(entry[2]) << 16) | (std::uint32_t(entry[1]) << 8) | entry[0];
        }
        }
    }
};

// Rows are counted from the DIB's own origin: the bottom row for bottom-up bitmaps, the top row
// for top-down ones. `bits` holds the rows firstScan to firstScan + lines - 1 of that count.
Sampler dibSampler(const DibView& dib, const void* bits, UINT firstScan, UINT lines, int sourceTop, int sourceHeight) {
    const auto* data = static_cast<const std::uint8_t*>(bits);
    return [=](int x, int y, std::uint32_t& rgb) {
        if (x < 0 || x >= dib.width) return false;
        // y counts down from the top of the source rectangle
        const long long row = dib.bottomUp ? static_cast<long long>(sourceTop) + (sourceHeight - 1 - (y - sourceTop))
                                           : static_cast<long long>(y);
        if (row < 0 || row >= dib.height || row < firstScan || row >= static_cast<long long>(firstScan) + lines)
            return false;
        rgb = dib.pixel(data + static_cast<std::size_t>(row - firstScan) * dib.stride, x);
        return true;
    };
}

RowSampler dibRowSampler(const DibView& dib, const void* bits, UINT firstScan, UINT lines, int sourceTop,
                         int sourceHeight) {
    const auto* data = static_cast<const std::uint8_t*>(bits);
    return [=](int x, int y, int n, std::uint32_t* out) {
        const long long row = dib.bottomUp ? static_cast<long long>(sourceTop) + (sourceHeight - 1 - (y - sourceTop))
                                           : static_cast<long long>(y);
        if (row < 0 || row >= dib.height || row < firstScan || row >= static_cast<long long>(firstScan) + lines) {
            std::fill_n(out, n, kNoPixel);
            return;
        }
        const std::uint8_t* source = data + static_cast<std::size_t>(row - firstScan) * dib.stride;
        // Pixels left and right of the bitmap's width give none; the run between is read by depth.
        const int begin = std::clamp(-x, 0, n), end = std::clamp(dib.width - x, begin, n);
        std::fill(out, out + begin, kNoPixel);
        std::fill(out + end, out + n, kNoPixel);
        if (begin == end) return;
        if (dib.bitCount == 24 || dib.bitCount == 32) {
            const int step = dib.bitCount / 8;
            const std::uint8_t* p = source + static_cast<std::size_t>(x + begin) * step;
            for (int i = begin; i < end; ++i, p += step) out[i] = loadPixel(p);
        } else {
            for (int i = begin; i < end; ++i) out[i] = dib.pixel(source, x + i);
        }
    };
}

// Blue, green and red of count pixels, as storePixel writes them; the fourth byte of a 32-bit destination stays.
// With the steps known when compiled the copy runs as words a whole surface's repaint long.
template <int FromStep, int ToStep>
void copyBlueGreenRed(const std::uint8_t* from, std::uint8_t* to, int count) {
    if constexpr (FromStep == 4 && ToStep == 4 && std::endian::native == std::endian::little) {
        int i = 0;
#ifdef __SSE2__
        // Four pixels at a time: the bitmap's blue, green and red beside the canvas's own fourth bytes.
        const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; i + 4 <= count; i += 4, from += 16, to += 16) {
            const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                             _mm_or_si128(_mm_and_si128(dest, fourth), _mm_andnot_si128(fourth, source)));
        }
#endif
        for (; i < count; ++i, from += 4, to += 4) {
            std::uint32_t source, dest;
            std::memcpy(&source, from, 4);
            std::memcpy(&dest, to, 4);
            dest = (dest & 0xFF000000u) | (source & 0x00FFFFFFu);
            std::memcpy(to, &dest, 4);
        }
    } else if constexpr (FromStep == 3 && ToStep == 4 && std::endian::native == std::endian::little) {
        // Four source pixels are three words.
        int i = 0;
        for (; i + 4 <= count; i += 4, from += 12, to += 16) {
            std::uint32_t words[3], dest[4];
            std::memcpy(words, from, 12);
            std::memcpy(dest, to, 16);
            dest[0] = (dest[0] & 0xFF000000u) | (words[0] & 0x00FFFFFFu);
            dest[1] = (dest[1] & 0xFF000000u) | (words[0] >> 24) | ((words[1] & 0xFFFFu) << 8);
            dest[2] = (dest[2] & 0xFF000000u) | (words[1] >> 16) | ((words[2] & 0xFFu) << 16);
            dest[3] = (dest[3] & 0xFF000000u) | (words[2] >> 8);
            std::memcpy(to, dest, 16);
        }
        for (; i < count; ++i, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    } else if constexpr (FromStep == 3 && ToStep == 3) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * 3);
    } else {
        for (int i = 0; i < count; ++i, from += FromStep, to += ToStep) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
}

void copyBlueGreenRed(const std::uint8_t* from, int fromStep, std::uint8_t* to, int toStep, int count) {
    if (fromStep == 4 && toStep == 4) return copyBlueGreenRed<4, 4>(from, to, count);
    if (fromStep == 3 && toStep == 4) return copyBlueGreenRed<3, 4>(from, to, count);
    if (fromStep == 4 && toStep == 3) return copyBlueGreenRed<4, 3>(from, to, count);
    if (fromStep == 3 && toStep == 3) return copyBlueGreenRed<3, 3>(from, to, count);
    for (int i = 0; i < count; ++i, from += fromStep, to += toStep) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
}

// Bitmaps of 24 and 32 bits copy their rows byte by byte: blue, green and red of each pixel, as storePixel
// writes them.
RowCopier dibRowCopier(const DibView& dib, const void* bits, UINT firstScan, UINT lines, int sourceTop,
                       int sourceHeight) {
    if (dib.bitCount != 24 && dib.bitCount != 32) return nullptr;
    const auto* data = static_cast<const std::uint8_t*>(bits);
    return [=](int x, int y, int n, std::uint8_t* dest, int destStep) {
        const long long row = dib.bottomUp ? static_cast<long long>(sourceTop) + (sourceHeight - 1 - (y - sourceTop))
                                           : static_cast<long long>(y);
        if (row < 0 || row >= dib.height || row < firstScan || row >= static_cast<long long>(firstScan) + lines)
            return true;
        const int begin = std::clamp(-x, 0, n), end = std::clamp(dib.width - x, begin, n);
        if (begin == end) return true;
        const int step = dib.bitCount / 8;
        const std::uint8_t* from =
            data + static_cast<std::size_t>(row - firstScan) * dib.stride + static_cast<std::size_t>(x + begin) * step;
        copyBlueGreenRed(from, step, dest + static_cast<std::size_t>(begin) * destStep, destStep, end - begin);
        return true;
    };
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop) {
    DeviceContext* dc = gdi().context(dest);
    if (!dc) return FALSE;
    if (!usesSource(rop)) return PatBlt(dest, x, y, width, height, rop);
    DeviceContext* src = gdi().context(source);
    if (!src) return FALSE;
    std::vector<std::uint32_t> snapshot;
    const Sampler sampler = contextSampler(*src, sx, sy, sw, sh, snapshot);
    blit(*dc, x, y, width, height, std::min(sx, sx + sw), std::min(sy, sy + sh), sw, sh, sampler, rop,
         dc->stretchMode == HALFTONE, contextRowSampler(sx, sy, sw, sh, snapshot));
    return TRUE;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
    DeviceContext* dc = gdi().context(hdc);
    DibView dib;
    if (!dc || !bits || !dib.parse(info) || width == 0 || height == 0) return 0;
    const int w = static_cast<int>(std::min<DWORD>(width, Surface::maxSide));
    const int h = static_cast<int>(std::min<DWORD>(height, Surface::maxSide));
    lines = std::min<UINT>(lines, static_cast<UINT>(dib.height));
    // For bottom-up bits ySrc names the bottom row of the source rectangle; convert to its top.
    const int sourceTop = dib.bottomUp ? ySrc : ySrc;
    blit(*dc, xDest, yDest, w, h, xSrc, sourceTop, w, h, dibSampler(dib, bits, startScan, lines, sourceTop, h), SRCCOPY,
         false, dibRowSampler(dib, bits, startScan, lines, sourceTop, h),
         dibRowCopier(dib, bits, startScan, lines, sourceTop, h));
    return static_cast<int>(lines);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD rop) {
    DeviceContext* dc = gdi().context(hdc);
    DibView dib;
    if (!dc || !bits || !dib.parse(info)) return 0;
    const int top = std::min(ySrc, ySrc + srcHeight);
    const int rows = std::abs(srcHeight);
    Sampler sampler = dibSampler(dib, bits, 0, static_cast<UINT>(dib.height), top, rows);
    if (!blit(*dc, xDest, yDest, destWidth, destHeight, std::min(xSrc, xSrc + srcWidth), top, srcWidth, srcHeight,
              sampler, rop, dc->stretchMode == HALFTONE,
              dibRowSampler(dib, bits, 0, static_cast<UINT>(dib.height), top, rows),
              dibRowCopier(dib, bits, 0, static_cast<UINT>(dib.height), top, rows)))
        return 0;
    return rows;
}
