// The depth picture of the scene as one light sees it for one software frame, and its filtered lookups.
#include "render/raster/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a texel holds no surface; the bias keeps a surface from shadowing itself.
constexpr float kEmptyDepth = 0.00001f;
// Measured in depth along the light's axis: for a point at depth 5 facing the light, a texel at
// 4.9995 leaves it lit, while one at 4.99 shades it.
constexpr double kSelfShadowBias = 0.001;

} // namespace

ShadowMap::ShadowMap(bool isDirectional, const Matrix4& cameraWorld, int width, int height, int softness)
    : ImageBuffer(width, height, kFloat), isDirectional_(isDirectional), lightMatrix_(cameraWorld) {
    lightMatrix_.invertInPlace();
    // Softness s gives a width of 2s - 1, from 1 to 39 texels. The width is odd, so the kernel has
    // a centre texel lying on the looked-up pixel.
    filterSize_ = 2 * std::clamp(softness, kMinSoftness, kMaxSoftness) - 1;
    // Needs filterSize_ set first, since the kernel's dimensions come from it.
    buildKernel();
}

void ShadowMap::buildKernel() {
    const int n = filterSize_;
    kernel_.assign(static_cast<size_t>(n) * n, 0.0f);
    const int half = (n - 1) / 2;
    // Scales the offsets to run from -1 to 1 across the kernel; a width of 1 has half = 0 and must
    // not divide by it.
    const float step = half > 0 ? 1.0f / static_cast<float>(half) : 0.0f;
    float sum = 0.0f;
    for (int r = 0; r < n; ++r) {
        const float y = half > 0 ? static_cast<float>(r) * step - 1.0f : 0.0f;
        for (int c = 0; c < n; ++c) {
            const float x = half > 0 ? static_cast<float>(c) * step - 1.0f : 0.0f;
            // The falloff is the same for each width above 1: weight 1 at the centre, 1/4 at the
            // middle of an edge, 1/16 at a corner.
            const float weight = std::pow(2.0f, -2.0f * (x * x + y * y));
            kernel_[static_cast<size_t>(r) * n + c] = weight;
            sum += weight;
        }
    }
    // Makes the weights sum to 1, so the lookup can subtract their sum from full light. At
    // softness 2 the 3 x 3 weights add up to 2.25 and the centre becomes about 0.444.
    for (float& weight : kernel_) weight /= sum;
}

void ShadowMap::setLightBounds(double minX, double minY, double minZ, double maxX, double maxY, double maxZ) {
    const double values[6] = {minX, minY, minZ, maxX, maxY, maxZ};
    std::copy(values, values + 6, lightBounds_);
}

void ShadowMap::lightBounds(double& minX, double& minY, double& minZ, double& maxX, double& maxY, double& maxZ) const {
    minX = lightBounds_[0];
    minY = lightBounds_[1];
    minZ = lightBounds_[2];
    maxX = lightBounds_[3];
    maxY = lightBounds_[4];
    maxZ = lightBounds_[5];
}

void ShadowMap::setOrthoBounds(double left, double bottom, double nearDepth, double right, double top,
                               double farDepth) {
    const double values[6] = {left, bottom, nearDepth, right, top, farDepth};
    std::copy(values, values + 6, orthoBounds_);
}

void ShadowMap::orthoBounds(double& left, double& bottom, double& right, double& top) const {
    // Entries 2 and 5 hold the near and far depth and are skipped here.
    left = orthoBounds_[0];
    bottom = orthoBounds_[1];
    right = orthoBounds_[3];
    top = orthoBounds_[4];
}

void ShadowMap::includeRasterized(double minX, double maxX, double minY, double maxY) {
    // The bounds start inverted (1e20, -1e20), so the first rectangle replaces them. Until one is
    // taken in, every lookup returns 1 at its bounds test.
    pixelMinX_ = std::min(pixelMinX_, minX - filterSize_);
    pixelMaxX_ = std::max(pixelMaxX_, maxX + filterSize_);
    pixelMinY_ = std::min(pixelMinY_, minY - filterSize_);
    pixelMaxY_ = std::max(pixelMaxY_, maxY + filterSize_);
}

