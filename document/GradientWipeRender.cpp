// The gradient-wipe effect rendered over a picture: the target part of the picture, the gradient laid over it
// with adaptive oversampling, and the blend onto the source.
#include "document/VellGradientManager.h"

#include "foundation/Bounds2.h"
#include "render/image/ImageBuffer.h"
#include "render/image/TargetMask.h"
#include "shading/GradientSampler.h"
#include "shading/GradientUnit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pixels whose corner samples, and those of their four neighbours, differ by no more than this are not refined:
// refining them changes no 8-bit value.
constexpr float kRefineThreshold = 1.0f / 255.0f;
const RGBAColor kTargetShown{50.0f / 255.0f, 200.0f / 255.0f, 20.0f / 255.0f, 1.0f};
const RGBAColor kClear{0.0f, 0.0f, 0.0f, 0.0f};

bool isEmpty(const Bounds2& b) {
    return b.xmax < b.xmin || b.ymax < b.ymin;
}

void extendByBounds(Bounds2& b, const Bounds2& other) {
    if (isEmpty(other)) return;
    b.extendByPoint(other.xmin, other.ymin);
    b.extendByPoint(other.xmax, other.ymax);
}

// An empty box becomes the rectangle; otherwise each side is limited to it.
void clipToRect(Bounds2& b, double x0, double y0, double x1, double y1) {
    if (isEmpty(b)) {
        b.xmin = x0, b.ymin = y0, b.xmax = x1, b.ymax = y1;
        return;
    }
    b.xmin = std::max(b.xmin, x0), b.ymin = std::max(b.ymin, y0);
    b.xmax = std::min(b.xmax, x1), b.ymax = std::min(b.ymax, y1);
}

// The target computation counts rows from the bottom; the wipe from the top.
Bounds2 fromTop(const Bounds2& b, int height) {
    Bounds2 flipped;
    if (isEmpty(b)) return flipped;
    flipped.extendByPoint(b.xmin, height - 1 - b.ymax);
    flipped.extendByPoint(b.xmax, height - 1 - b.ymin);
    return flipped;
}

TargetSettings targetOf(const GradientUnit& u, int width, int height) {
    TargetSettings t;
    t.targetType = static_cast<uint32_t>(u.TargetType);
    t.targetProcessing = static_cast<uint32_t>(u.TargetProcessing);
    t.sizeH = u.TargetSizeH, t.sizeV = u.TargetSizeV, t.shear = u.TargetShear;
    // The centre is kept as a fraction of the picture.
    t.positionX = u.TargetPosition[0] * width, t.positionY = u.TargetPosition[1] * height;
    t.thickness = u.TargetThickness, t.feather = u.TargetFeather;
    t.brightCutoff = u.TargetBrightCutoff, t.darkCutoff = u.TargetDarkCutoff;
    t.showTarget = u.TargetShowTarget;
    return t;
}

// Sums of the samples of one pixel: colour over the samples that show, alpha over all.
struct SampleSums {
    float r = 0, g = 0, b = 0, a = 0;
    int shown = 0;

    void add(const RGBAColor& c) {
        if (c.a > 0.0f) r += c.r, g += c.g, b += c.b, ++shown;
        a += c.a;
    }
};

// The sums and the bounds of each channel, which decide whether a pixel is refined. The bounds are named values
// rather than arrays so that they stay in registers while a pixel is summed.
struct PixelSamples {
    SampleSums sums;
    float lowR = 10000, lowG = 10000, lowB = 10000, lowA = 10000;
    float highR = -10000, highG = -10000, highB = -10000, highA = -10000;

