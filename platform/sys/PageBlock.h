#pragma once

#include <cstddef>

// Memory in whole pages straight from the system rather than the heap: a page is backed only once it is written,
// and every page goes back to the system with the block. Suits the large scratch buffers that a worker reuses and
// then drops whole, which the heap would go on holding, once per thread arena, after they were freed.
class PageBlock {
public:
    PageBlock() = default;
    // At least `bytes` bytes (rounded up to whole pages), zero until written; throws std::bad_alloc when the system
    // has no room for them.
    explicit PageBlock(size_t bytes);
    ~PageBlock();
    PageBlock(PageBlock&& other) noexcept;
    PageBlock& operator=(PageBlock&& other) noexcept;
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;

    void* data() const { return bytes_; }
    size_t size() const { return size_; }

private:
    void* bytes_ = nullptr;
    size_t size_ = 0;
};