void ShadowMap::pixelBounds(double& minX, double& maxX, double& minY, double& maxY) const {
    minX = pixelMinX_;
    maxX = pixelMaxX_;
    minY = pixelMinY_;
    maxY = pixelMaxY_;
}

void ShadowMap::summarizeDepths() {
    // Only a float store can be summarized. Otherwise the blocks are cleared, and the lookup
    // compares texels one by one instead of trusting old depths.
    const auto* pixels = format() == kFloat ? static_cast<const float*>(pixelData()) : nullptr;
    if (pixels)
        nearestDepths_.build(pixels, width(), height(), kEmptyDepth);
    else
        nearestDepths_.clear();
}

bool ShadowMap::readTexel(int x, int y, float& depth, float& weight) const {
    if (format() == kFloat) {
        if (const auto* pixels = static_cast<const float*>(pixelData())) {
            const float* texel = pixels + (static_cast<size_t>(y) * width() + x) * 4;
            depth = texel[0];
            weight = texel[3];
            return true;
        }
    }
    RGBAColor color;
    if (getPixel(x, y, color) != 0) return false;
    depth = color.r;
    weight = color.a;
    return true;
}

double ShadowMap::shadowLookup(int x, int y, const Receiver& receiver) const {
    if (x < pixelMinX_ || x > pixelMaxX_ || y < pixelMinY_ || y > pixelMaxY_) return 1.0;
    const int n = filterSize_;
    const int half = n / 2;
    const int w = width(), h = height();
    // Beyond the picture nothing was rasterized: those samples are lit, so map borders cast no shadow. The
    // kernel is clipped to the picture once instead of testing every sample.
    const int firstColumn = std::max(0, half - x), lastColumn = std::min(n, w - x + half);
    // With n = 5 and y = 1, firstRow is 1, so the map rows read are 0 to 3. A pixel far outside
    // the picture gives an empty range and ends fully lit.
    const int firstRow = std::max(0, half - y), lastRow = std::min(n, h - y + half);
    // No texel nearer than the point less the bias: nothing under the kernel occludes it.
    if (!nearestDepths_.isEmpty() && firstColumn < lastColumn && firstRow < lastRow &&
        static_cast<double>(nearestDepths_.nearestIn(x - half + firstColumn, x - half + lastColumn - 1,
                                                     y - half + firstRow, y - half + lastRow - 1)) >=
            receiver.pointDepth - kSelfShadowBias)
        return 1.0;
    // Clipped samples add nothing and the remaining weights are not rescaled. At softness 2 and x
    // = 0, away from other borders, opaque occluders in all texels read still leave about 0.167 of
    // the light.
    double occlusion = 0.0;
    const auto* pixels = format() == kFloat ? static_cast<const float*>(pixelData()) : nullptr;
    for (int k = firstRow; k < lastRow; ++k) {
        const int mapY = y - half + k;
        const float* weights = kernel_.data() + static_cast<size_t>(k) * n;
        // The receiving surface's depth under each pixel of the row, never deeper than the point, less the bias.
        const double rowDepth = receiver.depth + (k - half) * receiver.slopeY;
        auto limit = [&](int i) {
            return std::min(rowDepth + (i - half) * receiver.slopeX, receiver.pointDepth) - kSelfShadowBias;
        };
        if (pixels) {
            // The common case: one row of the float store read in order.
            const float* texel = pixels + (static_cast<size_t>(mapY) * w + (x - half + firstColumn)) * 4;
            for (int i = firstColumn; i < lastColumn; ++i, texel += 4)
                if (texel[0] > kEmptyDepth && texel[0] < limit(i)) occlusion += texel[3] * weights[i];
            continue;
        }
        for (int i = firstColumn; i < lastColumn; ++i) {
            float texelDepth = 0.0f, weight = 0.0f;
            // A texel that cannot be read counts as lit. The test below must match the one in the
            // float branch, or the shadow would depend on the pixel format.
            if (!readTexel(x - half + i, mapY, texelDepth, weight)) continue;
            if (texelDepth > kEmptyDepth && texelDepth < limit(i)) occlusion += weight * weights[i];
        }
    }
    // Rounding in the float weights can carry the sum slightly past 1.
    return std::clamp(1.0 - occlusion, 0.0, 1.0);
}
