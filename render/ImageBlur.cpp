/*
 * Blurs pictures in place, either with a Gaussian or with box averages taken from prefix sums.
 * Both ways average colour only over pixels that show, while alpha is averaged over the
 * transparent ones too, so transparent pixels do not darken edges. gaussianBlur copies the source
 * rows, runs a row pass and a column pass, and writes back last. softBlur runs boxBlurPass three
 * times, and each pass rebuilds the sums from the picture the previous one left. A caller's rect
 * is both input and output: it comes back grown, and only the internal working area is clipped to
 * the picture.
 */
#include "render/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/OutOfMemory.h"
#include "render/ImageBuffer.h"
#include "render/PixelStore.h"

namespace {

float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Indices 0, 1 and 2 are r, g and b, and any other index is alpha, matching bits 0 to 3 of the
// channel masks. The result is a reference, so assigning to it changes the colour.
float& channel(RGBAColor& c, int index) {
    return index == 0 ? c.r : index == 1 ? c.g : index == 2 ? c.b : c.a;
}

void growBy(Bounds2& rect, double amount) {
    rect.xmin -= amount;
    rect.ymin -= amount;
    rect.xmax += amount;
    rect.ymax += amount;
}

bool isValid(const Bounds2& rect) {
    return rect.xmax >= rect.xmin && rect.ymax >= rect.ymin;
}

// The rectangle's pixels clipped to the image, as inclusive integer ranges (empty when first > last).
struct Area {
    int x0, y0, x1, y1;
};

// Values are clamped to -1..limit before the cast, because converting a double outside the int
// range is undefined. With width 10, a rect from 15 to 20 gives first 10 and last 9, and one from
// -20 to -10 gives first 0 and last -1: both are empty.
Area clippedArea(const Bounds2& rect, int width, int height) {
    auto clip = [](double v, int limit) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(limit))); };
    return Area{std::max(clip(rect.xmin, width), 0), std::max(clip(rect.ymin, height), 0),
                std::min(clip(rect.xmax, width), width - 1), std::min(clip(rect.ymax, height), height - 1)};
}

} // namespace

// Writes size x size weights, row by row, and divides them by their total so that they sum to 1.
// The fall-off is 2^(-2(u²+v²)): for radius 2 and size 5 the centre is 1 before the division, the
// middle of an edge 0.25 and a corner 0.0625. A size of 1 skips the division by the radius, since
// 0 times an infinite inverse would be NaN.
void buildGaussianKernel(float radius, int size, float* weights) {
    const float inverse = 1.0f / radius;
    double sum = 0.0;
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            const float u = size == 1 ? 0.0f : static_cast<float>(i) * inverse - 1.0f;
            const float v = size == 1 ? 0.0f : static_cast<float>(j) * inverse - 1.0f;
            const float w = std::exp2(-2.0f * (u * u + v * v));
            weights[i * size + j] = w;
            sum += w;
        }
    for (int i = 0; i < size * size; ++i) weights[i] = static_cast<float>(weights[i] / sum);
}

// Computes one pixel with the full 2D kernel. The size must be odd for the window of 2d + 1 to
// cover the kernel, and the weights must sum to 1, because the colour rescaling takes 1 -
// transparent as the weight of the visible pixels. Source and destination should be different
// pictures, or later pixels would read results already blurred.
void blurPixel(const float* kernel, int size, int x, int y, const ImageBuffer& source, ImageBuffer& destination) {
    const int d = (size - 1) / 2;
    double r = 0, g = 0, b = 0, a = 0, transparent = 0;
    for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx) {
            const double w = kernel[(dy + d) * size + (dx + d)];
            RGBAColor c;
            source.getPixel(x + dx, y + dy, c); // clamped to the picture
            if (c.a == 0.0f) {
                transparent += w;
            } else {
                r += w * c.r;
                g += w * c.g;
                b += w * c.b;
            }
            a += w * c.a;
        }
    // Colours averaged over the pixels that show.
    if (transparent > 0.0 && transparent != 1.0) {
        // If half the weight fell on transparent pixels, a visible red of 0.8 has summed to 0.4,
        // and the scale of 2 restores it. The test against 1.0 keeps a fully transparent window
        // from dividing by zero.
        const double scale = 1.0 / (1.0 - transparent);
        r *= scale;
        g *= scale;
        b *= scale;
    }
    destination.setPixel(x, y,
                         RGBAColor{clampUnit(static_cast<float>(r)), clampUnit(static_cast<float>(g)),
                                   clampUnit(static_cast<float>(b)), clampUnit(static_cast<float>(a))});
}

