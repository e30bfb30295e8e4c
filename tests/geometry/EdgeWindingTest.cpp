// The winding classification of edges gives the same values by the active list and by the slabs, on shapes
// below and above the size where the classification changes from one to the other: random self-crossing
// polygons, stars, star polygons that cross themselves at every tip, plates with holes, glyphs over a shifted
// copy of themselves, coincident and collinear edges, and coordinates so large that heights overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GlyphRings.h"
#include "PolyShapeTestSupport.h"
#include "TestRings.h"

namespace {

using namespace polytest;

struct ShapeCase {
    std::string name;
    std::function<std::vector<Ring>()> rings;
    // Also split at its crossings, as the overlap resolution classifies it; random rings of many vertices
    // cross themselves so often that the split shape is too large for the active list in a test.
    bool split = true;
};

std::vector<ShapeCase> cases() {
    std::vector<ShapeCase> all;
    for (int n : {40, 300, 700, 2500}) {
        const bool split = n <= 300;
        all.push_back(
            {"random" + std::to_string(n), [n] { return std::vector<Ring>{randomRing(n, n, 100.0)}; }, split});
        all.push_back({"twoRandom" + std::to_string(n),
                       [n] {
                           return std::vector<Ring>{randomRing(n / 2, 7 * n, 1.0), randomRing(n / 2, 3 * n, 1.0)};
                       },
                       split});
    }
    for (int n : {100, 600, 3000, 8000}) {
        all.push_back({"star" + std::to_string(n), [n] { return std::vector<Ring>{starRing(n, 1000.0)}; }});
        all.push_back({"fineStar" + std::to_string(n), [n] { return std::vector<Ring>{starRing(n, 1.0)}; }});
    }
    all.push_back({"crossingStars", [] {
                       Ring turned = starRing(2000, 1000.0);
                       for (Point2D& p : turned) p = Point2D(p.x * 0.99955 - p.y * 0.03, p.x * 0.03 + p.y * 0.99955);
                       return std::vector<Ring>{starRing(2000, 1000.0), turned};
                   }});
    for (int n : {101, 1001, 5001})
        all.push_back({"starPolygon" + std::to_string(n), [n] { return std::vector<Ring>{starPolygon(n, 3, 50.0)}; }});
    for (int holes : {3, 12, 40}) all.push_back({"plate" + std::to_string(holes), [holes] { return plate(holes); }});
    all.push_back({"sameRingTwice", [] { return std::vector<Ring>{starRing(1200, 10.0), starRing(1200, 10.0)}; }});
    // Copies of a star just within and just beyond the same-line tolerance of each other.
    all.push_back({"nearCopies", [] {
                       std::vector<Ring> rings;
                       for (double shift : {0.0, 0.0004, 0.0011, 0.002}) {
                           Ring r = starRing(3000, 1000.0);
                           for (Point2D& p : r) p.y += shift;
                           rings.push_back(r);
                       }
                       return rings;
                   }});
    all.push_back({"collinearOverlaps", [] {
                       std::vector<Ring> rings;
                       for (int k = 0; k < 300; ++k) rings.push_back(square(0.5 * k, 0, 0.5 * k + 7, 1 + 0.0001 * k));
                       return rings;
                   }});
    all.push_back({"hugeCoordinates", [] {
                       Ring r = starRing(800, 1e200);
                       r.push_back({1e300, -1e300});
                       return std::vector<Ring>{r};
                   }});
    return all;
}

DynArray<int32_t> classified(const PolyShape2& shape, WindingSearch search) {
    DynArray<int32_t> values;
    EXPECT_EQ(shape.classifyEdges(values, search), 0);
    return values;
}

void expectSameValues(const PolyShape2& shape, const std::string& what) {
    const DynArray<int32_t> direct = classified(shape, WindingSearch::ActiveList);
    const DynArray<int32_t> slabs = classified(shape, WindingSearch::Slabs);
    const DynArray<int32_t> byCost = classified(shape, WindingSearch::ByCost);
    ASSERT_EQ(direct.count(), shape.prec.count()) << what;
    ASSERT_EQ(slabs.count(), direct.count()) << what;
    ASSERT_EQ(byCost.count(), direct.count()) << what;
    int differing = 0;
    for (int i = 0; i < direct.count(); ++i) differing += slabs[i] != direct[i] || byCost[i] != direct[i];
    EXPECT_EQ(differing, 0) << what;
}

// One test per shape, so the large shapes' active-list searches run side by side.
class EdgeWindingShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(EdgeWindingShapes, ActiveListAndSlabsAgree) {
    const ShapeCase& c = GetParam();
    PolyShape2 shape;
    for (const Ring& r : c.rings()) addRing(shape, r);
    expectSameValues(shape, c.name + " as given");
    if (!c.split) return;
    shape.splitAtIntersections();
    expectSameValues(shape, c.name + " split");
}

INSTANTIATE_TEST_SUITE_P(Shape, EdgeWindingShapes, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(EdgeWinding, GlyphsOverTheirShiftedCopiesAgree) {
    static const std::vector<glyphrings::Glyph> glyphs = glyphrings::loadDejaVuGlyphs();
    ASSERT_FALSE(glyphs.empty());
    for (size_t g = 0; g < glyphs.size(); ++g) {
        PolyShape2 shape;
        for (const Ring& r : glyphs[g]) {
            addRing(shape, r);
            Ring moved = r;
            for (Point2D& p : moved) p += Point2D(37.5, 21.25);
            addRing(shape, moved);
        }
        shape.splitAtIntersections();
        expectSameValues(shape, "glyph " + std::to_string(g));
    }
}

} // namespace
