// Gradient pictures for the gradient strip and the preset thumbnails.
#include "panels/materials/GradientPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "shading/Gradient.h"
#include "shading/GradientPairTable.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr double kDegreesToRadians = 0.01745329278;
constexpr double kSqrt3 = 1.732050807568877;
constexpr int kCheckerLight = 209;
constexpr int kCheckerDark = 145;
// Any code other than the named ones: the sample is left out of the picture.
constexpr int kOutsidePosition = 0;

struct Sample {
    int red = 0, green = 0, blue = 0;
    double opacity = 0.0;
};

// Where a sample point falls along the gradient, or no position (transparent black) for the sweeps' outside.
class ShapeParameter {
public:
    ShapeParameter(int width, const GradientPictureOptions& options)
        : shape_(options.shape), scale_(options.scale), width_(width), hw_(width / 2) {
        const double baseAngle = shape_ == Gradient::kRadial || shape_ == Gradient::kMirrorWrap ? 180.0 : 0.0;
        const double theta = (baseAngle - options.angle) * kDegreesToRadians;
        cos_ = std::cos(theta);
        sin_ = std::sin(theta);
    }

    // The circle's parameter depends on x * x + y * y alone.
    bool dependsOnSquaresOnly() const { return shape_ == Gradient::kCircle; }

    bool at(double x, double y, double& t) const {
        switch (shape_) {
        case Gradient::kLinear: {
            double rx, ry;
            rotate(x / scale_, y / scale_, rx, ry);
            t = (rx + hw_) / (width_ - 1);
            return true;
        }
        case Gradient::kRadial: {
            double rx, ry;
            rotate(x, y, rx, ry);
            t = angleDegrees(rx, ry) / scale_ / 360.0;
            return t >= 0.0 && t <= 1.0;
        }
        case Gradient::kMirrorWrap: {
            double rx, ry;
            rotate(x, y, rx, ry);
            double a = angleDegrees(rx, ry) / 360.0;
            if (a > 0.5) a -= 1.0;
            t = std::fabs(a / scale_);
            return t <= 1.0;
        }
        case Gradient::kCircle: t = std::sqrt(x * x + y * y) / scale_ / width_; return true;
        case Gradient::kSquare: {
            double rx, ry;
            rotate(x, y, rx, ry);
            t = std::max(std::fabs(rx), std::fabs(ry)) / scale_ / width_;
            return true;
        }
        case Gradient::kTriangle: {
            double rx, ry;
            rotate(x, y, rx, ry);
            t = std::max({-2.0 * ry, ry - kSqrt3 * rx, ry + kSqrt3 * rx}) * 0.5 / scale_ / width_;
            return true;
        }
        default: t = kOutsidePosition; return false;
        }
    }

private:
    void rotate(double x, double y, double& rx, double& ry) const {
        rx = x * cos_ - y * sin_;
        ry = x * sin_ + y * cos_;
    }

    int shape_;
    double scale_;
    int width_;
    int hw_;
    double cos_ = 1.0, sin_ = 0.0;
};

// The gradient and its stop pairs, made once for the picture's many samples.
struct PictureGradient {
    const Gradient& gradient;
    GradientPairTable pairs;
};

// The gradient's colour and opacity at t; the ends clamp, or give transparent black when asked.
Sample sampleAt(const PictureGradient& source, double t, bool outsideTransparent) {
    if (outsideTransparent && (t < 0.0 || t > 1.0)) return {};
    uint16_t rgb[3];
    Sample s;
    source.gradient.sampleColorAndOpacity(std::clamp(t, 0.0, 1.0), 0.0, 0, rgb, s.opacity, source.pairs);
    s.red = rgb[0] / 257;
    s.green = rgb[1] / 257;
    s.blue = rgb[2] / 257;
    return s;
}

