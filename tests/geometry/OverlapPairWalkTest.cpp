// The overlap perturbation and resolution give the same shape, to the last bit, whether they walk the pairs of
// edges found near through a proximity grid, through the compact records or directly through the edge list: on rings, stars, star polygons that cross
// themselves at every tip, plates with holes, copies lying within and just beyond the perturbation distance of
// each other (where vertices are nudged, some more than once), edges shorter than a line's own direction, glyphs
// over shifted copies of themselves, coordinates so large that the tests' products overflow, and shapes of
// thousands of edges where the pairs come from a proximity grid or from the ordered sweeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GlyphRings.h"
#include "PolyShapeTestSupport.h"
#include "TestRings.h"
#include "platform/sys/Sanitizers.h"

namespace {

using namespace polytest;

struct WalkCase {
    std::string name;
    std::function<std::vector<Ring>()> rings;
};

// Copies of the ring moved by each of the shifts.
std::vector<Ring> shiftedCopies(const Ring& ring, const std::vector<Point2D>& shifts) {
    std::vector<Ring> rings;
    for (const Point2D& shift : shifts) {
        Ring r = ring;
        for (Point2D& p : r) p += shift;
        rings.push_back(r);
    }
    return rings;
}

// The direct walk the others are held to is quadratic, and the sanitizer build runs it many times slower: there
// the large shapes are smaller, still well past the size from which the proximity grid takes over.
#if defined(KINEMORA_ADDRESS_SANITIZER)
constexpr int kLargeVertices = 3000;
#else
constexpr int kLargeVertices = 10000;
#endif

std::vector<WalkCase> cases() {
    std::vector<WalkCase> all;
    for (int n : {40, 300, 700}) {
        all.push_back({"random" + std::to_string(n), [n] { return std::vector<Ring>{randomRing(n, n, 100.0)}; }});
        all.push_back(
            {"fineRandom" + std::to_string(n), [n] { return std::vector<Ring>{randomRing(n, 3 * n, 0.05)}; }});
    }
    for (int n : {100, 2000}) {
        all.push_back({"star" + std::to_string(n), [n] { return std::vector<Ring>{starRing(n, 1000.0)}; }});
        all.push_back({"fineStar" + std::to_string(n), [n] { return std::vector<Ring>{starRing(n, 1.0)}; }});
        // Edges far shorter than the perturbation distance, whose lines have no direction of their own: every
        // pass nudges, until the passes run out.
        all.push_back({"tinyStar" + std::to_string(n), [n] { return std::vector<Ring>{starRing(n / 8, 0.02)}; }});
    }
    for (int n : {101, 1001})
        all.push_back({"starPolygon" + std::to_string(n), [n] { return std::vector<Ring>{starPolygon(n, 3, 50.0)}; }});
    for (int holes : {3, 12}) all.push_back({"plate" + std::to_string(holes), [holes] { return plate(holes); }});
    all.push_back({"nearCopies", [] {
                       return shiftedCopies(starRing(300, 1000.0),
                                            {{0, 0}, {0, 0.0004}, {0.0003, 0.0011}, {0, 0.002}, {-0.0009, 0}});
                   }});
    all.push_back({"nearPlates", [] {
                       std::vector<Ring> rings;
                       for (const Ring& r : plate(6))
                           for (const Ring& copy : shiftedCopies(r, {{0, 0}, {0.0005, -0.0002}, {1.0, 0.0008}}))
                               rings.push_back(copy);
                       return rings;
                   }});
    // Squares whose corners lie on the edges of the others, exactly and within the distance.
    all.push_back({"cornersOnEdges", [] {
                       std::vector<Ring> rings;
                       for (int k = 0; k < 60; ++k)
                           rings.push_back(square(0.5 * k, 0.0001 * (k % 7), 0.5 * k + 1, 1 + 0.0003 * (k % 5)));
                       return rings;
                   }});
    // Tips of triangles at the perturbation distance from the edges of squares, and a rounding either side of
    // it, near the origin and far from it.
    all.push_back({"tipsAtTheDistance", [] {
                       std::vector<Ring> rings;
                       int k = 0;
                       for (double x : {0.0, 1000.0, 123456.0})
                           for (double gap : {0.001 - 1e-12, 0.001, 0.001 + 1e-12, 0.000999, 0.001001}) {
                               const double at = x + 20.0 * k++;
                               rings.push_back(square(at, 0, at + 10, 10));
                               rings.push_back({{at + 4, -gap - 1}, {at + 6, -gap - 1}, {at + 5, -gap}});
                           }
                       return rings;
                   }});
    // Shapes large enough for the proximity grid rather than the sweep's walk: long thin spikes whose x and y
    // ranges overlap for most pairs, a rough ring, and a star crossed at every edge by a turned copy.
    all.push_back({"largeStar", [] { return std::vector<Ring>{starRing(kLargeVertices, 1000.0)}; }});
    all.push_back({"largeRoughRing", [] { return std::vector<Ring>{roughRing(kLargeVertices, 1000.0)}; }});
    all.push_back({"crossingStars", [] {
                       const Ring star = starRing(kLargeVertices * 3 / 10, 1000.0);
                       return std::vector<Ring>{star, turned(star, M_PI / 3000)};
                   }});
    // Near copies of a large star: the grid's pairs follow the nudged vertices, and its cells are built again
    // once they have drifted.
    all.push_back({"largeNearCopies", [] {
                       return shiftedCopies(starRing(kLargeVertices * 4 / 10, 1000.0), {{0, 0}, {0, 0.0004}});
                   }});
    // A large star and a copy shrunk to within the distance of it, where no edges cross: the first pairs come
    // from the ordered sweeps, and the grid is built at the first nudge.
    all.push_back({"largeNestedNearStars", [] {
                       const Ring star = starRing(kLargeVertices * 4 / 10, 1000.0);
                       Ring shrunk = star;
                       for (Point2D& p : shrunk) p = p * (1.0 - 1e-6);
                       return std::vector<Ring>{star, shrunk};
                   }});
    all.push_back({"sameRingTwice", [] { return std::vector<Ring>{starRing(400, 10.0), starRing(400, 10.0)}; }});
    all.push_back({"hugeCoordinates", [] {
                       Ring r = starRing(300, 1e200);
                       r.push_back({1e300, -1e300});
                       return std::vector<Ring>{r};
                   }});
    return all;
}

PolyShape2 shapeOf(const std::vector<Ring>& rings) {
    PolyShape2 shape;
    for (const Ring& r : rings) addRing(shape, r);
    return shape;
}

// Bit for bit: the nudges draw from one generator, so a single pair walked out of turn shows everywhere after.
void expectSameShape(const PolyShape2& compact, const PolyShape2& direct, const std::string& what) {
    ASSERT_EQ(compact.points.count(), direct.points.count()) << what;
    ASSERT_EQ(compact.prec.count(), direct.prec.count()) << what;
    int differing = 0;
    for (int i = 0; i < direct.points.count(); ++i)
        differing += std::memcmp(&compact.points[i], &direct.points[i], sizeof(Point2D)) != 0;
    for (int i = 0; i < direct.prec.count(); ++i)
        differing += compact.prec[i].vertexID != direct.prec[i].vertexID || compact.prec[i].next != direct.prec[i].next;
    EXPECT_EQ(differing, 0) << what;
}

void expectSameWalks(const std::vector<Ring>& rings, const std::string& what) {
    PolyShape2 perturbed = shapeOf(rings), resolved = shapeOf(rings);
    perturbed.perturbVertices(0.001, PairWalk::Direct);
    const int status = resolved.resolveOverlaps(PairWalk::Direct);
    for (PairWalk walk : {PairWalk::Compact, PairWalk::Near}) {
        const std::string name = what + (walk == PairWalk::Near ? " near" : " compact");
        PolyShape2 walked = shapeOf(rings);
        walked.perturbVertices(0.001, walk);
        expectSameShape(walked, perturbed, name + " perturbed");
        walked = shapeOf(rings);
        EXPECT_EQ(walked.resolveOverlaps(walk), status) << name;
        expectSameShape(walked, resolved, name + " resolved");
    }
}

// One test per shape, so the large shapes' quadratic direct walks run side by side.
class OverlapPairWalkShapes : public ::testing::TestWithParam<WalkCase> {};

TEST_P(OverlapPairWalkShapes, NearCompactAndDirectAgree) {
    expectSameWalks(GetParam().rings(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shape, OverlapPairWalkShapes, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(OverlapPairWalk, GlyphsOverTheirShiftedCopiesAgree) {
    static const std::vector<glyphrings::Glyph> glyphs = glyphrings::loadDejaVuGlyphs();
    ASSERT_FALSE(glyphs.empty());
    for (size_t g = 0; g < glyphs.size(); ++g) {
        std::vector<Ring> rings;
        for (const Ring& r : glyphs[g])
            for (const Ring& copy : shiftedCopies(r, {{0, 0}, {0.0006, 0.0002}, {37.5, 21.25}})) rings.push_back(copy);
        expectSameWalks(rings, "glyph " + std::to_string(g));
    }
}

// The test is only as strong as the nudges it sees: the near copies must move vertices, more than once.
TEST(OverlapPairWalk, NearCopiesAreNudged) {
    const std::vector<Ring> rings = shiftedCopies(starRing(600, 1000.0), {{0, 0}, {0, 0.0004}});
    PolyShape2 shape = shapeOf(rings);
    const PolyShape2 before = shape;
    shape.perturbVertices(0.001, PairWalk::Compact);
    int moved = 0;
    for (int i = 0; i < shape.points.count(); ++i)
        moved += shape.points[i].x != before.points[i].x || shape.points[i].y != before.points[i].y;
    EXPECT_GT(moved, 100);
}

} // namespace
