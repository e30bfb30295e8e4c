// Page blocks: whole zeroed pages from the system, moved without copying, a request the system cannot meet
// refused with bad_alloc, and the pages given back with the block.
#include "platform/sys/PageBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

size_t pageSize() {
    return size_t(sysconf(_SC_PAGESIZE));
}

// Whether the page holding the address is mapped at all.
bool mapped(void* address) {
    // mincore has to be given somewhere to write, but the answer is not used: only its failure on
    // an unmapped page matters.
    unsigned char resident = 0;
    // mincore wants a page-aligned address. Page sizes are powers of two, so the mask clears the
    // offset: with 4096-byte pages 0x5234 becomes 0x5000.
    const uintptr_t page = reinterpret_cast<uintptr_t>(address) & ~(pageSize() - 1);
    return mincore(reinterpret_cast<void*>(page), pageSize(), &resident) == 0;
}

TEST(PageBlock, WholeZeroedPagesThatCanBeWritten) {
    // With 4096-byte pages these give 4096, 4096, 8192 and 3145728 bytes: rounded up, but with no
    // extra page when the request already fits exactly.
    for (size_t bytes : {size_t(1), pageSize(), pageSize() + 1, size_t(3) << 20}) {
        PageBlock block(bytes);
        ASSERT_NE(block.data(), nullptr);
        EXPECT_EQ(block.size() % pageSize(), 0u);
        EXPECT_GE(block.size(), bytes);
        EXPECT_LT(block.size(), bytes + pageSize());
        auto* begin = static_cast<unsigned char*>(block.data());
        EXPECT_TRUE(std::all_of(begin, begin + block.size(), [](unsigned char c) { return c == 0; }));
        std::fill(begin, begin + block.size(), 0xA5);
        EXPECT_EQ(begin[block.size() - 1], 0xA5);
    }
}

TEST(PageBlock, EmptyAndImpossibleRequests) {
    PageBlock none(0);
    EXPECT_EQ(none.data(), nullptr);
    EXPECT_EQ(none.size(), 0u);
    // Rounding this size up to whole pages would wrap past zero and give a tiny block, so the
    // overflow has to be caught.
    EXPECT_THROW(PageBlock(~size_t(0) - 10), std::bad_alloc);
    // This one rounds without wrapping, but no address space can hold it, so the system's refusal
    // must become the exception.
    EXPECT_THROW(PageBlock(size_t(1) << 62), std::bad_alloc);
}

TEST(PageBlock, MovesKeepThePagesAndTheLastOwnerGivesThemBack) {
    void* pages = nullptr;
    {
        PageBlock first(2 * pageSize());
        pages = first.data();
        static_cast<char*>(pages)[0] = 7;
        PageBlock second(std::move(first));
        EXPECT_EQ(first.data(), nullptr);
        EXPECT_EQ(second.data(), pages);
        PageBlock third(pageSize());
        void* replaced = third.data();
        third = std::move(second);
        EXPECT_EQ(third.data(), pages);
        EXPECT_EQ(static_cast<char*>(third.data())[0], 7);
        // The assignment itself must free the page third held before; waiting for the destructor
        // would be too late, as its address is overwritten.
        EXPECT_FALSE(mapped(replaced));
        EXPECT_TRUE(mapped(pages));
    }
    // All three blocks have been destroyed by now, but only third still owned pages.
    EXPECT_FALSE(mapped(pages));
}

} // namespace
