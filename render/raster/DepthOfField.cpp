// The software renderer's depth of field: every pixel spread over its disc of blur.
#include "render/raster/DepthOfField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/image/ImageBuffer.h"

// Blurs by scattering: each source pixel is added to its surroundings with the weights of a disc,
// instead of each result pixel gathering its neighbours. depthOfFieldScatter first has
// buildDiskKernel make one table per whole radius, then mixes two neighbouring tables for each
// pixel's own radius. The tables are stored row by row, and the lookup in the scatter depends on
// that order.
void buildDiskKernel(int radius, DynArray<double>& weights) {
    weights.clear();
    if (radius <= 0) {
        weights.append(1.0);
        return;
    }
    // For radius 1 the centre cell has all nine points inside and weighs 1 / pi, about 0.318; a
    // corner cell has one and weighs about 0.035.
    const double f = 1.0 / (static_cast<double>(radius) * radius * M_PI);
    const double limit = static_cast<double>(radius) * radius;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            int inside = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    // The sample points lie a third of a pixel apart, at -1/3, 0 and +1/3 around
                    // the cell's centre.
                    const double py = dy - 1.0 / 3 + i / 3.0, px = dx - 1.0 / 3 + j / 3.0;
                    if (py * py + px * px <= limit) ++inside;
                }
            weights.append(inside / 9.0 * f);
        }
}

std::unique_ptr<ImageBuffer> depthOfFieldScatter(const ImageBuffer& source, const ImageBuffer* amount,
                                                 double maxRadius) {
    const int w = source.width(), h = source.height();
    auto result = std::make_unique<ImageBuffer>(std::max(w, 0), std::max(h, 0), ImageBuffer::kFloat);
    if (w <= 0 || h <= 0) return result;
    // The negated test catches NaN as well; a radius that is not usable becomes 0, which also
    // keeps the kernel count below finite.
    if (!(maxRadius > 0.0) || !std::isfinite(maxRadius)) maxRadius = 0.0;
    // A fractional radius blends between the two kernels around it, so the edge repeats and the kernels reach
    // the next whole radius.
    const int reach = static_cast<int>(std::ceil(maxRadius));
    // Kernels 0 to reach + 1 are needed, because a pixel at the full whole radius still looks up
    // the next one, with blend share 0.
    std::vector<DynArray<double>> kernels(static_cast<size_t>(reach) + 2);
    for (int r = 0; r <= reach + 1; ++r) buildDiskKernel(r, kernels[static_cast<size_t>(r)]);
    auto weightOf = [&](int radius, int dx, int dy) {
        // The scatter loop spans the larger of two kernels, so the smaller one is asked beyond its
        // edge and must answer 0.
        if (std::abs(dx) > radius || std::abs(dy) > radius) return 0.0;
        return kernels[static_cast<size_t>(radius)][(dy + radius) * (2 * radius + 1) + (dx + radius)];
    };
    // The sums are gathered in the result's own pixels, so the new picture has to start out as
    // zeros.
    auto* sums = static_cast<RGBAColor*>(result->pixelData());
    auto add = [&](int x, int y, const RGBAColor& c, double weight) {
        RGBAColor& s = sums[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        s.r = std::min(static_cast<float>(s.r + weight * c.r), 1.0f);
        s.g = std::min(static_cast<float>(s.g + weight * c.g), 1.0f);
        s.b = std::min(static_cast<float>(s.b + weight * c.b), 1.0f);
        s.a = std::min(static_cast<float>(s.a + weight * c.a), 1.0f);
    };
    // The margin stands in for surroundings the picture does not have; without it blurred borders
    // would lose light.
    for (int y = -reach; y < h + reach; ++y)
        for (int x = -reach; x < w + reach; ++x) {
            const int cx = std::clamp(x, 0, w - 1), cy = std::clamp(y, 0, h - 1);
            RGBAColor c;
            source.getPixel(cx, cy, c);
            if (!(c.a > 0.0f)) continue;
            double o;
            if (amount != nullptr) {
                RGBAColor a;
                amount->getPixel(cx, cy, a);
                o = std::min(a.r, 1.0f); // the kernels reach one radius beyond the largest
            } else {
                // Without an amount picture the blur follows the row: at height 100, row 25 gives
                // 0.5 and row 50 gives 1, capped to 0.99.
                o = std::min(1.0 - std::fabs(2.0 * y / h - 1.0), 0.99);
            }
            if (!(o > 0.0)) {
                add(cx, cy, c, 1.0);
                continue;
            }
            const double s = o * maxRadius;
            const int v = std::min(static_cast<int>(s), reach);
            // An amount of 0.5 with maxRadius 5 gives s = 2.5, so v = 2 and t = 0.5: kernels 2 and
            // 3 count half each.
            const double t = s - v;
            for (int dy = -(v + 1); dy <= v + 1; ++dy) {
                const int ty = y + dy;
                if (ty < 0 || ty >= h) continue;
                for (int dx = -(v + 1); dx <= v + 1; ++dx) {
                    const int tx = x + dx;
                    if (tx < 0 || tx >= w) continue;
                    const double weight = (1.0 - t) * weightOf(v, dx, dy) + t * weightOf(v + 1, dx, dy);
                    if (weight > 0.0) add(tx, ty, c, weight);
                }
            }
        }
    // The pixels were written directly, so the transparency flag is worked out from the finished
    // sums.
    result->setHasTransparency(std::any_of(sums, sums + static_cast<size_t>(w) * static_cast<size_t>(h),
                                           [](const RGBAColor& c) { return c.a < 1.0f; }));
    return result;
}
