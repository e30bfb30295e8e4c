// The polygon pipeline against GEOS: glyph outlines decomposed by FreeType and random polygon soups, with
// reference areas computed by tools/make_polygon_reference.py.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PolyShapeTestSupport.h"

namespace {

using namespace polytest;

struct Glyph {
    std::vector<Ring> loops;
    double area = 0, unionArea = 0;
    std::map<std::pair<int, int>, double> cells;
};

struct Soup {
    std::vector<Ring> loops;
    double unionArea = 0;
};

struct Reference {
    double xStep, yStep, xOrigin, yOrigin, dx, dy;
    std::map<int, Glyph> glyphs;
    std::vector<Soup> soups;
};

Ring readRing(std::istream& in) {
    std::string word;
    int n;
    in >> word >> n;
    Ring ring(n);
    for (auto& p : ring) in >> p.x >> p.y;
    return ring;
}

const Reference& reference() {
    static Reference ref = [] {
        Reference r;
        std::ifstream glyphs(std::string(KINEMORA_TEST_DATA) + "/geometry/dejavu_glyphs.txt");
        std::string word;
        int code, count;
        while (glyphs >> word >> code >> count)
            for (int i = 0; i < count; ++i) r.glyphs[code].loops.push_back(readRing(glyphs));
        std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/geometry/polygon_reference.txt");
        in >> word >> r.xStep >> r.yStep >> r.xOrigin >> r.yOrigin >> word >> r.dx >> r.dy;
        while (in >> word) {
            if (word == "glyph") {
                Glyph& g = r.glyphs[(in >> code, code)];
                int cells;
                in >> word >> g.area >> word >> g.unionArea >> word >> cells;
                for (int k = 0; k < cells; ++k) {
                    int i, j;
                    double a;
                    in >> i >> j >> a;
                    g.cells[{i, j}] = a;
                }
            } else {
                Soup s;
                int loops;
                in >> code >> word >> loops >> word >> s.unionArea;
                for (int k = 0; k < loops; ++k) s.loops.push_back(readRing(in));
                r.soups.push_back(s);
            }
        }
        return r;
    }();
    return ref;
}

// As the face builders prepare a glyph: welded, oriented by nesting, overlaps resolved, oriented again.
void prepare(PolyShape2& shape, const std::vector<Ring>& loops, bool resolve) {
    for (const Ring& r : loops) addRing(shape, r);
    shape.weldVertices(0.001, 0);
    shape.orientLoopsByNesting();
    if (resolve) {
        shape.resolveOverlaps();
        shape.orientLoopsByNesting();
    }
}

bool evenOddInside(const Ring& r, const Point2D& p) {
    bool inside = false;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        if ((r[i].y > p.y) != (r[j].y > p.y) && p.x < (r[j].x - r[i].x) * (p.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
            inside = !inside;
    return inside;
}

bool evenOddInside(const std::vector<Ring>& loops, const Point2D& p) {
    bool inside = false;
    for (const Ring& r : loops) inside ^= evenOddInside(r, p);
    return inside;
}

// Takes the shape apart and checks that the pieces are convex, that they cover the region exactly once
// (sampled on a lattice) and that their areas add up to the region's.
void checkConvexDecomposition(PolyShape2& shape, const std::vector<Ring>& region, double area, int id) {
    std::vector<Ring> pieces;
    shape.buildVertexGrid();
    DynArray<int32_t> out;
    while (shape.extractConvexPiece(out, 4096) == 1) {
        Ring r;
        for (int32_t v : out) r.push_back(shape.points[v]);
        pieces.push_back(r);
    }
    int leftover = 0;
    while (shape.extractNextChain(out, 4096) == 1) leftover += out.count();
    EXPECT_EQ(leftover, 0) << id;

    double sum = 0;
    for (const Ring& r : pieces) {
        sum += signedArea(r);
        for (size_t i = 0; i < r.size(); ++i) {
            const Point2D &a = r[i], &b = r[(i + 1) % r.size()], &c = r[(i + 2) % r.size()];
            ASSERT_GE((b - a).cross(c - b), -1e-6) << "reflex corner in a piece of " << id;
        }
    }
    EXPECT_NEAR(sum, area, 1e-6 * std::max(1.0, area)) << id;

    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (const Ring& r : region)
        for (const Point2D& p : r)
            xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y),
            ymax = std::max(ymax, p.y);
    int wrong = 0;
    const int steps = 40;
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
            const Point2D p(xmin + (xmax - xmin) * (i + 0.5137) / steps, ymin + (ymax - ymin) * (j + 0.4719) / steps);
            int covering = 0;
            for (const Ring& r : pieces) covering += evenOddInside(r, p) ? 1 : 0;
            if (covering != (evenOddInside(region, p) ? 1 : 0)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << id;
}

TEST(PolygonReference, GlyphAreasAndConvexPieces) {
    const Reference& ref = reference();
    ASSERT_EQ(ref.glyphs.size(), 94u);
    for (const auto& [code, glyph] : ref.glyphs) {
        PolyShape2 shape;
        prepare(shape, glyph.loops, true);
        EXPECT_NEAR(totalArea(shape), glyph.area, 1e-4 * glyph.area) << code;
        checkConvexDecomposition(shape, glyph.loops, totalArea(shape), code);
    }
}

TEST(PolygonReference, GlyphOverlappingItsShiftedCopyResolvesToTheUnion) {
    const Reference& ref = reference();
    for (const auto& [code, glyph] : ref.glyphs) {
        std::vector<Ring> shifted;
        for (Ring r : glyph.loops) {
            for (Point2D& p : r) p += Point2D(ref.dx, ref.dy);
            shifted.push_back(r);
        }
        PolyShape2 first, second;
        prepare(first, glyph.loops, false);
        prepare(second, shifted, false);
        PolyShape2 both;
        for (const Ring& r : loopsOf(first)) addRing(both, r);
        for (const Ring& r : loopsOf(second)) addRing(both, r);
        ASSERT_EQ(both.resolveOverlaps(), 0);
        EXPECT_NEAR(totalArea(both), glyph.unionArea, 1e-4 * glyph.unionArea) << code;
        both.orientLoopsByNesting();
        EXPECT_NEAR(totalArea(both), glyph.unionArea, 1e-4 * glyph.unionArea) << code;
    }
}

TEST(PolygonReference, GridCellsOfGlyphsMatchTheIntersections) {
    const Reference& ref = reference();
    for (const auto& [code, glyph] : ref.glyphs) {
        PolyShape2 shape;
        prepare(shape, glyph.loops, false);
        ASSERT_EQ(shape.sliceByGrid(ref.xStep, ref.yStep, ref.xOrigin, ref.yOrigin, false), 0) << code;
        std::map<std::pair<int, int>, double> cells;
        for (const Ring& r : loopsOf(shape)) {
            double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
            for (const Point2D& p : r)
                xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y),
                ymax = std::max(ymax, p.y);
            const int i = static_cast<int>(std::floor(((xmin + xmax) / 2 - ref.xOrigin) / ref.xStep));
            const int j = static_cast<int>(std::floor(((ymin + ymax) / 2 - ref.yOrigin) / ref.yStep));
            // Crossings within a thousandth of an edge from its end snap onto the end vertex, so a piece may
            // reach a little past its cell.
            ASSERT_LE(xmax - xmin, ref.xStep + 0.05) << code;
            ASSERT_LE(ymax - ymin, ref.yStep + 0.05) << code;
            cells[{i, j}] += signedArea(r);
        }
        // The snapping moves slivers of area between neighbouring cells, never in or out of the glyph.
        EXPECT_NEAR(totalArea(shape), glyph.area, 1e-6 * glyph.area) << code;
        for (const auto& [cell, area] : glyph.cells)
            EXPECT_NEAR(cells[cell], area, 0.05) << code << " cell " << cell.first << "," << cell.second;
        for (const auto& [cell, area] : cells)
            if (!glyph.cells.count(cell)) {
                EXPECT_NEAR(area, 0.0, 0.05) << code;
            }
    }
}

TEST(PolygonReference, RandomSoupsResolveToTheUnion) {
    const Reference& ref = reference();
    ASSERT_EQ(ref.soups.size(), 60u);
    for (size_t s = 0; s < ref.soups.size(); ++s) {
        const Soup& soup = ref.soups[s];
        PolyShape2 shape;
        // Each polygon counter-clockwise, so that the union is the region of winding number one or more.
        for (const Ring& r : soup.loops) addRing(shape, signedArea(r) < 0 ? reversed(r) : r);
        ASSERT_EQ(shape.resolveOverlaps(), 0);
        shape.orientLoopsByNesting();
        const double area = totalArea(shape);
        EXPECT_NEAR(area, soup.unionArea, 1e-4 * soup.unionArea) << "soup " << s;
        // The resolved boundary is the region the decomposition must cover.
        std::vector<Ring> region = loopsOf(shape);
        checkConvexDecomposition(shape, region, area, static_cast<int>(s));
    }
}

} // namespace
