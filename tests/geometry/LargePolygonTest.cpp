// Polygons far larger than a glyph: logos with thousands of vertices, combs and perforated plates. The
// decomposition must still cover every shape exactly once, and loops longer than any fixed walk limit must
// stay whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Fnv1aHash.h"
#include "PolyShapeTestSupport.h"
#include "platform/sys/Sanitizers.h"

namespace {

using namespace polytest;

// A star of `tips` points between the radii 1 and 0.5, counter-clockwise.
Ring star(int tips) {
    Ring r;
    for (int k = 0; k < 2 * tips; ++k) {
        const double angle = M_PI * k / tips, radius = k % 2 == 0 ? 1.0 : 0.5;
        r.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return r;
}

// A comb of `teeth` teeth 1 wide and 6 high on a base 2 high, counter-clockwise: 4 x teeth + 2 vertices.
Ring comb(int teeth) {
    Ring r = {{0, 0}, {2.0 * teeth, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        r.push_back({2.0 * t + 2, 8});
        r.push_back({2.0 * t + 1, 8});
        r.push_back({2.0 * t + 1, 2});
        r.push_back({2.0 * t, 2});
    }
    return r;
}

bool insideRing(const Ring& r, const Point2D& p) {
    bool inside = false;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        if ((r[i].y > p.y) != (r[j].y > p.y) && p.x < r[j].x + (p.y - r[j].y) / (r[i].y - r[j].y) * (r[i].x - r[j].x))
            inside = !inside;
    return inside;
}

bool strictlyInsideConvex(const Ring& piece, const Point2D& p) {
    for (size_t i = 0; i < piece.size(); ++i)
        if ((piece[(i + 1) % piece.size()] - piece[i]).cross(p - piece[i]) <= 0.0) return false;
    return true;
}

struct Decomposition {
    std::vector<Ring> pieces;
    int leftOverChains = 0;
    int lastStatus = 1;
};

Decomposition decompose(PolyShape2& shape) {
    Decomposition d;
    shape.buildVertexGrid();
    DynArray<int32_t> out;
    while ((d.lastStatus = shape.extractConvexPiece(out, 4096)) == 1) {
        Ring r;
        for (int32_t v : out) r.push_back(shape.points[v]);
        d.pieces.push_back(r);
    }
    while (shape.extractNextChain(out, 4096) == 1) ++d.leftOverChains;
    return d;
}

// A loop around the origin whose radius jumps at random between 0.5 and 1 from vertex to vertex, as a finely
// flattened rough edge: about every other vertex is reflex, at no regular spacing.
Ring roughRing(int vertices) {
    Ring r;
    uint32_t state = 12345;
    for (int k = 0; k < vertices; ++k) {
        state = state * 1664525u + 1013904223u;
        const double angle = 2.0 * M_PI * k / vertices, radius = 1.0 - 0.5 * (state >> 8) / double(1 << 24);
        r.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return r;
}

// FNV-1a over the vertex numbers of every piece, the status that ended them and the chains handed out after.
struct PiecesPrint : Fnv1aHash {
    int pieces = 0;
};

PiecesPrint printPieces(const Ring& outline) {
    PolyShape2 shape;
    addRing(shape, outline);
    shape.buildVertexGrid();
    PiecesPrint print;
    DynArray<int32_t> out;
    int status;
    while ((status = shape.extractConvexPiece(out, 4096)) == 1) {
        ++print.pieces;
        for (int32_t v : out) print.add(static_cast<uint64_t>(v));
        print.add(~0ull);
    }
    print.add(static_cast<uint64_t>(status));
    while (shape.extractNextChain(out, 4096) == 1) {
        for (int32_t v : out) print.add(static_cast<uint64_t>(v));
        print.add(~1ull);
    }
    return print;
}

// Every piece convex and counter-clockwise, the areas summing to the region's, and every point of a lattice
// (offset so that no point falls on an edge) covered by exactly as many pieces as the region covers it.
void expectExactCover(const Decomposition& d, double area, const Bounds2& box,
                      const std::function<bool(const Point2D&)>& inside) {
    EXPECT_EQ(d.lastStatus, 0);
    EXPECT_EQ(d.leftOverChains, 0);
    double sum = 0.0;
    int concave = 0;
    for (const Ring& piece : d.pieces) {
        sum += signedArea(piece);
        for (size_t i = 0; i < piece.size(); ++i) {
            const Point2D u = piece[(i + 1) % piece.size()] - piece[i], w = piece[(i + 2) % piece.size()] - piece[i];
            if (u.cross(w) < -1e-12 * std::sqrt(u.lengthSquared() * w.lengthSquared())) ++concave;
        }
    }
    EXPECT_EQ(concave, 0);
    EXPECT_NEAR(sum, area, 1e-9 * std::fabs(area));
    constexpr int kSide = 160;
    const double dx = (box.xmax - box.xmin) / kSide, dy = (box.ymax - box.ymin) / kSide;
    auto sampleAt = [&](int i, int j) {
        return Point2D(box.xmin + (i + 0.3819660113) * dx, box.ymin + (j + 0.7071067812) * dy);
    };
    std::vector<int> cover(kSide * kSide, 0);
    for (const Ring& piece : d.pieces) {
        Bounds2 b;
        for (const Point2D& p : piece) b.extendByPoint(p);
        const int i0 = std::max(0, static_cast<int>((b.xmin - box.xmin) / dx) - 1);
        const int i1 = std::min(kSide - 1, static_cast<int>((b.xmax - box.xmin) / dx) + 1);
        const int j0 = std::max(0, static_cast<int>((b.ymin - box.ymin) / dy) - 1);
        const int j1 = std::min(kSide - 1, static_cast<int>((b.ymax - box.ymin) / dy) + 1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                if (strictlyInsideConvex(piece, sampleAt(i, j))) ++cover[j * kSide + i];
    }
    int wrong = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            if (cover[j * kSide + i] != (inside(sampleAt(i, j)) ? 1 : 0)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

Bounds2 boundsOf(const Ring& r) {
    Bounds2 b;
    for (const Point2D& p : r) b.extendByPoint(p);
    return b;
}

TEST(LargePolygon, StarOfTwelveThousandVerticesIsCoveredOnce) {
    const Ring outline = star(6000);
    PolyShape2 shape;
    addRing(shape, outline);
    expectExactCover(decompose(shape), signedArea(outline), boundsOf(outline),
                     [&](const Point2D& p) { return insideRing(outline, p); });
}

TEST(LargePolygon, CombOfEightThousandVerticesIsCoveredOnce) {
    const Ring outline = comb(2000);
    ASSERT_EQ(outline.size(), 8002u);
    PolyShape2 shape;
    addRing(shape, outline);
    expectExactCover(decompose(shape), signedArea(outline), boundsOf(outline),
                     [&](const Point2D& p) { return insideRing(outline, p); });
}

TEST(LargePolygon, PlateWithThirtyEightSquaredHolesIsCoveredOnce) {
    constexpr int kHoles = 38;
    const Ring outline = square(0, 0, kHoles, kHoles);
    PolyShape2 shape;
    addRing(shape, outline);
    for (int j = 0; j < kHoles; ++j)
        for (int i = 0; i < kHoles; ++i) addRing(shape, reversed(square(i + 0.25, j + 0.25, i + 0.75, j + 0.75)));
    auto inside = [](const Point2D& p) {
        const double fx = p.x - std::floor(p.x), fy = p.y - std::floor(p.y);
        return !(fx > 0.25 && fx < 0.75 && fy > 0.25 && fy < 0.75);
    };
    expectExactCover(decompose(shape), kHoles * kHoles * 0.75, boundsOf(outline), inside);
}

TEST(LargePolygon, SmallOutlinesWithShortEdgesAreCoveredOnce) {
    // A star a thousandth of a unit across: every edge shorter than the length below which a plain line has no
    // direction of its own.
    Ring outline = star(40);
    for (Point2D& p : outline) p = p * 0.001;
    PolyShape2 shape;
    addRing(shape, outline);
    expectExactCover(decompose(shape), signedArea(outline), boundsOf(outline),
                     [&](const Point2D& p) { return insideRing(outline, p); });
}

// A ring of n vertices around a hole and an island: loops far longer than ten thousand edges.
Ring circle(int n, double radius, bool counterClockwise) {
    Ring r;
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * M_PI * k / n;
        r.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return counterClockwise ? r : reversed(r);
}

TEST(LargePolygon, LongLoopsAreFoundWholeAndNestedRightly) {
    PolyShape2 shape;
    addRing(shape, circle(25000, 3.0, false)); // the outer loop, turned the wrong way
    addRing(shape, circle(15000, 2.0, false)); // its hole
    addRing(shape, circle(12000, 1.0, false)); // an island in the hole
    DynArray<int32_t> starts, depths;
    ASSERT_EQ(shape.findLoops(starts, depths, true), 0);
    ASSERT_EQ(starts.count(), 3);
    EXPECT_EQ(depths[0], 0);
    EXPECT_EQ(depths[1], 1);
    EXPECT_EQ(depths[2], 2);
    EXPECT_EQ(shape.isClockwise(starts[0]), 0);
    EXPECT_EQ(shape.isClockwise(starts[1]), 1);
    EXPECT_EQ(shape.isClockwise(starts[2]), 0);
    // The island's start lies inside the outer loop although its walk is longer than ten thousand edges.
    EXPECT_EQ(shape.loopContainsPoint(starts[0], shape.prec[starts[2]].vertexID), 1);
    EXPECT_EQ(shape.loopContainsPoint(starts[1], shape.prec[starts[2]].vertexID), 1);
    EXPECT_NEAR(totalArea(shape), M_PI * (9.0 - 4.0 + 1.0), 1e-3);
}

// The exact pieces of shapes large enough for the decomposition to search its tree of boxes, pinned by
// fingerprints recorded from the decomposition as it stood. The star of 300,000 vertices walks the same nearly
// straight chains again in every call until one piece's work bound ends the pieces after 480 of them, so its
// pieces also pin where that bound stops; work saved on the tree's search or on walks taken again must leave
// every piece and that place as they were.
TEST(LargePolygon, PiecesOfLargeShapesStayTheSame) {
    struct Case {
        const char* name;
        Ring outline;
        int pieces;
        uint64_t hash;
    };
    std::vector<Case> cases = {{"star 100k", star(50000), 96713, 0xbd826c655df01daaull},
                               {"comb 30k", comb(7500), 20551, 0xa4296aa9f09db04eull},
                               {"rough ring 30k", roughRing(30000), 22110, 0xaee72467a1fde229ull}};
#if !defined(KINEMORA_ADDRESS_SANITIZER)
    cases.push_back({"star 300k", star(150000), 480, 0x1ff84a0a4b6ecd56ull});
#endif
    for (const Case& c : cases) {
        const PiecesPrint print = printPieces(c.outline);
        EXPECT_EQ(print.pieces, c.pieces) << c.name;
        EXPECT_EQ(print.hash, c.hash) << c.name << " " << std::hex << print.hash;
    }
}

} // namespace
