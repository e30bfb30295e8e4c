#pragma once

#include "platform/sys/PageBlock.h"
#include "render/raster/RasterRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Point2D;

// What a worker of a pass reuses from one bucket to the next: the sample list heads, the span rows and the
// fragment records. They live in page blocks taken from the system, not the heap, so that the memory of fifteen
// workers' strips is only what their largest strips wrote, and all of it goes back to the system with the
// workspace when the pass ends; reusing them keeps the workers from faulting in fresh pages for every strip.
class RasterWorkspace {
public:
    // Fragments per page block of records; a fragment's number is its block's times this plus its place in it.
    static constexpr int kBlockShift = 16;
    static constexpr size_t kFragmentsPerBlock = size_t(1) << kBlockShift;

    // Room for the heads of `count` samples (fragment numbers), every one kNoFragment.
    uint32_t* clearedHeads(size_t count);
    // Room for `rows` span rows, as they were left.
    Point2D* spans(size_t rows);
    // The number of a record that stays where it is until the fragments are dropped.
    uint32_t allocateFragment() {
        if (used_ == kFragmentsPerBlock || block_ == fragmentBlocks_.size()) nextFragmentBlock();
        return static_cast<uint32_t>((block_ << kBlockShift) | used_++);
    }
    RasterFragment* fragment(uint32_t number) const {
        return blockRecords_[number >> kBlockShift] + (number & (kFragmentsPerBlock - 1));
    }
    // Ends every fragment handed out; their pages stay for the next bucket's.
    void dropFragments();

private:
    void nextFragmentBlock();

    PageBlock heads_;
    PageBlock spans_;
    std::vector<PageBlock> fragmentBlocks_;
    std::vector<RasterFragment*> blockRecords_; // each block's first record
    size_t block_ = 0;                          // the block fragments come from
    size_t used_ = 0;                           // records handed out of it
};
