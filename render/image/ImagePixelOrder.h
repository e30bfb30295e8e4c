#pragma once

#include <algorithm>

#include "render/image/ImageBuffer.h"
#include "render/image/PixelStore.h"
#include "render/image/TiledPixelStore.h"

// Whole-image passes visit an in-memory image row by row and a tiled one tile by tile: a row of a wide tiled
// picture spans more tiles than may be in memory, so row order would bring every tile in once per row.
template <class Visit>
void visitInBlocks(int width, int height, int blockWidth, int blockHeight, Visit&& visit) {
    for (int top = 0; top < height; top += blockHeight) {
        const int bottom = std::min(height, top + blockHeight);
        for (int left = 0; left < width; left += blockWidth) {
            const int right = std::min(width, left + blockWidth);
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) visit(x, y);
        }
    }
}

// The block size for passes over a store: the whole picture in memory, one tile when tiled.
inline void passBlock(const PixelStore* store, int& blockWidth, int& blockHeight) {
    if (store != nullptr && store->tiles() != nullptr) {
        blockWidth = store->tiles()->tileWidth();
        blockHeight = store->tiles()->tileHeight();
    }
}

template <class Visit>
void ImageBuffer::forEachPixel(Visit&& visit) const {
    if (!store_) return;
    int blockWidth = std::max(width_, 1), blockHeight = std::max(height_, 1);
    passBlock(store_.get(), blockWidth, blockHeight);
    visitInBlocks(width_, height_, blockWidth, blockHeight, visit);
}