// The samples at many positions at once, each as sampleAt gives it.
void samplesAt(const PictureGradient& source, const std::vector<double>& ts, bool outsideTransparent,
               std::vector<Sample>& out) {
    const size_t count = ts.size();
    std::vector<double> clamped(count), opacities(count);
    std::vector<uint16_t> rgb(3 * count);
    for (size_t k = 0; k < count; ++k) clamped[k] = std::clamp(ts[k], 0.0, 1.0);
    source.gradient.sampleColorAndOpacityRow(clamped.data(), static_cast<int>(count), 0.0, 0, rgb.data(),
                                             opacities.data(), source.pairs);
    out.resize(count);
    for (size_t k = 0; k < count; ++k) {
        if (outsideTransparent && (ts[k] < 0.0 || ts[k] > 1.0)) {
            out[k] = Sample{};
            continue;
        }
        out[k] = {rgb[3 * k] / 257, rgb[3 * k + 1] / 257, rgb[3 * k + 2] / 257, opacities[k]};
    }
}

// The n x n samples of the pixel averaged: colour bytes truncated, the opacity exact.
Sample pixelAverage(const PictureGradient& gradient, const ShapeParameter& shape, int column, int row, int hw, int hh,
                    const GradientPictureOptions& options) {
    const int n = options.samplesPerAxis;
    if (n == 1) {
        // One sample is its own average (the sums below would give the same values).
        double t;
        return shape.at(column - hw, row - hh, t) ? sampleAt(gradient, t, options.outsideTransparent) : Sample{};
    }
    const double step = n >= 2 ? 1.0 / (n - 1) : 1.0;
    int red = 0, green = 0, blue = 0;
    double opacity = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double t;
            Sample s;
            if (shape.at(column - hw + j * step, row - hh + i * step, t))
                s = sampleAt(gradient, t, options.outsideTransparent);
            red += s.red;
            green += s.green;
            blue += s.blue;
            opacity += s.opacity;
        }
    }
    const int count = n * n;
    return {red / count, green / count, blue / count, opacity / count};
}

// The n x n samples of a pixel run from its corner to the next pixel's, so neighbouring pixels share the samples
// of their common edge. Where those agree to the bit (the last sample of one pixel is the first of the next), the
// samples are taken once on the lattice of all sample points and every pixel sums its own, in the same order.
class SampleLattice {
public:
    SampleLattice(int width, int height, int hw, int hh, int n)
        : n_(n), step_(n >= 2 ? 1.0 / (n - 1) : 1.0), columns_((n - 1) * width + 1), rows_((n - 1) * height + 1) {
        xs_ = axis(width, hw);
        ys_ = axis(height, hh);
        exact_ = n >= 2 && sharedEdgesAgree(width, hw) && sharedEdgesAgree(height, hh);
    }
    bool exact() const { return exact_; }

