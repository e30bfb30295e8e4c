// The exact points, normals and texture coordinates of the flattened DejaVu Sans glyphs 33..126 at the preview
// and render tolerances, pinned by a fingerprint, so that the flattening can be made faster without moving a
// single emitted value. The values were recorded from the flattening as it stands; a change in them must be a
// deliberate change of the output.

#include "Fnv1aHash.h"
#include "GlyphOutlines.h"

#include "geometry/Geo2Interface.h"
#include "geometry/Shape2DB.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Hashes every value handed to it, bit for bit, in the order it arrives.
class FingerprintShape : public Geo2Interface, public Fnv1aHash {
public:
    int64_t positions = 0;

    using Fnv1aHash::add;
    void add(const Point2D& p) {
        add(p.x);
        add(p.y);
    }
    int32_t addPosition(const Point2D& p) override {
        add(p);
        return static_cast<int32_t>(positions++);
    }
    int32_t addNormal(const Point2D& n) override {
        add(~1ull);
        add(n);
        return 0;
    }
    int32_t addTexCoord(const Point2D& t) override {
        add(~2ull);
        add(t);
        return 0;
    }
    int32_t addLoop(int32_t kind, int32_t material, int32_t count, const int32_t* positionIndices, int32_t,
                    const int32_t*, int32_t, const int32_t*) override {
        add(~3ull);
        add(static_cast<uint64_t>(kind));
        add(static_cast<uint64_t>(material));
        for (int32_t i = 0; i < count; ++i) add(static_cast<uint64_t>(positionIndices[i]));
        return 0;
    }
};

struct Case {
    double tolerance;
    double smoothAngle;
    int64_t positions;
    uint64_t hash;
};

class FlattenFingerprint : public ::testing::TestWithParam<Case> {};

TEST_P(FlattenFingerprint, FlattenedGlyphsStayTheSame) {
    static const std::vector<glyphs::Glyph> list = [] {
        std::string codes;
        for (char c = 33; c < 127; ++c) codes += c;
        return glyphs::loadGlyphs(codes);
    }();
    ASSERT_EQ(list.size(), 94u);
    const Case& c = GetParam();
    FingerprintShape target;
    for (const glyphs::Glyph& g : list) {
        InputProfile2 profile = glyphs::profileOf(g);
        ASSERT_EQ(profile.flattenByTolerance(false, false, c.tolerance, c.smoothAngle, &target), 0);
    }
    EXPECT_EQ(target.positions, c.positions);
    EXPECT_EQ(target.hash, c.hash) << std::hex << target.hash;
}

// Font units, 2048 to the em: the preview and render tolerances, with the usual corner angle and with one that
// keeps every joint doubled.
INSTANTIATE_TEST_SUITE_P(Glyphs, FlattenFingerprint,
                         ::testing::Values(Case{2.0, 30, 8675, 0xdb23513ffe00a74dull},
                                           Case{0.25, 30, 21605, 0xab29fa67fba96c12ull},
                                           Case{2.0, 0.5, 8756, 0xf9fc95f69b90f58dull},
                                           Case{0.25, 179, 21510, 0x7a1198805c7666e1ull}));

// Hands every corner to a store one call at a time, as a target without a batch call receives them.
class OneByOne : public Geo2Interface {
public:
    Shape2DB store;
    int32_t addPosition(const Point2D& p) override { return store.addPosition(p); }
    int32_t addNormal(const Point2D& n) override { return store.addNormal(n); }
    int32_t addTexCoord(const Point2D& t) override { return store.addTexCoord(t); }
    int32_t addLoop(int32_t kind, int32_t material, int32_t positionCount, const int32_t* positions,
                    int32_t normalCount, const int32_t* normals, int32_t texCoordCount,
                    const int32_t* texCoords) override {
        return store.addLoop(kind, material, positionCount, positions, normalCount, normals, texCoordCount, texCoords);
    }
};

TEST(FlattenFingerprint, TheStoreTakesCornersInRunsAsItWouldOneByOne) {
    const std::vector<glyphs::Glyph> list = glyphs::loadGlyphs("Q&%g@");
    Shape2DB runs;
    OneByOne single;
    for (const glyphs::Glyph& g : list) {
        InputProfile2 profile = glyphs::profileOf(g);
        ASSERT_EQ(profile.flattenByTolerance(false, false, 0.25, 30, &runs), 0);
        ASSERT_EQ(profile.flattenByTolerance(false, false, 0.25, 30, &single), 0);
    }
    Shape2DB& one = single.store;
    ASSERT_EQ(runs.positionCount(), one.positionCount());
    ASSERT_EQ(runs.normalCount(), one.normalCount());
    ASSERT_EQ(runs.texCoordCount(), one.texCoordCount());
    ASSERT_EQ(runs.loopCount(), one.loopCount());
    ASSERT_GT(runs.positionCount(), 500);
    for (int32_t i = 0; i < runs.positionCount(); ++i) {
        EXPECT_EQ(runs.position(i).x, one.position(i).x);
        EXPECT_EQ(runs.position(i).y, one.position(i).y);
        EXPECT_EQ(runs.normal(i).x, one.normal(i).x);
        EXPECT_EQ(runs.normal(i).y, one.normal(i).y);
        EXPECT_EQ(runs.texCoord(i).x, one.texCoord(i).x);
    }
    for (int32_t l = 0; l < runs.loopCount(); ++l) {
        const Shape2DB::Loop& a = runs.loopRecord(l);
        const Shape2DB::Loop& b = one.loopRecord(l);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.material, b.material);
        ASSERT_EQ(a.positions.count(), b.positions.count());
        for (int32_t k = 0; k < a.positions.count(); ++k) {
            EXPECT_EQ(a.positions[k], b.positions[k]);
            EXPECT_EQ(a.normals[k], b.normals[k]);
            EXPECT_EQ(a.texCoords[k], b.texCoords[k]);
        }
    }
}

} // namespace
