// Shadow maps: the filter kernel, depth rules, edges and the light's matrix.
#include "render/raster/ShadowMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

std::unique_ptr<ShadowMap> makeMap(int softness, int width = 32, int height = 32) {
    auto map = std::make_unique<ShadowMap>(false, Matrix4(), width, height, softness);
    map->includeRasterized(0, width - 1, 0, height - 1);
    return map;
}

void putOccluder(ShadowMap& map, int x, int y, float depth, float weight = 1.0f) {
    map.setPixel(x, y, RGBAColor{depth, 0.0f, 0.0f, weight});
}

TEST(ShadowMapTest, DefaultSoftnessGivesANormalisedElevenSquareKernelPeakingInTheCentre) {
    auto map = makeMap(6);
    ASSERT_EQ(map->filterSize(), 11);
    const float* kernel = map->kernel();
    EXPECT_NEAR(std::accumulate(kernel, kernel + 121, 0.0), 1.0, 1e-5);
    EXPECT_EQ(*std::max_element(kernel, kernel + 121), kernel[5 * 11 + 5]);
    // Symmetric in both directions, and the corners weigh 2^-4 of the centre.
    EXPECT_FLOAT_EQ(kernel[0], kernel[120]);
    EXPECT_FLOAT_EQ(kernel[3 * 11 + 1], kernel[1 * 11 + 3]);
    EXPECT_NEAR(kernel[0] / kernel[60], 1.0 / 16.0, 1e-6);
}

TEST(ShadowMapTest, SoftnessOneReadsOneTexelWithItsAlpha) {
    auto map = makeMap(1);
    ASSERT_EQ(map->filterSize(), 1);
    putOccluder(*map, 10, 10, 2.0f, 0.25f);
    EXPECT_DOUBLE_EQ(map->shadowLookup(10, 10, 5.0), 0.75);
    EXPECT_DOUBLE_EQ(map->shadowLookup(11, 10, 5.0), 1.0);
}

TEST(ShadowMapTest, SoftnessFromAFileIsBoundedToTheOfferedRange) {
    struct Case {
        int softness;
        int filterSize;
    } cases[] = {{-7, 1}, {0, 1}, {1, 1}, {20, 39}, {21, 39}, {100000, 39}};
    for (const Case& c : cases) {
        ShadowMap map(false, Matrix4(), 4, 4, c.softness);
        EXPECT_EQ(map.filterSize(), c.filterSize) << c.softness;
        const float* kernel = map.kernel();
        EXPECT_NEAR(std::accumulate(kernel, kernel + c.filterSize * c.filterSize, 0.0), 1.0, 1e-4);
    }
}

TEST(ShadowMapTest, DepthRulesForEmptyNearAndFarTexels) {
    auto map = makeMap(1);
    putOccluder(*map, 1, 1, 0.0f);    // nothing rasterized
    putOccluder(*map, 2, 2, 4.9995f); // within the bias in front of the point
    putOccluder(*map, 3, 3, 4.99f);   // clearly in front
    putOccluder(*map, 4, 4, 6.0f);    // behind the point
    EXPECT_DOUBLE_EQ(map->shadowLookup(1, 1, 5.0), 1.0);
    EXPECT_DOUBLE_EQ(map->shadowLookup(2, 2, 5.0), 1.0);
    EXPECT_DOUBLE_EQ(map->shadowLookup(3, 3, 5.0), 0.0);
    EXPECT_DOUBLE_EQ(map->shadowLookup(4, 4, 5.0), 1.0);
}

TEST(ShadowMapTest, PointsOutsideTheRasterizedBoundsAreLit) {
    ShadowMap map(false, Matrix4(), 32, 32, 2);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) putOccluder(map, x, y, 1.0f);
    EXPECT_DOUBLE_EQ(map.shadowLookup(16, 16, 5.0), 1.0); // bounds still empty
    map.includeRasterized(10, 12, 10, 12);                // widened by the 3-wide filter
    double minX, maxX, minY, maxY;
    map.pixelBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 7);
    EXPECT_EQ(maxX, 15);
    EXPECT_DOUBLE_EQ(map.shadowLookup(15, 15, 5.0), 0.0);
    EXPECT_DOUBLE_EQ(map.shadowLookup(16, 15, 5.0), 1.0);
}

