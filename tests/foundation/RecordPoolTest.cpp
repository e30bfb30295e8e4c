// The record pool's blocks in a serial core (the importer inside its host): zeroed, and refused past 4 GB.
#include "foundation/RecordPool.h"
#include "foundation/SerialCore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <new>

namespace {

using SixWords = std::array<int32_t, 6>;

struct SerialCoreOn {
    SerialCoreOn() { setSerialCore(true); }
    ~SerialCoreOn() { setSerialCore(false); }
};

TEST(RecordPool, ASerialCoresBlocksStartZeroedAfterTheHeapWasDirtied) {
    {
        // Leave written memory for the allocator to hand out again.
        RecordPool<SixWords, 512> dirty;
        for (int i = 0; i < 2048; ++i) dirty.allocate()->fill(-1);
    }
    SerialCoreOn serial;
    RecordPool<SixWords, 512> pool;
    for (int i = 0; i < 2048; ++i) {
        const SixWords& record = *pool.allocate();
        for (int32_t word : record) ASSERT_EQ(word, 0) << "record " << i;
    }
    EXPECT_EQ(pool.count(), 2048);
}

TEST(RecordPool, ASerialCoreRefusesABlockWhoseBytesPass32Bits) {
    SerialCoreOn serial;
    // 178956971 records of six words are 4294967304 bytes, 8 past what 32 bits hold; one record fewer fits.
    static_assert(sizeof(SixWords) * size_t{178956971} > UINT32_MAX);
    static_assert(sizeof(SixWords) * size_t{178956970} <= UINT32_MAX);
    RecordPool<SixWords, 178956971> pool;
    EXPECT_THROW(pool.allocate(), std::bad_alloc);
    EXPECT_EQ(pool.count(), 0);
}

} // namespace
