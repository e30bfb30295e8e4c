// Raster buckets: fragment insertion, resolve and line segments.
#include "render/raster/LineSegment.h"
#include "render/raster/RasterBucket.h"
#include "render/raster/RasterScene.h"

#include <gtest/gtest.h>

namespace {

// An orthographic scene of one sample per camera-plane unit, whose first bucket receives fragments by hand.
struct BucketFixture {
    // With cover, an opaque triangle at depth 5 covers the whole picture; without, a small one in the far
    // corner only makes the bucket take part.
    explicit BucketFixture(int antiAlias = 1, int width = 32, int height = 16, bool cover = true)
        : camera(makeCamera(width)), scene(nullptr, settings(width, height, antiAlias), &camera, false, nullptr) {
        const double w = width / 2.0, h = height / 2.0;
        const Vector3 large[3] = {{-1000, -1000, -5}, {1000, -1000, -5}, {0, 1000, -5}};
        const Vector3 small[3] = {{w - 3, h - 3, -5}, {w - 1, h - 3, -5}, {w - 1, h - 1, -5}};
        scene.addCameraTriangle(cover ? large : small, 0, 0, kTriangleOpaque, 0);
        scene.finishFiling();
        bucket = scene.bucketAt(0);
    }
    static RasterCamera makeCamera(int width) {
        RasterCamera c;
        c.perspective = false;
        c.orthoWidth = width;
        return c;
    }
    static RasterSettings settings(int width, int height, int antiAlias) {
        RasterSettings s;
        s.width = width;
        s.height = height;
        s.antiAlias = antiAlias;
        return s;
    }
    RasterCamera camera;
    RasterScene scene;
    RasterBucket* bucket = nullptr;
};

RasterFragment fragment(int id, float depth, bool opaque, bool faded = false, uint32_t object = 0) {
    return RasterFragment{id, depth, object, opaque ? 1u : 0u, faded ? 1u : 0u, kNoFragment};
}

std::vector<int> idsAt(const RasterBucket& bucket, int x, int y) {
    std::vector<int> ids;
    for (const RasterFragment* f = bucket.sampleFragments(x, y); f; f = bucket.behind(f)) ids.push_back(f->id);
    return ids;
}

TEST(RasterBucketTest, FragmentInsertionRules) {
    BucketFixture fixture(1, 32, 16, false);
    RasterBucket& bucket = *fixture.bucket;
    bucket.rasterize();
    // Coplanar: the second one at equal depth goes behind a transparent first one.
    bucket.insertFragment(1, 1, fragment(10, 5.0f, false));
    bucket.insertFragment(1, 1, fragment(11, 5.0f, false));
    EXPECT_EQ(idsAt(bucket, 1, 1), (std::vector<int>{10, 11}));
    // Equal depth behind an opaque fragment: discarded.
    bucket.insertFragment(2, 1, fragment(20, 5.0f, true));
    bucket.insertFragment(2, 1, fragment(21, 5.0f, true));
    EXPECT_EQ(idsAt(bucket, 2, 1), (std::vector<int>{20}));
    // An opaque fragment in front replaces the head and drops the rest.
    bucket.insertFragment(3, 1, fragment(30, 5.0f, false));
    bucket.insertFragment(3, 1, fragment(31, 6.0f, false));
    bucket.insertFragment(3, 1, fragment(32, 4.0f, true));
    EXPECT_EQ(idsAt(bucket, 3, 1), (std::vector<int>{32}));
    // An opaque fragment in the middle ends the list there.
    bucket.insertFragment(4, 1, fragment(40, 3.0f, false));
    bucket.insertFragment(4, 1, fragment(41, 6.0f, false));
    bucket.insertFragment(4, 1, fragment(42, 4.0f, true));
    EXPECT_EQ(idsAt(bucket, 4, 1), (std::vector<int>{40, 42}));
    // A faded object seen through itself keeps only its nearest fragment; what lies behind stays.
    bucket.insertFragment(5, 1, fragment(50, 8.0f, true, false, 1));
    bucket.insertFragment(5, 1, fragment(51, 6.0f, true, true, 2));
    bucket.insertFragment(5, 1, fragment(52, 5.0f, true, true, 2));
    bucket.insertFragment(5, 1, fragment(53, 7.0f, true, true, 2));
    EXPECT_EQ(idsAt(bucket, 5, 1), (std::vector<int>{52, 50}));
}

TEST(RasterBucketTest, ResolveAtOneSampleGivesFullCoverage) {
    BucketFixture fixture(1);
    RasterBucket& bucket = *fixture.bucket;
    bucket.rasterize();
    DynArray<ResolveNode> nodes;
    const ResolveNode* root = bucket.resolvePixel(3, 3, nodes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->id, 0);
    EXPECT_EQ(root->coverage, 1.0);
    EXPECT_EQ(root->others, ResolveNode::kNone);
    double depth = 0;
    bucket.resolvePixelWithDepth(3, 3, &depth);
    EXPECT_FLOAT_EQ(depth, 5.0f);
}

TEST(RasterBucketTest, ResolveSplitsAPixelByFrontFragment) {
    BucketFixture fixture(2);
    RasterBucket& bucket = *fixture.bucket;
    bucket.rasterize();
    // Pixel (8, 4) covers samples 16..17 x 8..9: every sample holds triangle 0 at depth 5; put a nearer
    // transparent fragment over the top-left sample only.
    bucket.insertFragment(16, 8, fragment(-1, 2.0f, false));
    DynArray<ResolveNode> nodes;
    const ResolveNode* root = bucket.resolvePixel(8, 4, nodes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->id, -1);
    EXPECT_DOUBLE_EQ(root->coverage, 0.25);
    ASSERT_NE(root->behind, ResolveNode::kNone);
    EXPECT_EQ(nodes[root->behind].id, 0);
    EXPECT_DOUBLE_EQ(nodes[root->behind].coverage, 0.25);
    ASSERT_NE(root->others, ResolveNode::kNone);
    EXPECT_EQ(nodes[root->others].id, 0);
    EXPECT_DOUBLE_EQ(nodes[root->others].coverage, 0.75);
    // An empty pixel outside the triangle resolves to nothing.
    EXPECT_EQ(bucket.resolvePixel(15, 7, nodes) == nullptr, bucket.sampleFragments(30, 14) == nullptr);
}

TEST(RasterBucketTest, DeepListsAreCutAndResolveWithoutFixedRoom) {
    BucketFixture fixture(5, 8, 4, false);
    RasterBucket& bucket = *fixture.bucket;
    bucket.rasterize();
    // 25 samples x 400 transparent layers: each list is cut after 257 fragments.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            for (int k = 0; k < 400; ++k)
                bucket.insertFragment(x, y, fragment(1000 + k * 25 + y * 5 + x, 1.0f + k * 0.001f, false));
    DynArray<ResolveNode> nodes;
    const ResolveNode* root = bucket.resolvePixel(0, 0, nodes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(nodes.count(), 25 * RasterBucket::kMaxResolvedFragments);
    int depth = 0;
    for (int32_t n = nodes.count() - 1; n != ResolveNode::kNone; n = nodes[n].behind) ++depth;
    EXPECT_EQ(depth, RasterBucket::kMaxResolvedFragments);
}

TEST(RasterBucketTest, ListsRunAcrossTheWorkspacesRecordBlocks) {
    BucketFixture fixture(1, 32, 16, false);
    RasterBucket& bucket = *fixture.bucket;
    bucket.rasterize();
    // Layer by layer over every sample, so that neighbours in a list lie 512 records apart and the lists cross
    // from block to block; even columns get each layer behind the others, odd ones in front.
    constexpr int kLayers = 300;
    static_assert(kLayers * 32 * 16 > 2 * RasterWorkspace::kFragmentsPerBlock);
    for (int k = 0; k < kLayers; ++k)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const float depth = x % 2 == 0 ? 1.0f + k * 0.01f : 10.0f - k * 0.01f;
                bucket.insertFragment(x, y, fragment(k, depth, false));
            }
    std::vector<int> behindEachOther(kLayers), inFrontOfEachOther(kLayers);
    for (int k = 0; k < kLayers; ++k) behindEachOther[k] = k, inFrontOfEachOther[k] = kLayers - 1 - k;
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 32; x += 3)
            EXPECT_EQ(idsAt(bucket, x, y), x % 2 == 0 ? behindEachOther : inFrontOfEachOther) << x << ", " << y;
}

TEST(RasterBucketTest, LineSegmentCapsAndExclusion) {
    LineSegment segment;
    ASSERT_FALSE(LineSegment::between({1, 1}, {1, 1}, 1.0, segment)); // zero length draws nothing
    ASSERT_TRUE(LineSegment::between({0, 0}, {10, 0}, 1.0, segment));
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {{5, 0.9, true},  {5, 1.1, false},  {-0.7, 0.7, true},  {-0.8, 0.8, false},
                 {10.9, 0, true}, {11.1, 0, false}, {10.5, -0.5, true}, {0, -1.0, true}};
    for (const Case& c : cases) EXPECT_EQ(segment.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    DynArray<Point2D> above;
    above.append(Point2D{0, 2});
    above.append(Point2D{5, 3});
    EXPECT_TRUE(segment.excludesPolygon(above));
    above.append(Point2D{5, -3});
    EXPECT_FALSE(segment.excludesPolygon(above));
}

} // namespace
