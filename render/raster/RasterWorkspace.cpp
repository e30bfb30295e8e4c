// The buffers a raster worker reuses from strip to strip.
#include "render/raster/RasterWorkspace.h"

#include "foundation/Point2D.h"

#include <algorithm>

RasterFragment** RasterWorkspace::clearedHeads(size_t count) {
    if (heads_.size() < count * sizeof(RasterFragment*)) heads_ = PageBlock(count * sizeof(RasterFragment*));
    auto** heads = static_cast<RasterFragment**>(heads_.data());
    std::fill(heads, heads + count, nullptr);
    return heads;
}

Point2D* RasterWorkspace::spans(size_t rows) {
    if (spans_.size() < rows * sizeof(Point2D)) spans_ = PageBlock(rows * sizeof(Point2D));
    return static_cast<Point2D*>(spans_.data());
}

void RasterWorkspace::nextFragmentBlock() {
    if (block_ < fragmentBlocks_.size()) ++block_;
    if (block_ == fragmentBlocks_.size()) fragmentBlocks_.emplace_back(kFragmentsPerBlock * sizeof(RasterFragment));
    used_ = 0;
}

void RasterWorkspace::dropFragments() {
    block_ = 0;
    used_ = 0;
}
