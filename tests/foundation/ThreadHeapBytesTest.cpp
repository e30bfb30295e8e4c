// The program's own count of the heap bytes a thread holds: a block taken shows at once and leaves with its
// delete, and another thread's blocks do not move this thread's figure.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "foundation/ThreadHeapBytes.h"
#include "platform/sys/Sanitizers.h"

namespace {

TEST(ThreadHeapBytes, ABlockCountsWhileItIsHeldOnTheThreadThatHoldsIt) {
#if defined(KINEMORA_ADDRESS_SANITIZER) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's operator new stands in the program";
#endif
    auto first = std::make_unique<char[]>(16);
    ASSERT_TRUE(thread_heap_bytes::counted());
    const int64_t before = thread_heap_bytes::current();
    constexpr int64_t kMegabyte = 1 << 20;
    auto block = std::make_unique<std::vector<char>>(kMegabyte);
    const int64_t taken = thread_heap_bytes::current() - before;
    block.reset();
    const int64_t left = thread_heap_bytes::current() - before;
    EXPECT_GE(taken, kMegabyte);
    EXPECT_EQ(left, 0) << "the delete gives the block back";

    int64_t elsewhere = 0;
    std::thread other([&elsewhere] {
        const int64_t start = thread_heap_bytes::current();
        std::vector<char> own(kMegabyte);
        elsewhere = thread_heap_bytes::current() - start;
    });
    const int64_t held = thread_heap_bytes::current();
    other.join();
    const int64_t moved = thread_heap_bytes::current() - held;
    EXPECT_GE(elsewhere, kMegabyte) << "the other thread counts its own block";
    EXPECT_LT(moved, kMegabyte) << "and leaves this thread's figure alone";
}

} // namespace