    void sample(const PictureGradient& gradient, const ShapeParameter& shape, bool outsideTransparent) {
        samples_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
        // A circle is the same in its four quarters: a point whose coordinates square to those of a point taken
        // before (to the bit) takes that point's sample.
        const bool squares = shape.dependsOnSquaresOnly();
        const std::vector<int> sameX = squares ? firstOfSameSquare(xs_) : identity(columns_);
        const std::vector<int> sameY = squares ? firstOfSameSquare(ys_) : identity(rows_);
        // Each row's new points are sampled together; points left out of the picture stay transparent black.
        std::vector<double> ts;
        std::vector<int> taken;
        std::vector<Sample> row;
        for (int ky = 0; ky < rows_; ++ky) {
            ts.clear(), taken.clear();
            const int fy = sameY[static_cast<size_t>(ky)];
            for (int kx = 0; kx < columns_; ++kx) {
                if (sameX[static_cast<size_t>(kx)] != kx || fy != ky) continue;
                double t;
                samples_[index(kx, ky)] = Sample{};
                if (shape.at(xs_[static_cast<size_t>(kx)], ys_[static_cast<size_t>(ky)], t))
                    ts.push_back(t), taken.push_back(kx);
            }
            samplesAt(gradient, ts, outsideTransparent, row);
            for (size_t k = 0; k < taken.size(); ++k) samples_[index(taken[k], ky)] = row[k];
            // The points taken before: each takes a sampled point of an earlier row or of this one.
            for (int kx = 0; kx < columns_; ++kx) {
                const int fx = sameX[static_cast<size_t>(kx)];
                if (fx != kx || fy != ky) samples_[index(kx, ky)] = samples_[index(fx, fy)];
            }
        }
    }
    // As pixelAverage: colour bytes truncated, the opacity exact.
    Sample average(int column, int row) const {
        int red = 0, green = 0, blue = 0;
        double opacity = 0.0;
        for (int i = 0; i < n_; ++i) {
            const Sample* line = &samples_[static_cast<size_t>(row * (n_ - 1) + i) * static_cast<size_t>(columns_) +
                                           static_cast<size_t>(column * (n_ - 1))];
            for (int j = 0; j < n_; ++j) {
                red += line[j].red;
                green += line[j].green;
                blue += line[j].blue;
                opacity += line[j].opacity;
            }
        }
        const int count = n_ * n_;
        return {red / count, green / count, blue / count, opacity / count};
    }

private:
    size_t index(int kx, int ky) const {
        return static_cast<size_t>(ky) * static_cast<size_t>(columns_) + static_cast<size_t>(kx);
    }
    static std::vector<int> identity(int count) {
        std::vector<int> same(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) same[static_cast<size_t>(k)] = k;
        return same;
    }
    // For every coordinate the first one with the same square, itself when none comes before.
    static std::vector<int> firstOfSameSquare(const std::vector<double>& values) {
        std::vector<int> same(values.size());
        std::unordered_map<double, int> first;
        for (size_t k = 0; k < values.size(); ++k)
            same[k] = first.emplace(values[k] * values[k], static_cast<int>(k)).first->second;
        return same;
    }
    // The sample coordinates along one axis as pixelAverage makes them: the first pixel's, then every other
    // pixel's after its shared first.
    std::vector<double> axis(int pixels, int half) const {
        std::vector<double> values;
        values.reserve(static_cast<size_t>((n_ - 1) * pixels + 1));
        for (int p = 0; p < pixels; ++p)
            for (int j = p == 0 ? 0 : 1; j < n_; ++j) values.push_back(p - half + j * step_);
        return values;
    }
    bool sharedEdgesAgree(int pixels, int half) const {
        for (int p = 1; p < pixels; ++p)
            if (p - 1 - half + (n_ - 1) * step_ != p - half + 0 * step_) return false;
        return true;
    }

    int n_;
    double step_;
    int columns_, rows_;
    bool exact_ = false;
    std::vector<double> xs_, ys_;
    std::vector<Sample> samples_;
};

inline uint8_t overChecker(int byte, double opacity, int grey) {
    return static_cast<uint8_t>((1.0 - opacity) * grey + opacity * byte);
}

} // namespace

int gradientCheckerGrey(int column, int row) {
    return ((column >> 2) & 1) == ((row >> 2) & 1) ? kCheckerLight : kCheckerDark;
}

namespace {

// One pixel's bytes: blue, green, red, alpha.
// Inlined always: the picture's rows call it for every pixel.
[[gnu::always_inline]] inline void storePixel(uint8_t* pixel, Sample s, int c, int r,
                                              const GradientPictureOptions& settings, int width, int height) {
    if (settings.frame && (c == 0 || r == 0 || c == width - 1 || r == height - 1)) s = {0, 0, 0, 1.0};
    const uint8_t alpha = settings.opaque ? 255 : static_cast<uint8_t>(s.opacity * 255.0);
    uint8_t red = static_cast<uint8_t>(s.red), green = static_cast<uint8_t>(s.green),
            blue = static_cast<uint8_t>(s.blue);
    if (settings.overCheckerboard && s.opacity < 1.0) {
        const int grey = gradientCheckerGrey(c, r);
        red = overChecker(red, s.opacity, grey);
        green = overChecker(green, s.opacity, grey);
        blue = overChecker(blue, s.opacity, grey);
    }
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
    pixel[3] = alpha;
}

} // namespace

