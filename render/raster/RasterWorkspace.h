#pragma once

#include "platform/sys/PageBlock.h"
#include "render/raster/RasterRecords.h"

#include <cstddef>
#include <vector>

struct Point2D;

// What a worker of a pass reuses from one bucket to the next: the sample list heads, the span rows and the
// fragment records. They live in page blocks taken from the system, not the heap, so that the memory of fifteen
// workers' strips is only what their largest strips wrote, and all of it goes back to the system with the
// workspace when the pass ends; reusing them keeps the workers from faulting in fresh pages for every strip.
class RasterWorkspace {
public:
    // Fragments per page block of records.
    static constexpr size_t kFragmentsPerBlock = 1 << 16;

    // Room for the heads of `count` samples, every one null.
    RasterFragment** clearedHeads(size_t count);
    // Room for `rows` span rows, as they were left.
    Point2D* spans(size_t rows);
    // A record that stays where it is until the fragments are dropped.
    RasterFragment* allocateFragment() {
        if (used_ == kFragmentsPerBlock || block_ == fragmentBlocks_.size()) nextFragmentBlock();
        return static_cast<RasterFragment*>(fragmentBlocks_[block_].data()) + used_++;
    }
    // Ends every fragment handed out; their pages stay for the next bucket's.
    void dropFragments();

private:
    void nextFragmentBlock();

    PageBlock heads_;
    PageBlock spans_;
    std::vector<PageBlock> fragmentBlocks_;
    size_t block_ = 0; // the block fragments come from
    size_t used_ = 0;  // records handed out of it
};
