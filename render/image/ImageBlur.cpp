// The two blurs of a picture, in place.
#include "render/image/ImageBlur.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <omp.h>

#include "foundation/OutOfMemory.h"
#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"

namespace {

float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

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

Area clippedArea(const Bounds2& rect, int width, int height) {
    auto clip = [](double v, int limit) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(limit))); };
    return Area{std::max(clip(rect.xmin, width), 0), std::max(clip(rect.ymin, height), 0),
                std::min(clip(rect.xmax, width), width - 1), std::min(clip(rect.ymax, height), height - 1)};
}

} // namespace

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
    void add(const GaussianSums& other, double w) {
        r += w * other.r;
        g += w * other.g;
        b += w * other.b;
        transparent += w * other.transparent;
        a += w * other.a;
    }
};

// The 1D kernel whose outer product is the n x n kernel of buildGaussianKernel.
std::vector<double> gaussianWeights(float radius, int n) {
    std::vector<double> weights(static_cast<size_t>(n));
    const float inverse = 1.0f / radius;
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        const float u = n == 1 ? 0.0f : static_cast<float>(i) * inverse - 1.0f;
        weights[static_cast<size_t>(i)] = std::exp2(-2.0f * u * u);
        total += weights[static_cast<size_t>(i)];
    }
    for (double& weight : weights) weight /= total;
    return weights;
}

// One blur of an area of the picture, in place, band by band. A band of output rows keeps the row sums of
// only the 2d + 1 source rows its current output row reads, in a ring, and writes each output row as soon as it
// is complete: the rows it still needs lie below it and are unchanged. The few rows of neighbouring bands it
// reads are copied before any band starts, since their own band overwrites them. So the work memory is a few
// rows per band, however large the picture.
class GaussianBands {
public:
    GaussianBands(ImageBuffer& image, const Area& area, std::vector<double> weights)
        : image_(image), area_(area), weights_(std::move(weights)), d_((static_cast<int>(weights_.size()) - 1) / 2),
          width_(image.width()), height_(image.height()), columns_(area.x1 - area.x0 + 1) {}

    // Splits the area's rows into at most `bands` bands, each at least a few kernels high.
    void split(int bands) {
        const int rows = area_.y1 - area_.y0 + 1;
        bands = std::clamp(std::min(bands, rows / std::max(4 * d_ + 1, 16)), 1, rows);
        for (int i = 0; i < bands; ++i) {
            Band band;
            band.first = area_.y0 + static_cast<int>(static_cast<long>(rows) * i / bands);
            band.last = area_.y0 + static_cast<int>(static_cast<long>(rows) * (i + 1) / bands) - 1;
            bands_.push_back(band);
        }
        for (Band& band : bands_) keepNeighbourRows(band);
    }
    int bandCount() const { return static_cast<int>(bands_.size()); }
    // The work memory of one band in bytes: its ring, its row buffers and the neighbours' rows it keeps.
    size_t bytesPerBand() const {
        return (static_cast<size_t>(2 * d_ + 1) * columns_ + width_ + 2 * d_ + columns_) * sizeof(GaussianSums) +
               static_cast<size_t>(2 * d_ + 1) * width_ * sizeof(RGBAColor);
    }
    void run(int index);

private:
    struct Band {
        int first = 0, last = 0;
        // Rows of the neighbouring bands this band reads, as they were before any band ran.
        int haloFirst = 0;
        std::vector<RGBAColor> halo;
        std::vector<int> haloRows;
    };