namespace {

// What one pass of the Gaussian gathers per pixel: colour of the pixels that show, weight of the transparent
// ones, and alpha. All three are sums of weight x value, so the 2D kernel, a product of two 1D kernels, can be
// applied as a row pass and a column pass with the same result.
struct GaussianSums {
    double r = 0, g = 0, b = 0, transparent = 0, a = 0;
    // Both passes accumulate through this: the row pass feeds it single pixels and the column pass
    // feeds it whole row sums. Rescaling the colours must wait until both are done, or the passes
    // would no longer equal the 2D kernel.
    void add(const GaussianSums& other, double w) {
        r += w * other.r;
        g += w * other.g;
        b += w * other.b;
        transparent += w * other.transparent;
        a += w * other.a;
    }
};

} // namespace

int gaussianBlur(ImageBuffer& image, float radius, Bounds2* rect) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return 0;
    // Radius 2 gives k = 2 and n = 5, reaching d = 2 pixels each way. A radius of 0.5 or less
    // gives n = 1, a kernel of one weight.
    const int k = static_cast<int>(std::ceil(radius - 0.5f));
    const int n = 2 * std::max(k, 0) + 1, d = (n - 1) / 2;
    // Grown before clipping, so the pixels around the rect that the blur spreads into are
    // processed as well.
    if (rect != nullptr) growBy(*rect, n);
    Area area{0, 0, w - 1, h - 1};
    if (rect != nullptr) area = clippedArea(*rect, w, h);
    if (area.x1 < area.x0 || area.y1 < area.y0) return 0;

    // The 1D kernel whose outer product is the n x n kernel of buildGaussianKernel.
    std::vector<double> weights(static_cast<size_t>(n));
    const float inverse = 1.0f / radius;
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        // With a single weight u is fixed at 0, so a zero radius and its infinite inverse never
        // reach the weight.
        const float u = n == 1 ? 0.0f : static_cast<float>(i) * inverse - 1.0f;
        weights[static_cast<size_t>(i)] = std::exp2(-2.0f * u * u);
        total += weights[static_cast<size_t>(i)];
    }
    for (double& weight : weights) weight /= total;

    // The column pass reads d rows above and below the area, so those rows are copied and
    // row-blurred too, as far as the picture has them.
    const int firstRow = std::max(area.y0 - d, 0), lastRow = std::min(area.y1 + d, h - 1);
    const int columns = area.x1 - area.x0 + 1;
    std::vector<RGBAColor> pixels;
    std::vector<GaussianSums> rows;
    try {
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(lastRow - firstRow + 1));
        rows.resize(static_cast<size_t>(columns) * static_cast<size_t>(lastRow - firstRow + 1));
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    for (int y = firstRow; y <= lastRow; ++y) {
        RGBAColor* line = pixels.data() + static_cast<size_t>(y - firstRow) * static_cast<size_t>(w);
        if (image.format() == ImageBuffer::kFloat)
            image.store()->readRowFloat(y, line);
        else
            image.store()->readRow8(y, line);
    }
    // Each pixel depends only on the unchanged copy, so the rows may run on any thread in any order. A row is
    // first turned into the five gathered values with its edge pixels repeated d times on both sides, so the
    // passes are plain weighted sums over contiguous memory.