    void add(const RGBAColor& c) {
        sums.add(c);
        if (c.a > 0.0f) {
            lowR = std::min(lowR, c.r), highR = std::max(highR, c.r);
            lowG = std::min(lowG, c.g), highG = std::max(highG, c.g);
            lowB = std::min(lowB, c.b), highB = std::max(highB, c.b);
        }
        lowA = std::min(lowA, c.a), highA = std::max(highA, c.a);
    }
    bool differ() const {
        return highR - lowR > kRefineThreshold || highG - lowG > kRefineThreshold || highB - lowB > kRefineThreshold ||
               highA - lowA > kRefineThreshold;
    }
};

// The corner samples of the picture's pixels, each point sampled once: the right corners of a pixel are the
// left ones of the next, its lower corners the upper ones of the pixel below. The first pixel to ask for a
// corner has the columns the render visits of that row of corners sampled at once; the few outside (asked
// about by a neighbour) go one by one.
class CornerGrid {
public:
    // The storage is the caller's, kept between renders; only the marks need clearing. Corners first..last of
    // each row are sampled together.
    CornerGrid(int width, int height, int first, int last, std::vector<RGBAColor>& values, std::vector<char>& sampled,
               std::vector<char>& differs)
        : width_(width), first_(first), last_(last), values_(values), sampled_(sampled), differs_(differs),
          rowsSampled_(static_cast<size_t>(height + 1), 0) {
        const size_t count = static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1);
        values_.resize(count);
        sampled_.assign(count, 0);
        differs_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kUnknown);
    }
    // Whether the pixel's corners differ, worked out once: each pixel is also asked about by its four neighbours.
    template <class Sample>
    bool cornersDiffer(int x, int y, const Sample& sample) {
        char& known = differs_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        if (known == kUnknown) known = cornersOf(x, y, sample).differ() ? kDiffer : kAlike;
        return known == kDiffer;
    }
    template <class Sample>
    void addCorners(int x, int y, const Sample& sample, PixelSamples& samples) {
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 1; ++i) samples.add(at(x + i, y + j, sample));
    }
    template <class Sample>
    PixelSamples cornersOf(int x, int y, const Sample& sample) {
        PixelSamples samples;
        addCorners(x, y, sample, samples);
        return samples;
    }

    // The corners of row y, those the render visits sampled: corners first..last are there to read.
    template <class Sample>
    const RGBAColor* row(int y, const Sample& sample) {
        if (!rowsSampled_[static_cast<size_t>(y)]) sampleRow(y, sample);
        return &values_[static_cast<size_t>(y) * static_cast<size_t>(width_ + 1)];
    }

private:
    // Sample is the render's sampler: sample(x, y) for one point, sample.points(xs, ys, count, out) for many.
    template <class Sample>
    const RGBAColor& at(int x, int y, const Sample& sample) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_ + 1);
        const size_t index = row + static_cast<size_t>(x);
        if (sampled_[index]) return values_[index];
        if (!rowsSampled_[static_cast<size_t>(y)] && x >= first_ && x <= last_) {
            sampleRow(y, sample);
            return values_[index];
        }
        values_[index] = sample(x, y), sampled_[index] = 1;
        return values_[index];
    }
    template <class Sample>
    void sampleRow(int y, const Sample& sample) {
        const int count = last_ - first_ + 1;
        xs_.resize(static_cast<size_t>(count));
        ys_.assign(static_cast<size_t>(count), static_cast<double>(y));
        for (int k = 0; k < count; ++k) xs_[static_cast<size_t>(k)] = first_ + k;
        const size_t start = static_cast<size_t>(y) * static_cast<size_t>(width_ + 1) + static_cast<size_t>(first_);
        rowValues_.resize(static_cast<size_t>(count));
        sample.points(xs_.data(), ys_.data(), count, rowValues_.data());
        // A corner sampled alone before keeps its value (it is the same value).
        for (size_t k = 0; k < static_cast<size_t>(count); ++k)
            if (!sampled_[start + k]) values_[start + k] = rowValues_[k], sampled_[start + k] = 1;
        rowsSampled_[static_cast<size_t>(y)] = 1;
    }

    int width_, first_, last_;
    std::vector<RGBAColor>& values_;
    // Bytes, not bits: every pixel asks four times.
    std::vector<char>& sampled_;
    static constexpr char kUnknown = 0, kAlike = 1, kDiffer = 2;
    std::vector<char>& differs_;
    std::vector<char> rowsSampled_;
    std::vector<double> xs_, ys_;
    std::vector<RGBAColor> rowValues_;
};