std::unique_ptr<ovPicture> renderGradientPicture(const Gradient& gradient, int width, int height,
                                                 const GradientPictureOptions& options) {
    // The linear shape divides by width - 1 and every shape by the scale: such a picture has no meaning.
    if (width < 2 || height < 1 || options.scale == 0.0) return nullptr;
    GradientPictureOptions settings = options;
    settings.samplesPerAxis = std::max(1, options.samplesPerAxis);
    auto picture = std::make_unique<ovPicture>(width, height, 32);
    if (picture->pixelAddress(0, 0) == nullptr) return picture;
    const int hw = width / 2, hh = height / 2;
    const ShapeParameter shape(width, settings);
    const PictureGradient source{gradient, GradientPairTable::of(gradient)};
    // An unrotated linear gradient does not change down a column: the first row serves every row.
    const bool rowCached = settings.shape == Gradient::kLinear && settings.angle == 0.0;
    if (!rowCached) {
        SampleLattice lattice(width, height, hw, hh, settings.samplesPerAxis);
        if (lattice.exact()) {
            lattice.sample(source, shape, settings.outsideTransparent);
            for (int r = 0; r < height; ++r)
                for (int c = 0; c < width; ++c)
                    storePixel(picture->pixelAddress(c, r), lattice.average(c, r), c, r, settings, width, height);
            return picture;
        }
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                storePixel(picture->pixelAddress(c, r), pixelAverage(source, shape, c, r, hw, hh, settings), c, r,
                           settings, width, height);
        return picture;
    }
    std::vector<Sample> rowCache(static_cast<size_t>(width));
    std::vector<Sample> firstRow;
    if (settings.samplesPerAxis == 1) {
        // The linear shape places every point of the row: the whole row is sampled at once.
        std::vector<double> ts(static_cast<size_t>(width));
        for (int c = 0; c < width; ++c) shape.at(c - hw, -hh, ts[static_cast<size_t>(c)]);
        samplesAt(source, ts, settings.outsideTransparent, firstRow);
    }
    uint8_t* top = picture->pixelAddress(0, 0);
    for (int c = 0; c < width; ++c) {
        const Sample s =
            firstRow.empty() ? pixelAverage(source, shape, c, 0, hw, hh, settings) : firstRow[static_cast<size_t>(c)];
        storePixel(top + static_cast<size_t>(c) * 4, s, c, 0, settings, width, height);
        rowCache[static_cast<size_t>(c)] = s;
        rowCache[static_cast<size_t>(c)].opacity = static_cast<int>(s.opacity * 255.0) / 255.0;
    }
    // Below the first row a row differs from another only by the phase of the checkerboard, so the two phases
    // are made once and copied (rows 4-7 of every 8 take the second); frames change the edges and go by pixel.
    std::vector<uint8_t> phases[2];
    for (int phase = 0; phase < 2; ++phase) {
        phases[phase].resize(static_cast<size_t>(width) * 4);
        for (int c = 0; c < width; ++c)
            storePixel(&phases[phase][static_cast<size_t>(c) * 4], rowCache[static_cast<size_t>(c)], c, phase * 4,
                       settings, width, settings.frame ? 0 : height);
    }
    for (int r = 1; r < height; ++r) {
        if (settings.frame) {
            for (int c = 0; c < width; ++c)
                storePixel(picture->pixelAddress(c, r), rowCache[static_cast<size_t>(c)], c, r, settings, width,
                           height);
            continue;
        }
        const std::vector<uint8_t>& row = phases[(r >> 2) & 1];
        std::copy(row.begin(), row.end(), picture->pixelAddress(0, r));
    }
    return picture;
}
