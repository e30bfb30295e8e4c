// Tests of SeededRandom: same seed same value; known answers; zero seed chain is repeatable.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <functional>
#include <set>
#include <thread>
#include <vector>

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
        {1, 0.7696203589439392f},          {5, 0.7124063372612f},
        {12345, 0.20724104344844818f},     {161803398, 0.4542376399040222f},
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
    const int32_t seeds[] = {1,
                             -1,
                             161803398,
                             -161803398,
                             1985680249,
                             1985680250,
                             std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::min(),
                             0};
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

// Two sequences drawn interleaved, each on its own chain, equal the same sequences drawn one after the other.
TEST(SeededRandom, ChainsOwnedByTheirCallersDoNotCutIntoEachOther) {
    SeededRandomChain flag, warp;
    std::vector<float> alone;
    SeededRandomChain single;
    seededRandom(31, single);
    for (int i = 0; i < 10; ++i) alone.push_back(seededRandom(0, single));

    seededRandom(31, flag);
    seededRandom(4242, warp);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(seededRandom(0, flag), alone[i]) << i;
        seededRandom(0, warp);
    }
}

TEST(SeededRandom, EachThreadContinuesItsOwnChain) {
    seededRandom(777);
    std::vector<float> expected;
    for (int i = 0; i < 50; ++i) expected.push_back(seededRandom(0));

    auto draw = [](int32_t seed, std::vector<float>& out) {
        seededRandom(seed);
        for (int i = 0; i < 50; ++i) out.push_back(seededRandom(0));
    };
    std::vector<float> first, second;
    std::thread a(draw, 777, std::ref(first));
    std::thread b(draw, 99, std::ref(second));
    a.join();
    b.join();
    EXPECT_EQ(first, expected);
}
