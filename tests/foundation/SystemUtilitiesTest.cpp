// Tests of SystemUtilities: allocate frees the held block first; zeroed and overflowing requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/GlobalBlock.h"
#include "foundation/SystemUtilities.h"

TEST(GlobalBlock, AllocateFreesTheHeldBlockFirst) {
    GlobalBlock block;
    EXPECT_EQ(block.handle(), nullptr);
    unsigned char* first = static_cast<unsigned char*>(block.allocate(64));
    ASSERT_NE(first, nullptr);
    first[63] = 7;
    const HGLOBAL firstHandle = block.handle();
    EXPECT_EQ(GlobalSize(firstHandle), 64u);
    void* second = block.allocate(128); // the first block is gone (the sanitizer build would see a leak)
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GlobalSize(block.handle()), 128u);
    block.free();
    EXPECT_EQ(block.handle(), nullptr);
    EXPECT_EQ(block.bytes(), nullptr);
    block.free(); // nothing held: nothing happens
}

TEST(GlobalBlock, ZeroedAndOverflowingRequests) {
    GlobalBlock block;
    const float* values = static_cast<const float*>(block.allocateZeroed(100, sizeof(float)));
    ASSERT_NE(values, nullptr);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(values[i], 0.0f);
    EXPECT_EQ(block.allocateZeroed(SIZE_MAX / 2, 4), nullptr);
    EXPECT_EQ(block.handle(), nullptr);
}

TEST(SystemUtilities, ModuleInstanceIsThisProgram) {
    const HMODULE module = moduleInstance();
    ASSERT_NE(module, nullptr);
    std::string name;
    ASSERT_TRUE(moduleFileName(module, name));
    EXPECT_NE(name.find("foundation_tests"), std::string::npos);
    EXPECT_GT(availablePhysicalMemory(), 0u);
    EXPECT_FALSE(openWithShell(nullptr));
}