// The samples on the sides of refined pixels, each taken once: a pixel's lower side is the upper side of the pixel
// below, its right side the left side of the next. Two rows of upper and lower sides and one row of upright sides
// are kept, as the pixels are visited row by row, left to right. The samples the refined pixels of a row still
// lack are gathered and taken together.
class SideSamples {
public:
    SideSamples(int width, int level)
        : level_(level), inner_(std::max(0, level - 1)), above_(row(width)), below_(row(width)),
          upright_(row(width + 1)),
          inside_(static_cast<size_t>(width) * static_cast<size_t>(inner_) * static_cast<size_t>(inner_)) {}

    // Called before each row's first pixel: the lower sides of the row above become this row's upper sides.
    void nextRow() {
        std::swap(above_, below_);
        below_.clear();
        upright_.clear();
    }
    // Gathers the grid points of pixel (x, y) not taken yet, corners aside (they are the corner grid's).
    void gather(int x, int y) {
        for (int j = 0; j <= level_; ++j)
            for (int i = 0; i <= level_; ++i) {
                if ((i == 0 || i == level_) && (j == 0 || j == level_)) continue;
                const Slot slot = slotOf(x, i, j);
                if (slot.taken != nullptr) {
                    if (*slot.taken) continue;
                    // Marked now, so that the neighbour sharing this side does not gather it again.
                    *slot.taken = 1;
                }
                xs_.push_back(x + static_cast<double>(i) / level_);
                ys_.push_back(y + static_cast<double>(j) / level_);
                slots_.push_back(slot.value);
            }
    }
    // Samples every point gathered since the last call.
    template <class Sample>
    void takeGathered(const Sample& sample) {
        values_.resize(slots_.size());
        sample.points(xs_.data(), ys_.data(), static_cast<int>(slots_.size()), values_.data());
        for (size_t k = 0; k < slots_.size(); ++k) *slots_[k] = values_[k];
        xs_.clear(), ys_.clear(), slots_.clear();
    }
    // The sample at grid point (i, j) of pixel (x, y), 0 <= i, j <= level, once the pixel is filled.
    const RGBAColor& at(int x, int i, int j) { return *slotOf(x, i, j).value; }

private:
    struct Row {
        std::vector<RGBAColor> values;
        std::vector<char> taken;
        void clear() { std::fill(taken.begin(), taken.end(), 0); }
    };
    // Where a grid point's sample is kept; points inside the pixel are nobody else's and are always taken anew.
    struct Slot {
        RGBAColor* value;
        char* taken;
    };
    static Slot slotIn(Row& r, int index) {
        const auto k = static_cast<size_t>(index);
        return {&r.values[k], &r.taken[k]};
    }
    Slot slotOf(int x, int i, int j) {
        if (j == 0) return slotIn(above_, x * inner_ + i - 1);
        if (j == level_) return slotIn(below_, x * inner_ + i - 1);
        if (i == 0) return slotIn(upright_, x * inner_ + j - 1);
        if (i == level_) return slotIn(upright_, (x + 1) * inner_ + j - 1);
        return {&inside_[static_cast<size_t>((x * inner_ + j - 1) * inner_ + (i - 1))], nullptr};
    }
    Row row(int pixels) const {
        const size_t n = static_cast<size_t>(pixels) * static_cast<size_t>(inner_);
        return Row{std::vector<RGBAColor>(n), std::vector<char>(n, 0)};
    }

