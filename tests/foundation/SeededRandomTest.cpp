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

TEST(SeededRandom, KnownAnswers) {
    // Values of the subtractive generator (sum seeding, four warm-up passes) worked out apart from this code;
    // 2147483647 + 161803398 wraps around in 32 bits.
    const struct {
        int32_t seed;
        float value;
    } cases[] = {
        {1, 0.7696203589439392f},         {5, 0.7124063372612f},
        {12345, 0.20724104344844818f},    {161803398, 0.4542376399040222f},
        {2147483647, 0.8647920489311218f},
    };
    for (const auto& c : cases) EXPECT_EQ(seededRandom(c.seed), c.value) << c.seed;
    // A chain of zero seeds after 777.
    seededRandom(777);
    EXPECT_EQ(seededRandom(0), 0.9383965730667114f);
    EXPECT_EQ(seededRandom(0), 0.1886146366596222f);
    EXPECT_EQ(seededRandom(0), 0.19395208358764648f);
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
