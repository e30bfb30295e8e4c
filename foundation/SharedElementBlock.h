#pragma once

#include <atomic>
#include <cstdint>

// One block of elements that several arrays hold spans of, where many small arrays are built and freed together
// (the points of all the curves of a path): one block and one release instead of one an array. The block is made
// with one share for each span it lends; an array gives its share back when it lets its span go, on whatever
// thread, and the last share given back releases the block through the function it was made with. The elements
// follow the header.
struct SharedElementBlock {
    using Release = void (*)(SharedElementBlock* block) noexcept;

    std::atomic<uint32_t> shares;
    uint32_t elementCount;
    Release release;

    void dropShares(uint32_t count) noexcept {
        if (shares.fetch_sub(count, std::memory_order_acq_rel) == count) release(this);
    }

    template <class T>
    T* elements() noexcept {
        static_assert(alignof(T) <= alignof(SharedElementBlock), "the elements follow the header");
        return reinterpret_cast<T*>(this + 1);
    }
};

static_assert(sizeof(SharedElementBlock) == 16, "the elements follow the header at a fixed distance");
