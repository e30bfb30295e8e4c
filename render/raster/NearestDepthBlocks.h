#pragma once

#include <vector>

// The nearest occluder depth in each square block of a shadow map's texels. Most shaded points lie in full
// light, where every texel under the filter kernel is behind them; the few blocks under a kernel tell so at
// once, where reading the kernel's texels costs a hundred reads and more per shaded sample.
class NearestDepthBlocks {
public:
    static constexpr int kSide = 8;

    // Taken from a float RGBA store whose first channel holds the depth; a texel at or below emptyDepth (or
    // not a number) holds no surface and counts as infinitely far.
    void build(const float* texels, int width, int height, float emptyDepth);
    void clear();
    bool isEmpty() const { return nearest_.empty(); }

    // The nearest depth of any surface in the blocks that the texel rectangle [x0, x1] x [y0, y1] touches
    // (inclusive, inside the map): never farther than the rectangle's own nearest surface.
    float nearestIn(int x0, int x1, int y0, int y1) const;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> nearest_;
};