TEST(ShadowMapTest, SamplesBeyondThePictureEdgeCastNoShadow) {
    auto map = makeMap(6);
    // An empty map: a point at the corner sees 36 of its 121 samples beyond the edge, and none of them shadows.
    EXPECT_DOUBLE_EQ(map->shadowLookup(0, 0, 5.0), 1.0);
    EXPECT_DOUBLE_EQ(map->shadowLookup(31, 31, 5.0), 1.0);
    // A full occluder still darkens a border point by the weight of the samples that lie inside.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) putOccluder(*map, x, y, 1.0f);
    const double corner = map->shadowLookup(0, 0, 5.0);
    EXPECT_GT(corner, 0.0);
    EXPECT_LT(corner, 1.0);
    EXPECT_NEAR(map->shadowLookup(16, 16, 5.0), 0.0, 1e-6);
}

TEST(ShadowMapTest, SoftEdgeFallsOffAcrossTheKernel) {
    auto map = makeMap(4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) putOccluder(*map, x, y, 1.0f);
    double previous = -1.0;
    for (int x = 10; x <= 22; ++x) {
        const double lit = map->shadowLookup(x, 16, 5.0);
        EXPECT_GE(lit, previous) << x;
        previous = lit;
    }
    EXPECT_NEAR(map->shadowLookup(15, 16, 5.0) + map->shadowLookup(16, 16, 5.0), 1.0, 1e-5);
    EXPECT_NEAR(map->shadowLookup(9, 16, 5.0), 0.0, 1e-6);
    EXPECT_NEAR(map->shadowLookup(22, 16, 5.0), 1.0, 1e-6);
}

// A map of scattered occluders at random depths, with empty texels between, on odd sizes so that the last
// blocks are partial: every lookup, sloped or square on, near the edges or inside, gives exactly what it
// gave before the depths were summarized into blocks.
TEST(ShadowMapTest, LookupsAnsweredFromTheDepthBlocksEqualTheFullKernel) {
    std::mt19937 random(95);
    std::uniform_real_distribution<float> depth(1.0f, 9.0f), unit(0.0f, 1.0f);
    for (const int softness : {1, 3, 6}) {
        ShadowMap full(false, Matrix4(), 45, 37, softness), summarized(false, Matrix4(), 45, 37, softness);
        for (ShadowMap* map : {&full, &summarized}) map->includeRasterized(0, 44, 0, 36);
        for (int y = 0; y < 37; ++y)
            for (int x = 0; x < 45; ++x) {
                // Occluders in a few clumps, so that many kernels see none and some see several.
                if ((x / 9 + y / 7) % 3 != 0 || unit(random) < 0.3f) continue;
                const float d = depth(random), w = unit(random);
                putOccluder(full, x, y, d, w);
                putOccluder(summarized, x, y, d, w);
            }
        summarized.summarizeDepths();
        int shaded = 0, lit = 0;
        for (int k = 0; k < 4000; ++k) {
            const int x = static_cast<int>(random() % 53) - 4, y = static_cast<int>(random() % 45) - 4;
            const double point = 10.0 * unit(random);
            const ShadowMap::Receiver receiver{point - 0.01 * unit(random), 0.05 * (unit(random) - 0.5),
                                               0.05 * (unit(random) - 0.5), point};
            const double expected = full.shadowLookup(x, y, receiver);
            ASSERT_EQ(summarized.shadowLookup(x, y, receiver), expected) << softness << " " << x << " " << y;
            (expected < 1.0 ? shaded : lit) += 1;
        }
        EXPECT_GT(shaded, 100) << softness;
        EXPECT_GT(lit, 100) << softness;
    }
}

TEST(ShadowMapTest, KeepsTheInvertedCameraMatrix) {
    Matrix4 world;
    world.makeTranslation(1.0, 2.0, 3.0);
    ShadowMap map(true, world, 8, 8, 6);
    EXPECT_TRUE(map.isDirectional());
    EXPECT_DOUBLE_EQ(map.projectionScale(), 1.0);
    const Vector3 light = map.lightMatrix().transformPoint(Vector3{1.0, 2.0, 3.0});
    EXPECT_NEAR(light.x, 0.0, 1e-12);
    EXPECT_NEAR(light.y, 0.0, 1e-12);
    EXPECT_NEAR(light.z, 0.0, 1e-12);
    double b[6] = {1, 1, 1, 1, 1, 1};
    map.lightBounds(b[0], b[1], b[2], b[3], b[4], b[5]);
    EXPECT_EQ(b[0], 0.0);
    EXPECT_EQ(b[5], 0.0);
}

} // namespace