#pragma omp parallel if (static_cast <long>(columns) * (lastRow - firstRow + 1) > 65536)
    {
        // Declared inside the parallel region so that each thread has its own scratch row.
        std::vector<GaussianSums> padded(static_cast<size_t>(w) + 2 * static_cast<size_t>(d));
#pragma omp for schedule(static)
        for (int y = firstRow; y <= lastRow; ++y) {
            const RGBAColor* line = pixels.data() + static_cast<size_t>(y - firstRow) * static_cast<size_t>(w);
            // Entry i stands for pixel i - d. With w = 4 and d = 2 the eight entries come from
            // pixels 0, 0, 0, 1, 2, 3, 3, 3.
            for (int i = 0; i < w + 2 * d; ++i) {
                const RGBAColor& c = line[std::clamp(i - d, 0, w - 1)];
                GaussianSums& v = padded[static_cast<size_t>(i)];
                const bool shows = c.a != 0.0f;
                v.r = shows ? c.r : 0.0;
                v.g = shows ? c.g : 0.0;
                v.b = shows ? c.b : 0.0;
                v.transparent = shows ? 0.0 : 1.0;
                v.a = c.a;
            }
            GaussianSums* out = rows.data() + static_cast<size_t>(y - firstRow) * static_cast<size_t>(columns);
            std::fill(out, out + columns, GaussianSums{});
            for (int t = 0; t < n; ++t) {
                const double weight = weights[static_cast<size_t>(t)];
                const GaussianSums* from = padded.data() + area.x0 + t; // pixel x + t - d of the row
                for (int x = 0; x < columns; ++x) out[x].add(from[x], weight);
            }
        }
    }
    // The blurred pixels gather in a buffer and go into the picture on this thread (a tiled store serves one).
    std::vector<RGBAColor> blurred(static_cast<size_t>(columns) * static_cast<size_t>(area.y1 - area.y0 + 1));
#pragma omp parallel if (static_cast <long>(columns) * (area.y1 - area.y0 + 1) > 65536)
    {
        std::vector<GaussianSums> sums(static_cast<size_t>(columns));
#pragma omp for schedule(static)
        for (int y = area.y0; y <= area.y1; ++y) {
            std::fill(sums.begin(), sums.end(), GaussianSums{});
            for (int dy = -d; dy <= d; ++dy) {
                // Clamping to the picture first repeats its top and bottom rows; subtracting
                // firstRow then gives the index into rows, which stays in range because firstRow
                // and lastRow were clamped the same way.
                const int row = std::clamp(y + dy, 0, h - 1) - firstRow;
                const GaussianSums* from = rows.data() + static_cast<size_t>(row) * static_cast<size_t>(columns);
                const double weight = weights[static_cast<size_t>(dy + d)];
                for (int x = 0; x < columns; ++x) sums[static_cast<size_t>(x)].add(from[x], weight);
            }
            RGBAColor* out = blurred.data() + static_cast<size_t>(y - area.y0) * static_cast<size_t>(columns);
            for (int x = 0; x < columns; ++x) {
                GaussianSums& s = sums[static_cast<size_t>(x)];
                // Colours averaged over the pixels that show.
                if (s.transparent > 0.0 && s.transparent != 1.0) {
                    const double scale = 1.0 / (1.0 - s.transparent);
                    s.r *= scale;
                    s.g *= scale;
                    s.b *= scale;
                }
                out[x] = RGBAColor{clampUnit(static_cast<float>(s.r)), clampUnit(static_cast<float>(s.g)),
                                   clampUnit(static_cast<float>(s.b)), clampUnit(static_cast<float>(s.a))};
            }
        }
    }
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x)
            image.setPixel(x, y,
                           blurred[static_cast<size_t>(y - area.y0) * static_cast<size_t>(columns) +
                                   static_cast<size_t>(x - area.x0)]);
    return 0;
}

