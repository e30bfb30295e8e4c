#pragma once

#include "foundation/DynArray.h"
#include "foundation/Transform.h"

#include <cstddef>
#include <memory>

// The evaluated placements of one element, one per frame of its segment. A copy is a list of its own; share()
// instead takes another list's block, which both read until either changes: an undo step then keeps a track's
// thousands of placements without copying them. Sharing is for a copy no other thread reads (a placement fills
// in its derived values as it is read).
class SampleList {
public:
    SampleList() = default;
    SampleList(const SampleList& other) { copyFrom(other); }
    SampleList& operator=(const SampleList& other) {
        if (this != &other) copyFrom(other);
        return *this;
    }

    int count() const { return block_ ? block_->count() : 0; }
    bool isEmpty() const { return count() == 0; }
    const Transform& operator[](int index) const { return (*block_)[index]; }

    void append(const Transform& sample) { ownBlock().append(sample); }
    // The next filling is expected as long as this one, so it takes its room at once.
    void clear() {
        if (count() > expected_) expected_ = count();
        block_.reset();
    }
    void share(const SampleList& other) { block_ = other.block_; }
    bool sharesWith(const SampleList& other) const { return block_ != nullptr && block_ == other.block_; }
    // The memory the placements take, whoever else reads them.
    size_t bytes() const { return block_ ? static_cast<size_t>(block_->count()) * sizeof(Transform) : 0; }

private:
    using Block = DynArray<Transform>;
    void copyFrom(const SampleList& other) {
        block_ = other.isEmpty() ? nullptr : std::make_shared<Block>(*other.block_);
    }
    // The block this list alone holds, copied first while another list reads it too.
    Block& ownBlock() {
        if (!block_) {
            block_ = std::make_shared<Block>(0, 10);
            block_->reserve(expected_);
        } else if (block_.use_count() > 1) {
            block_ = std::make_shared<Block>(*block_);
        }
        return *block_;
    }

    std::shared_ptr<Block> block_;
    int expected_ = 0;
};
