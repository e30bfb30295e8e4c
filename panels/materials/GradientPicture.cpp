// Gradient pictures for the gradient strip and the preset thumbnails.
#include "panels/materials/GradientPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "shading/Gradient.h"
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

// The gradient's colour and opacity at t; the ends clamp, or give transparent black when asked.
Sample sampleAt(const Gradient& gradient, double t, bool outsideTransparent) {
    if (outsideTransparent && (t < 0.0 || t > 1.0)) return {};
    ovColor color;
    Sample s;
    gradient.sampleColorAndOpacity(std::clamp(t, 0.0, 1.0), 0.0, 0, color, s.opacity);
    s.red = color.red() / 257;
    s.green = color.green() / 257;
    s.blue = color.blue() / 257;
    return s;
}

// The n x n samples of the pixel averaged: colour bytes truncated, the opacity exact.
Sample pixelAverage(const Gradient& gradient, const ShapeParameter& shape, int column, int row, int hw, int hh,
                    const GradientPictureOptions& options) {
    const int n = options.samplesPerAxis;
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

uint8_t overChecker(int byte, double opacity, int grey) {
    return static_cast<uint8_t>((1.0 - opacity) * grey + opacity * byte);
}

} // namespace

int gradientCheckerGrey(int column, int row) {
    return ((column >> 2) & 1) == ((row >> 2) & 1) ? kCheckerLight : kCheckerDark;
}

namespace {

// One pixel's bytes: blue, green, red, alpha.
void storePixel(uint8_t* pixel, Sample s, int c, int r, const GradientPictureOptions& settings, int width, int height) {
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
    // An unrotated linear gradient does not change down a column: the first row serves every row.
    const bool rowCached = settings.shape == Gradient::kLinear && settings.angle == 0.0;
    if (!rowCached) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                storePixel(picture->pixelAddress(c, r), pixelAverage(gradient, shape, c, r, hw, hh, settings), c, r,
                           settings, width, height);
        return picture;
    }
    std::vector<Sample> rowCache(static_cast<size_t>(width));
    for (int c = 0; c < width; ++c) {
        const Sample s = pixelAverage(gradient, shape, c, 0, hw, hh, settings);
        storePixel(picture->pixelAddress(c, 0), s, c, 0, settings, width, height);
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
