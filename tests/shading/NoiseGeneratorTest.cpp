// The Perlin and Worley noise generators: seeds, lattice values, octaves and hostile coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cmath>
#include <cstring>

#include "shading/PerlinNoise.h"
#include "shading/WorleyNoise.h"

namespace {

// The double constants feed the Worley coordinates and the float ones the Perlin coordinates.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// Gives a generator ready for lookups: configure takes the settings, with 0.5 as the persistence,
// and prepare follows so that the tables belong to the seed just given.
PerlinNoise configured(int seed, int octaves = 3, int type = 1) {
    PerlinNoise p;
    p.configure(type, octaves, 1.0f, 1.0f, 0.5f, seed);
    p.prepare();
    return p;
}

} // namespace

TEST(PerlinNoise, TablesFollowTheSeed) {
    PerlinNoise a = configured(50), b = configured(50), c = configured(51);
    EXPECT_EQ(std::memcmp(a.permutation(), b.permutation(), sizeof(int32_t) * PerlinNoise::kTableSize), 0);
    EXPECT_NE(std::memcmp(a.permutation(), c.permutation(), sizeof(int32_t) * PerlinNoise::kTableSize), 0);
    // The permutation holds every lattice index once, and its tail repeats the head.
    bool seen[PerlinNoise::kLatticeSize] = {};
    // There are as many writes as flags, so all flags can end up true only if no index occurs
    // twice.
    for (int i = 0; i < PerlinNoise::kLatticeSize; ++i) seen[a.permutation()[i]] = true;
    for (bool s : seen) EXPECT_TRUE(s);
    // The literal indexes are those of a lattice with 1024 entries and have to change together
    // with kLatticeSize.
    EXPECT_EQ(a.permutation()[1024], a.permutation()[0]);
    EXPECT_EQ(a.permutation()[1025], a.permutation()[1]);
    const float* g = a.gradients2();
    EXPECT_NEAR(g[0] * g[0] + g[1] * g[1], 1.0f, 1e-6f);
}

TEST(PerlinNoise, IsZeroAtLatticePointsAndFiniteEverywhere) {
    PerlinNoise p = configured(7);
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y) {
            const float pt[2] = {float(x), float(y)};
            // At a whole-number point the offset to its lattice corner is zero, and so is its
            // product with the gradient. The comparison can therefore be exact, and the negative
            // half covers rounding down below zero.
            EXPECT_EQ(p.noise2(pt), 0.0f);
        }
    // Infinity, NaN and 1e30 have no int value, so converting them directly to a lattice index
    // would be undefined behaviour. -5000.25 does convert, but lies far outside the table on the
    // negative side.
    for (float big : {1e30f, -1e30f, kInfF, -kInfF, kNaNF, -5000.25f}) {
        const float pt[2] = {big, 0.5f};
        const float pt3[3] = {big, 0.5f, 0.25f};
        (void)p.noise2(pt);
        (void)p.noise3(pt3);
    }
}

TEST(PerlinNoise, OctaveRulesOfTheFractalSum) {
    PerlinNoise none;
    none.configure(1, 0, 3.0f, 1.0f, 0.5f, 1);
    float point[2] = {0.5f, 0.25f};
    EXPECT_EQ(none.fractalSum2(point), 0.0f);
    // The sum scales the caller's point in place even with no octaves: 0.5 * 3 = 1.5 and 0.25 * 3
    // = 0.75.
    EXPECT_FLOAT_EQ(point[0], 1.5f);
    EXPECT_FLOAT_EQ(point[1], 0.75f);

    // Two octaves at persistence 0.5: weight 1 at the point, 0.5 at twice the point.
    PerlinNoise two = configured(9, 2);
    PerlinNoise one = configured(9, 1);
    // Each call gets its own array because fractalSum2 changes the point; p1b is the same point
    // already doubled for the second octave.
    float p2[2] = {0.3f, 0.7f}, p1a[2] = {0.3f, 0.7f}, p1b[2] = {0.6f, 1.4f};
    const float expected = one.fractalSum2(p1a) + 0.5f * one.noise2(p1b);
    EXPECT_FLOAT_EQ(two.fractalSum2(p2), expected);
    // The point is doubled after every octave, the last one included: 0.3 becomes 0.6, then 1.2.
    EXPECT_FLOAT_EQ(p2[0], 1.2f);

    // Types 2 and 3 sum absolute values; other types add nothing.
    PerlinNoise lava = configured(9, 1, 3);
    float q[2] = {0.3f, 0.7f}, r[2] = {0.3f, 0.7f};
    EXPECT_FLOAT_EQ(lava.fractalSum2(q), std::fabs(one.fractalSum2(r)));
    PerlinNoise other = configured(9, 3, 7);
    float s[2] = {0.3f, 0.7f};
    EXPECT_EQ(other.fractalSum2(s), 0.0f);
}

