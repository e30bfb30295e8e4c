// The buffers a raster worker reuses from strip to strip.
#include "render/raster/RasterWorkspace.h"

#include "foundation/Point2D.h"

#include <algorithm>
#include <new>

uint32_t* RasterWorkspace::clearedHeads(size_t count) {
    if (heads_.size() < count * sizeof(uint32_t)) heads_ = PageBlock(count * sizeof(uint32_t));
    auto* heads = static_cast<uint32_t*>(heads_.data());
    std::fill(heads, heads + count, kNoFragment);
    return heads;
}

Point2D* RasterWorkspace::spans(size_t rows) {
    if (spans_.size() < rows * sizeof(Point2D)) spans_ = PageBlock(rows * sizeof(Point2D));
    return static_cast<Point2D*>(spans_.data());
}

void RasterWorkspace::nextFragmentBlock() {
    if (block_ < fragmentBlocks_.size()) ++block_;
    if (block_ == fragmentBlocks_.size()) {
        // The last block's last number is kNoFragment; a worker that would need it has run out of numbers.
        if (block_ + 1 >= (size_t(1) << (32 - kBlockShift))) throw std::bad_alloc();
        fragmentBlocks_.emplace_back(kFragmentsPerBlock * sizeof(RasterFragment));
        blockRecords_.push_back(static_cast<RasterFragment*>(fragmentBlocks_.back().data()));
    }
    used_ = 0;
}

void RasterWorkspace::dropFragments() {
    block_ = 0;
    used_ = 0;
}