    bool ownedByOtherBand(const Band& band, int row) const {
        return row >= area_.y0 && row <= area_.y1 && (row < band.first || row > band.last);
    }
    void readImageRow(int row, RGBAColor* line) const {
        if (image_.format() == ImageBuffer::kFloat)
            image_.store()->readRowFloat(row, line);
        else
            image_.store()->readRow8(row, line);
    }
    void keepNeighbourRows(Band& band) {
        const int from = std::max(band.first - d_, 0), to = std::min(band.last + d_, height_ - 1);
        for (int row = from; row <= to; ++row)
            if (ownedByOtherBand(band, row)) band.haloRows.push_back(row);
        band.halo.resize(band.haloRows.size() * static_cast<size_t>(width_));
        for (size_t i = 0; i < band.haloRows.size(); ++i)
            readImageRow(band.haloRows[i], band.halo.data() + i * static_cast<size_t>(width_));
    }
    void readSourceRow(const Band& band, int row, RGBAColor* line) const {
        if (ownedByOtherBand(band, row)) {
            const size_t at =
                static_cast<size_t>(std::find(band.haloRows.begin(), band.haloRows.end(), row) - band.haloRows.begin());
            std::copy_n(band.halo.data() + at * static_cast<size_t>(width_), width_, line);
            return;
        }
        readImageRow(row, line);
    }
    // The row pass: the five gathered values of a source row, edge pixels repeated d times on both sides,
    // weighted over the kernel for every column of the area.
    void sumRow(const RGBAColor* line, std::vector<GaussianSums>& padded, GaussianSums* out) const {
        for (int i = 0; i < width_ + 2 * d_; ++i) {
            const RGBAColor& c = line[std::clamp(i - d_, 0, width_ - 1)];
            GaussianSums& v = padded[static_cast<size_t>(i)];
            const bool shows = c.a != 0.0f;
            v.r = shows ? c.r : 0.0;
            v.g = shows ? c.g : 0.0;
            v.b = shows ? c.b : 0.0;
            v.transparent = shows ? 0.0 : 1.0;
            v.a = c.a;
        }
        std::fill(out, out + columns_, GaussianSums{});
        for (int t = 0; t <= 2 * d_; ++t) {
            const double weight = weights_[static_cast<size_t>(t)];
            const GaussianSums* from = padded.data() + area_.x0 + t; // pixel x + t - d of the row
            for (int x = 0; x < columns_; ++x) out[x].add(from[x], weight);
        }
    }

    ImageBuffer& image_;
    Area area_;
    std::vector<double> weights_;
    int d_, width_, height_, columns_;
    std::vector<Band> bands_;
};

void GaussianBands::run(int index) {
    const Band& band = bands_[static_cast<size_t>(index)];
    const int ringRows = 2 * d_ + 1;
    std::vector<GaussianSums> ring(static_cast<size_t>(ringRows) * static_cast<size_t>(columns_));
    std::vector<GaussianSums> padded(static_cast<size_t>(width_) + 2 * static_cast<size_t>(d_));
    std::vector<GaussianSums> sums(static_cast<size_t>(columns_));
    std::vector<RGBAColor> line(static_cast<size_t>(width_));
    auto slot = [&](int row) { return ring.data() + static_cast<size_t>(row % ringRows) * columns_; };
    int loaded = std::max(band.first - d_, 0) - 1; // the last source row in the ring
    for (int y = band.first; y <= band.last; ++y) {
        for (; loaded < std::min(y + d_, height_ - 1);) {
            ++loaded;
            readSourceRow(band, loaded, line.data());
            sumRow(line.data(), padded, slot(loaded));
        }
        std::fill(sums.begin(), sums.end(), GaussianSums{});
        for (int dy = -d_; dy <= d_; ++dy) {
            const GaussianSums* from = slot(std::clamp(y + dy, 0, height_ - 1));
            const double weight = weights_[static_cast<size_t>(dy + d_)];
            for (int x = 0; x < columns_; ++x) sums[static_cast<size_t>(x)].add(from[x], weight);
        }
        for (int x = 0; x < columns_; ++x) {
            GaussianSums& s = sums[static_cast<size_t>(x)];
            // Colours averaged over the pixels that show.
            if (s.transparent > 0.0 && s.transparent != 1.0) {
                const double scale = 1.0 / (1.0 - s.transparent);
                s.r *= scale;
                s.g *= scale;
                s.b *= scale;
            }
            image_.setPixel(area_.x0 + x, y,
                            RGBAColor{clampUnit(static_cast<float>(s.r)), clampUnit(static_cast<float>(s.g)),
                                      clampUnit(static_cast<float>(s.b)), clampUnit(static_cast<float>(s.a))});
        }
    }
}

} // namespace