    int level_, inner_;
    Row above_, below_, upright_;
    std::vector<RGBAColor> inside_;
    std::vector<double> xs_, ys_;
    std::vector<RGBAColor*> slots_;
    std::vector<RGBAColor> values_;
};

// The render's sampler of the gradient at picture points, one or many at a time (the same values either way).
struct WipeSampler {
    const Gradient& gradient;
    const GradientSampler& sampler;
    int edges;
    double startX, startY, pixelAspect;
    mutable std::vector<double> offsetsX, offsetsY;

    RGBAColor operator()(double x, double y) const {
        return sampleGradient(gradient, (x - startX) * pixelAspect, y - startY, true, edges, sampler, false);
    }
    void points(const double* xs, const double* ys, int count, RGBAColor* out) const {
        offsetsX.resize(static_cast<size_t>(count));
        offsetsY.resize(static_cast<size_t>(count));
        for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
            offsetsX[k] = (xs[k] - startX) * pixelAspect;
            offsetsY[k] = ys[k] - startY;
        }
        sampleGradientPoints(gradient, offsetsX.data(), offsetsY.data(), count, edges, sampler, false, out);
    }
};

} // namespace

int VellGradientManager::renderWipe(const RGBAColor* source, int sourceSkip, RGBAColor* destination,
                                    int destinationSkip, int width, int height, double pixelAspect, bool singleSample) {
    if (checkAbort(0, 0)) return abortValue_;
    if (settings_ == nullptr || width <= 0 || height <= 0) return 0;
    const GradientUnit& unit = *settings_;
    const size_t sourceStride = static_cast<size_t>(width + sourceSkip);
    const size_t destinationStride = static_cast<size_t>(width + destinationSkip);
    auto sourceAt = [&](int x, int y) -> const RGBAColor& { return source[static_cast<size_t>(y) * sourceStride + x]; };
    auto destinationAt = [&](int x, int y) -> RGBAColor& {
        return destination[static_cast<size_t>(y) * destinationStride + x];
    };

    ImageBuffer target(width, height, ImageBuffer::kFloat);
    Bounds2 region, extent;
    const TargetProgress progress = [this](int row, int rows, int& result) {
        if (!checkAbort(row, rows)) return false;
        result = abortValue_;
        return true;
    };
    const int targetResult = buildTargetMask(target, targetOf(unit, width, height), source, sourceSkip, width, height,
                                             pixelAspect, singleSample, region, extent, progress, nullptr, 0, kClear);
    if (targetResult != 0 || isEmpty(region)) return targetResult;
    region = fromTop(region, height);
    extent = fromTop(extent, height);
    // Read out of the mask once, rows from the top: the wipe and the blend each ask for every pixel.
    std::vector<float>& covered = wipeBuffers_.coverage;
    covered.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* maskPixels = static_cast<const RGBAColor*>(target.pixelData());
    for (int y = 0; y < height; ++y) {
        float* row = &covered[static_cast<size_t>(y) * width];
        if (maskPixels != nullptr) {
            // The mask is held in memory as rows of float pixels: read them straight.
            const RGBAColor* from = maskPixels + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x) row[x] = from[x].a;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            RGBAColor c;
            target.getPixel(x, height - 1 - y, c);
            row[x] = c.a;
        }
    }
    auto coverage = [&](int x, int y) { return covered[static_cast<size_t>(y) * width + x]; };

    if (unit.TargetShowTarget) {
        for (int y = 0; y < height; ++y) {
            if (checkAbort(y, height)) return abortValue_;
            for (int x = 0; x < width; ++x) {
                RGBAColor shown = kTargetShown;
                shown.a = coverage(x, y);
                RGBAColor out = shown;
                if (unit.CompositeOnOriginal) {
                    out = sourceAt(x, y);
                    shown.compositeOnto(1, out);
                }
                destinationAt(x, y) = out;
            }
        }
        return 0;
    }

    const GradientSampler sampler = GradientSampler::forUnit(unit, width, height);
    const Gradient& gradient = unit.gradient;
    const int edges = unit.OuterEdges;
    const double startX = unit.StartPosition[0], startY = unit.StartPosition[1];
    const WipeSampler sampleAt{gradient, sampler, edges, startX, startY, pixelAspect, {}, {}};
    const int level = (unit.Oversampling + 2) / 3 + 1;

    extendByBounds(region, extent);
    clipToRect(region, 0, 0, width - 1, height - 1);
    std::vector<RGBAColor>& wipe = wipeBuffers_.wipe;
    wipe.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kClear);
    Bounds2 painted;
    const int top = static_cast<int>(std::floor(region.ymin)), bottom = static_cast<int>(std::ceil(region.ymax));
    const int left = std::max(0, static_cast<int>(std::floor(region.xmin)));
    const int right = std::min(width - 1, static_cast<int>(std::ceil(region.xmax)));
    CornerGrid corners(width, height, left, std::min(width, right + 1), wipeBuffers_.corners, wipeBuffers_.cornerTaken,
                       wipeBuffers_.cornersDiffer);
    SideSamples sides(width, level);
    constexpr char kSkipped = 0, kCornersOnly = 1, kRefined = 2;
    std::vector<PixelSamples> rowSamples(static_cast<size_t>(std::max(0, right - left + 1)));
    std::vector<char> rowKinds(rowSamples.size());
    // A feature thinner than a pixel (a ring's crest grazing a pixel's side, a mirrored ramp folding inside it)
    // can leave all four corners alike; its neighbours' corners then differ, so they decide as well.
    auto neighbourDiffers = [&](int x, int y) {
        constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : kSteps) {
            const int nx = x + step[0], ny = y + step[1];
            if (nx >= 0 && nx < width && ny >= 0 && ny < height && corners.cornersDiffer(nx, ny, sampleAt)) return true;
        }
        return false;
    };
    // A pixel's wipe colour from its sums, each sample weighing `weight` in its alpha; c is its coverage.
    auto wipeColor = [&](const SampleSums& sums, float weight, float c) {
        RGBAColor w = kClear;
        if (sums.shown > 0) {
            const float n = static_cast<float>(sums.shown);
            w.r = sums.r / n, w.g = sums.g / n, w.b = sums.b / n;
        }
        w.a = sums.a * weight;
        if (c > 0.0f) {
            if (unit.Boost < 1.0) w.a *= static_cast<float>(unit.Boost);
        } else {
            w.a = 0.0f;
        }
        if (unit.Boost > 1.0) {
            const float raise = static_cast<float>(unit.Boost - 1.0);
            w.r = std::min(w.r + raise, 1.0f), w.g = std::min(w.g + raise, 1.0f), w.b = std::min(w.b + raise, 1.0f);
        }
        return w;
    };
    auto storeWipe = [&](int x, int y, const RGBAColor& w) {
        wipe[static_cast<size_t>(y) * width + x] = w;
        if (w.a > 0.0f) painted.extendByPoint(x, y);
    };
    const bool cornersOnly = level == 1 && !singleSample;
    for (int y = std::max(0, top); y <= std::min(height - 1, bottom); ++y) {
        if (checkAbort(y, height)) return abortValue_;
        if (cornersOnly) {
            // Nothing is refined: each pixel is the four corners straight from their rows, in the order
            // addCorners takes, and needs no bounds.
            const RGBAColor* upper = corners.row(y, sampleAt);
            const RGBAColor* lower = corners.row(y + 1, sampleAt);
            for (int x = left; x <= right; ++x) {
                const float c = coverage(x, y);
                if (!(sourceAt(x, y).a > 0.0f || c > 0.0f)) continue;
                SampleSums sums;
                sums.add(upper[x]), sums.add(upper[x + 1]);
                sums.add(lower[x]), sums.add(lower[x + 1]);
                storeWipe(x, y, wipeColor(sums, 0.25f, c));
            }
            continue;
        }
        sides.nextRow();
        // First the corners of each pixel and whether it is refined; then the missing samples of all the row's
        // refined pixels at once; then each pixel's sums, in the order the samples lie in the pixel.
        for (int x = left; x <= right; ++x) {
            // Summed in a local record, kept in registers, and stored once.
            PixelSamples samples;
            char& kind = rowKinds[static_cast<size_t>(x - left)];
            kind = kSkipped;
            if (!(sourceAt(x, y).a > 0.0f || coverage(x, y) > 0.0f)) continue;
            kind = kCornersOnly;
            if (singleSample) {
                samples.add(sampleAt(x + 0.5, y + 0.5));
            } else {
                corners.addCorners(x, y, sampleAt, samples);
                if (samples.differ() || neighbourDiffers(x, y)) {
                    kind = kRefined;
                    sides.gather(x, y);
                }
            }
            rowSamples[static_cast<size_t>(x - left)] = samples;
        }
        sides.takeGathered(sampleAt);
        for (int x = left; x <= right; ++x) {
            const char kind = rowKinds[static_cast<size_t>(x - left)];
            if (kind == kSkipped) continue;
            const float c = coverage(x, y);
            PixelSamples samples = rowSamples[static_cast<size_t>(x - left)];
            float weight = singleSample ? 1.0f : 0.25f;
            if (kind == kRefined) {
                for (int j = 0; j <= level; ++j)
                    for (int i = 0; i <= level; ++i) {
                        if ((i == 0 || i == level) && (j == 0 || j == level)) continue;
                        samples.add(sides.at(x, i, j));
                    }
                weight = 1.0f / static_cast<float>((level + 1) * (level + 1));
            }
            storeWipe(x, y, wipeColor(samples.sums, weight, c));
        }
    }

    if (unit.CompositeOnOriginal) extendByBounds(painted, extent);
    bool nothingPainted = false;
    if (!isEmpty(painted)) {
        nothingPainted = painted.xmin > width - 1 || painted.xmax < 0 || painted.ymin > height - 1 || painted.ymax < 0;
        clipToRect(painted, 0, 0, width - 1, height - 1);
    } else {
        clipToRect(painted, 0, 0, width - 1, height - 1);
    }
    const bool alphaTarget = unit.TargetType == GradientUnit::kTargetAlpha;
    const bool scaleByCoverage =
        !(alphaTarget && unit.TargetFeather <= 0.0 && unit.TargetProcessing != GradientUnit::kProcessInvert);
    for (int y = 0; y < height; ++y) {
        if (checkAbort(y, height)) return abortValue_;
        for (int x = 0; x < width; ++x) {
            RGBAColor& out = destinationAt(x, y);
            const bool inside = x >= painted.xmin && x <= painted.xmax && y >= painted.ymin && y <= painted.ymax;
            if (!unit.CompositeOnOriginal && !inside) {
                out = kClear;
                continue;
            }
            const RGBAColor& from = sourceAt(x, y);
            if (nothingPainted) {
                out = unit.CompositeOnOriginal ? from : kClear;
                continue;
            }
            const float c = coverage(x, y);
            RGBAColor w = wipe[static_cast<size_t>(y) * width + x];
            if (w.a == 0.0f) w = kClear;
            if (!unit.CompositeOnOriginal) {
                out = RGBAColor{w.r, w.g, w.b, w.a * c};
            } else if (c > 0.0f) {
                if (scaleByCoverage) w.a *= c;
                RGBAColor result = from;
                if (unit.TransferMode >= 1 && unit.TransferMode <= 8) w.compositeOnto(unit.TransferMode, result);
                if (alphaTarget && unit.TargetFeather == 0.0) result.a = std::max(result.a * c, from.a);
                out = result;
            } else {
                out = from;
            }
        }
    }
    return 0;
}