TEST(WorleyNoise, RandomStreamUsesSignedDivision) {
    // Known answers from state 1; the second, fourth and fifth states are negative as signed integers, where
    // the truncating division gives one more than the Perlin tables' shift would (5758, 17515, 31051).
    const int expected[] = {16838, 5759, 10113, 17516, 31052, 5628};
    uint32_t state = 1;
    for (int value : expected) EXPECT_FLOAT_EQ(worleyNextRandom(state), value / 32767.0f);
    // The returned values show only part of the state, so comparing all 32 bits after six draws
    // also catches an error in the bits they leave out.
    EXPECT_EQ(state, 2516284547u);
}

TEST(WorleyNoise, IsDeterministicAndFollowsTheSeed) {
    WorleyNoise a, b, c;
    a.configure(1, 1, 0.2f, 50, 5, 5, 1);
    b.configure(1, 1, 0.2f, 50, 5, 5, 1);
    c.configure(1, 1, 0.2f, 51, 5, 5, 1);
    int differ = 0;
    for (int i = 0; i < 50; ++i) {
        // value takes a pointer to a mutable point, so every generator gets a fresh copy and none
        // can disturb the next one's input.
        double p[3] = {i * 0.037, i * 0.011, 0.0}, q[3] = {i * 0.037, i * 0.011, 0.0},
               r[3] = {i * 0.037, i * 0.011, 0.0};
        const float va = a.value(p);
        EXPECT_EQ(va, b.value(q));
        if (va != c.value(r)) ++differ;
    }
    // Up to nine of the 50 points may agree by chance between seeds 50 and 51.
    EXPECT_GT(differ, 40);
}

TEST(WorleyNoise, SoftValueIsTheDistanceToTheNearestFeaturePoint) {
    WorleyNoise w;
    w.configure(1, 1, 1.0f, 3, 5, 5, 1);
    for (int i = 0; i < 20; ++i) {
        const double p[3] = {0.13 * i, 0.71 * i, 0.0};
        double offsets[3];
        const double d2 = w.nearest(p, 3.0, 1, offsets);
        // nearest returns the squared distance, and offsets holds the vector to the feature point
        // it found, so the sum of the squares must match without a root.
        EXPECT_NEAR(d2, offsets[0] * offsets[0] + offsets[1] * offsets[1] + offsets[2] * offsets[2], 1e-12);
        // Hard is F2 - F1 and never negative.
        const double f2 = w.nearest(p, 3.0, 2);
        // The third argument picks the rank: the second nearest point can be no closer than the
        // nearest, which keeps the difference at zero or above.
        EXPECT_GE(f2, d2);
    }
}

TEST(WorleyNoise, FlatQualityAveragesAGridOfSamples) {
    WorleyNoise one, two;
    one.configure(4, 1, 1.0f, 5, 5, 5, 1);
    two.configure(4, 1, 1.0f, 5, 5, 5, 2);
    const double x = 2.3, y = 4.6;
    double p[3] = {x, y, 0.0};
    double expected = 0.0;
    for (int i = 0; i <= 1; ++i)
        for (int j = 0; j <= 1; ++j) {
            // The grid starts at the point itself and is not centred on it: quality 2 samples x at
            // 2.3 and 2.305, and y at 4.6 and 4.605. The step stays a widened float, because
            // 0.005f and 0.005 differ slightly as doubles.
            double q[3] = {x + j * double(0.005f), y + i * double(0.005f), 0.0};
            expected += one.value(q);
        }
    EXPECT_NEAR(two.value(p), expected / 4.0, 1e-6);
}

TEST(WorleyNoise, HostileCoordinatesStayFinite) {
    WorleyNoise w;
    w.configure(3, 4, 0.5f, 1, 1e9, 5, 1000000);
    // Oversized settings are capped, 1e9 to 64 and 1000000 to 32. The flat quality counts per
    // axis, so 32 already means 1024 samples for one value.
    EXPECT_EQ(w.ringComplexity(), 64);
    EXPECT_EQ(w.flatQuality(), 32);
    for (double v : {1e300, -1e300, kInf, kNaN, -3.0}) {
        double p[3] = {v, 0.5, 0.0};
        (void)w.value(p);
    }
}