int gaussianBlur(ImageBuffer& image, float radius, Bounds2* rect) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return 0;
    const int k = static_cast<int>(std::ceil(radius - 0.5f));
    const int n = 2 * std::max(k, 0) + 1;
    if (rect != nullptr) growBy(*rect, n);
    Area area{0, 0, w - 1, h - 1};
    if (rect != nullptr) area = clippedArea(*rect, w, h);
    if (area.x1 < area.x0 || area.y1 < area.y0) return 0;

    GaussianBands bands(image, area, gaussianWeights(radius, n));
    // A tiled store brings tiles in and out for one thread at a time. Otherwise the bands run side by side, as
    // many as the threads, but never more than one picture's worth of work memory together.
    int count = 1;
    if (image.store()->data() != nullptr) {
        const size_t picture = static_cast<size_t>(w) * static_cast<size_t>(h) * sizeof(RGBAColor);
        const size_t perBand = std::max<size_t>(bands.bytesPerBand(), 1);
        count = static_cast<int>(std::clamp<size_t>(picture / perBand, 1, static_cast<size_t>(omp_get_max_threads())));
    }
    try {
        bands.split(count);
    } catch (const std::bad_alloc&) {
        throwOutOfMemory();
    }
    bool outOfMemory = false;
#pragma omp parallel for schedule(dynamic, 1) if (bands.bandCount() > 1)
    for (int i = 0; i < bands.bandCount(); ++i) {
        try {
            bands.run(i);
        } catch (const std::bad_alloc&) {
#pragma omp atomic write
            outOfMemory = true;
        }
    }
    if (outOfMemory) throwOutOfMemory();
    return 0;
}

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
            const bool shows = !(c.a < 0.001f);
            for (int i = 0; i < 4; ++i)
                if (shows && (channelMask & (1 << i))) running[i] += channel(c, i);
            // Counted whatever the mask: a colour-only blur averages its colours too.
            if (shows) ++runningCount;
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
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
    const size_t a = at(x1, y1), b = at(x0, y1), c = at(x1, y0), d = at(x0, y0);
    const int64_t count = buffers.counts[a] - buffers.counts[b] - buffers.counts[c] + buffers.counts[d];
    const double area = static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    RGBAColor result = own;
    for (int i = 0; i < 4; ++i) {
        if (!(mask & (1 << i))) continue;
        const double sum =
            buffers.sums[a * 4 + i] - buffers.sums[b * 4 + i] - buffers.sums[c * 4 + i] + buffers.sums[d * 4 + i];
        const double divisor = i == 3 ? area : static_cast<double>(count);
        channel(result, i) = divisor > 0.0 ? static_cast<float>(sum / divisor) : 0.0f;
    }
    return result;
}

} // namespace

int boxBlurPass(ImageBuffer& image, float radius, Bounds2* rect, int channelMask, bool evenBox,
                BoxBlurBuffers* buffers) {
    const int n = static_cast<int>(radius);
    const int w = image.width(), h = image.height();
    if (radius <= 0.0f || (evenBox && n <= 0) || w <= 0 || h <= 0) return 0;
    BoxBlurBuffers own;
    BoxBlurBuffers& work = buffers != nullptr ? *buffers : own;

    Area area{0, 0, w - 1, h - 1};
    if (rect != nullptr) {
        if (isValid(*rect)) {
            rect->extendByPoint(rect->xmin - n - 1, rect->ymin - n - 1);
            rect->extendByPoint(rect->xmax + n + 1, rect->ymax + n + 1);
        } else {
            rect->extendByPoint(-1 - n, -1 - n);
            rect->extendByPoint(w + 1 + n, h + 1 + n);
        }
        area = clippedArea(*rect, w, h);
    }
    buildPrefixSums(image, work, channelMask);

    const int half = n / 2;
    const float f = (radius - 2.0f * static_cast<float>(half)) / 2.0f;
    const int hi = half + 1;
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

int softBlur(ImageBuffer& image, float radius, Bounds2* rect, int channelMask) {
    const float third = radius * 0.6666667f;
    if (third <= 0.0f) return 0;
    BoxBlurBuffers buffers;
    for (int pass = 0; pass < 3; ++pass) boxBlurPass(image, third, rect, channelMask, false, &buffers);
    return 0;
}
