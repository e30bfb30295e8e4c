// The nearest occluder depth of each block of a shadow map, for lookups in full light.
#include "render/raster/NearestDepthBlocks.h"

#include <algorithm>
#include <cstddef>
#include <limits>

void NearestDepthBlocks::build(const float* texels, int width, int height, float emptyDepth) {
    clear();
    if (texels == nullptr || width < 1 || height < 1) return;
    // Rounds up, so that a partial block at the right or bottom edge gets an entry of its own: a
    // width of 20 gives (20 + 7) / 8 = 3 columns, the third covering texels 16 to 19.
    columns_ = (width + kSide - 1) / kSide;
    rows_ = (height + kSide - 1) / kSide;
    nearest_.assign(static_cast<size_t>(columns_) * rows_, std::numeric_limits<float>::infinity());
    for (int y = 0; y < height; ++y) {
        float* blockRow = nearest_.data() + static_cast<size_t>(y / kSide) * columns_;
        const float* texel = texels + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, texel += 4) {
            const float depth = texel[0];
            // A NaN depth fails the first comparison and so is skipped like an empty texel; a
            // block without any surface keeps its infinity.
            if (depth > emptyDepth && depth < blockRow[x / kSide]) blockRow[x / kSide] = depth;
        }
    }
}

void NearestDepthBlocks::clear() {
    columns_ = rows_ = 0;
    nearest_.clear();
}

float NearestDepthBlocks::nearestIn(int x0, int x1, int y0, int y1) const {
    float nearest = std::numeric_limits<float>::infinity();
    // Texel bounds become inclusive block bounds: x0 = 6 and x1 = 17 read columns 0 to 2. After
    // clear() the last column and row are -1, so neither loop runs and the answer is infinity.
    const int firstColumn = std::max(0, x0 / kSide), lastColumn = std::min(columns_ - 1, x1 / kSide);
    const int firstRow = std::max(0, y0 / kSide), lastRow = std::min(rows_ - 1, y1 / kSide);
    for (int row = firstRow; row <= lastRow; ++row) {
        const float* block = nearest_.data() + static_cast<size_t>(row) * columns_;
        for (int column = firstColumn; column <= lastColumn; ++column) nearest = std::min(nearest, block[column]);
    }
    return nearest;
}