// Builds summed-area tables: entry (x, y) covers columns 0..x and rows 0..y, so any box can be
// read from four entries whatever its size. Sums hold four interleaved channels per pixel, and
// channels outside the mask stay 0. Contents from an earlier pass are overwritten.
void buildPrefixSums(const ImageBuffer& image, BoxBlurBuffers& buffers, int channelMask) {
    const int w = image.width(), h = image.height();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    try {
        buffers.sums.assign(count * 4, 0.0);
        buffers.counts.assign(count, 0);
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    for (int y = 0; y < h; ++y) {
        double running[4] = {0, 0, 0, 0};
        int64_t runningCount = 0;
        for (int x = 0; x < w; ++x) {
            RGBAColor c;
            image.getPixel(x, y, c);
            // Pixels with alpha below 0.001 add nothing to any channel or to the count; written
            // this way, a NaN alpha counts as showing.
            const bool shows = !(c.a < 0.001f);
            for (int i = 0; i < 4; ++i)
                if (shows && (channelMask & (1 << i))) running[i] += channel(c, i);
            // Counted whatever the mask: a colour-only blur averages its colours too.
            if (shows) ++runningCount;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            // The entry above already holds all earlier rows, so adding this row's running total
            // completes the rectangle; rows must therefore be filled from top to bottom.
            for (int i = 0; i < 4; ++i)
                buffers.sums[at * 4 + static_cast<size_t>(i)] =
                    running[i] +
                    (y > 0 ? buffers.sums[(at - static_cast<size_t>(w)) * 4 + static_cast<size_t>(i)] : 0.0);
            buffers.counts[at] = runningCount + (y > 0 ? buffers.counts[at - static_cast<size_t>(w)] : 0);
        }
    }
}

namespace {

// One box of the pass: the averages of the selected channels over columns x0 + 1..x1 and rows y0 + 1..y1.
RGBAColor boxAverageAt(const BoxBlurBuffers& buffers, int width, int x0, int y0, int x1, int y1, int mask,
                       const RGBAColor& own) {
    auto at = [width](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    };
    // The box is a - b - c + d, where d is added back because both b and c removed it. With x0 =
    // y0 = 1 and x1 = y1 = 3 it covers columns and rows 2 and 3, four pixels.
    const size_t a = at(x1, y1), b = at(x0, y1), c = at(x1, y0), d = at(x0, y0);
    const int64_t count = buffers.counts[a] - buffers.counts[b] - buffers.counts[c] + buffers.counts[d];
    const double area = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    RGBAColor result = own;
    for (int i = 0; i < 4; ++i) {
        if (!(mask & (1 << i))) continue;
        const double sum =
            buffers.sums[a * 4 + i] - buffers.sums[b * 4 + i] - buffers.sums[c * 4 + i] + buffers.sums[d * 4 + i];
        // With one opaque red pixel among four, red is divided by a count of 1 and stays full,
        // while alpha is divided by the area of 4 and becomes 0.25. A box with no visible pixel
        // has count 0 and gets colour 0.
        const double divisor = i == 3 ? area : static_cast<double>(count);
        channel(result, i) = divisor > 0.0 ? static_cast<float>(sum / divisor) : 0.0f;
    }
    return result;
}

} // namespace

// Averages every pixel of the area over a box around it. Writing in place is possible because the
// averages come from the prefix sums, taken before the first write, and the only pixel read in the
// loop is the one about to be replaced. Buffers passed in are reused between passes; otherwise a
// local set serves this call.
int boxBlurPass(ImageBuffer& image, float radius, Bounds2* rect, int channelMask, bool evenBox,
                BoxBlurBuffers* buffers) {
    const int n = static_cast<int>(radius);
    const int w = image.width(), h = image.height();
    // These returns come before the rect is touched, so a pass that does nothing does not grow it.
    if (radius <= 0.0f || (evenBox && n <= 0) || w <= 0 || h <= 0) return 0;
    BoxBlurBuffers own;
    BoxBlurBuffers& work = buffers != nullptr ? *buffers : own;

    Area area{0, 0, w - 1, h - 1};
    if (rect != nullptr) {
        if (isValid(*rect)) {
            rect->extendByPoint(rect->xmin - n - 1, rect->ymin - n - 1);
            rect->extendByPoint(rect->xmax + n + 1, rect->ymax + n + 1);
        } else {
            // An inverted rect has no usable corners, so it is extended by points beyond both
            // corners of the picture instead.
            rect->extendByPoint(-1 - n, -1 - n);
            rect->extendByPoint(w + 1 + n, h + 1 + n);
        }
        area = clippedArea(*rect, w, h);
    }
    buildPrefixSums(image, work, channelMask);

    const int half = n / 2;
    // f runs from 0 up to, but not including, 1. Radius 3 gives half = 1 and f = 0.5: an even
    // blend of the boxes 3 and 5 pixels wide. Radius 2 gives f = 0, the 3-pixel box alone.
    const float f = (radius - 2.0f * static_cast<float>(half)) / 2.0f;
    // The lower corner of a box is exclusive, hence the extra 1: x - hi is the column just before
    // the first one averaged.
    const int hi = half + 1;
    // With evenBox and n = 3 the box runs from x - 1 to x + 2, four columns, one more on the high
    // side.
    const int lo = evenBox && (n % 2 == 1) ? half + 1 : half;
    for (int y = area.y0; y <= area.y1; ++y)
        for (int x = area.x0; x <= area.x1; ++x) {
            RGBAColor pixel;
            image.getPixel(x, y, pixel);
            RGBAColor result = boxAverageAt(work, w, std::max(x - hi, 0), std::max(y - hi, 0), std::min(x + lo, w - 1),
                                            std::min(y + lo, h - 1), channelMask, pixel);
            if (!evenBox) {
                // A box one pixel larger on every side, blended in by the radius' fraction.
                const RGBAColor large =
                    boxAverageAt(work, w, std::max(x - hi - 1, 0), std::max(y - hi - 1, 0), std::min(x + lo + 1, w - 1),
                                 std::min(y + lo + 1, h - 1), channelMask, pixel);
                // Both flags are taken before the loop changes result. Alpha is blended whenever
                // it is selected, but a colour only when both boxes show something; a box without
                // visible pixels has colour 0 and would darken the blend. If the small box shows
                // nothing, the large box's colour is used as it is.
                const bool smallShows = result.a >= 0.001f, largeShows = large.a >= 0.001f;
                for (int i = 0; i < 4; ++i) {
                    if (!(channelMask & (1 << i))) continue;
                    const bool colour = i < 3;
                    float& out = channel(result, i);
                    const float big = channel(const_cast<RGBAColor&>(large), i);
                    if (!colour || (smallShows && largeShows))
                        out = (1.0f - f) * out + f * big;
                    else if (!smallShows)
                        out = big;
                }
            }
            image.setPixel(
                x, y, RGBAColor{clampUnit(result.r), clampUnit(result.g), clampUnit(result.b), clampUnit(result.a)});
        }
    return 0;
}

// Three box passes in a row come close to a Gaussian at a cost per pixel that does not depend on
// the radius. Each uses two thirds of the radius: for 6 that is 4, so n = 4 and a valid rect gains
// 5 on every side per pass, 15 in all. The shared buffers save allocating the tables anew for each
// pass.
int softBlur(ImageBuffer& image, float radius, Bounds2* rect, int channelMask) {
    const float third = radius * 0.6666667f;
    if (third <= 0.0f) return 0;
    BoxBlurBuffers buffers;
    for (int pass = 0; pass < 3; ++pass) boxBlurPass(image, third, rect, channelMask, false, &buffers);
    return 0;
}
