#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "foundation/SeededRandom.h"

TEST(SeededRandom, SameSeedSameValue) {
    const float first = seededRandom(12345);
    seededRandom(99);
    EXPECT_EQ(seededRandom(12345), first);
    EXPECT_EQ(seededRandom(-5), seededRandom(5));
}

TEST(SeededRandom, ZeroSeedChainIsRepeatable) {
    float run1[20], run2[20];
    seededRandom(777);
    for (float& v : run1) v = seededRandom(0);
    seededRandom(777);
    for (float& v : run2) v = seededRandom(0);
    std::set<float> distinct;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(run1[i], run2[i]);
        distinct.insert(run1[i]);
    }
    EXPECT_GT(distinct.size(), 15u);
}

TEST(SeededRandom, EverySeedGivesAValueInUnitInterval) {
    const int32_t seeds[] = {1,          -1,         161803398,  -161803398, 1985680249, 1985680250,
                             std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0};
    for (const int32_t seed : seeds) {
        const float v = seededRandom(seed);
        EXPECT_GE(v, 0.0f) << seed;
        EXPECT_LT(v, 1.0f) << seed;
    }
    // A spread over many seeds: roughly uniform.
    int low = 0;
    for (int32_t seed = 1; seed <= 2000; ++seed) low += seededRandom(seed) < 0.5f ? 1 : 0;
    EXPECT_GT(low, 850);
    EXPECT_LT(low, 1150);
}
