// Overlap resolution of shapes whose loops lie apart, or nearly so, against the same shapes resolved beside a
// loop far away with more edges than the short way takes, which sends the whole shape through the perturbation
// and classification. The far loop shares no position with the shape along either axis, so the shape's own edges
// and points must come out first and the very same either way: any shape whose edges the short way keeps while
// the whole way would move, cut or drop one shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GlyphRings.h"
#include "PolyShapeTestSupport.h"

namespace {

using polytest::addRing;
using polytest::reversed;
using polytest::Ring;
using polytest::square;

struct Case {
    std::string name;
    std::vector<Ring> rings;
};

Ring thinSpike() {
    // A rectangle with a long spike out of its left side, whose two sides lie closer than the winding sweep tells
    // apart where it tests them, while every other edge keeps its distance.
    return {{10, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 5.0015}, {0.5, 5.00075}, {10, 5}};
}

std::vector<Case> cases() {
    return {
        {"square", {square(0, 0, 10, 10)}},
        {"hole turned clockwise", {square(0, 0, 10, 10), reversed(square(2, 2, 8, 8))}},
        {"island turned like its surround", {square(0, 0, 10, 10), square(2, 2, 8, 8)}},
        {"island in a hole", {square(0, 0, 10, 10), reversed(square(2, 2, 8, 8)), square(4, 4, 6, 6)}},
        {"lone clockwise loop", {reversed(square(0, 0, 10, 10))}},
        {"squares a hair apart", {square(0, 0, 10, 10), square(10.0005, 0, 20, 10)}},
        {"corner near a side", {square(0, 0, 10, 10), {{10.0004, 5}, {20, 0}, {20, 10}}}},
        {"hole a hair inside", {square(0, 0, 10, 10), reversed(square(0.0006, 2, 8, 8))}},
        {"thin spike", {thinSpike()}},
        {"collinear corners", {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10.0002}, {0, 10}}}},
        {"sliver triangle", {{{0, 0}, {50, 0.0008}, {100, 0}}, square(0, 5, 10, 10)}},
        {"nearly vertical sides", {{{0, 0}, {1e-9, 40}, {-1e-9, 80}, {-10, 80}, {-10, 0}}}},
    };
}

struct Resolved {
    std::vector<IndexPair> edges;
    std::vector<Point2D> points;
};

constexpr int kFarLoopEdges = 1100;

Ring farLoop() {
    // Its corners lie well off the lines of their neighbours, so the clean-up keeps every one.
    Ring ring;
    for (int i = 0; i < kFarLoopEdges; ++i) {
        const double angle = 2.0 * M_PI * i / kFarLoopEdges;
        ring.push_back(Point2D(20000.0 + 1000.0 * std::cos(angle), 20000.0 + 1000.0 * std::sin(angle)));
    }
    return ring;
}

// The outlines of glyphs are welded and turned by their nesting first, as the text is.
enum class Preparation { AsGiven, WeldedAndOriented };

Resolved resolve(const std::vector<Ring>& rings, Preparation preparation, bool besideFarLoop) {
    PolyShape2 shape;
    for (const Ring& r : rings) addRing(shape, r);
    if (preparation == Preparation::WeldedAndOriented) {
        shape.weldVertices(0.001, 0);
        shape.orientLoopsByNesting();
    }
    if (besideFarLoop) addRing(shape, farLoop());
    shape.resolveOverlaps();
    return Resolved{std::vector<IndexPair>(shape.prec.begin(), shape.prec.end()),
                    std::vector<Point2D>(shape.points.begin(), shape.points.end())};
}

void expectSameResolution(const std::string& name, const std::vector<Ring>& rings,
                          Preparation preparation = Preparation::AsGiven) {
    const Resolved alone = resolve(rings, preparation, false), beside = resolve(rings, preparation, true);
    ASSERT_GE(beside.edges.size(), alone.edges.size()) << name;
    ASSERT_GE(beside.points.size(), alone.points.size()) << name;
    for (size_t i = 0; i < alone.edges.size(); ++i) {
        EXPECT_EQ(alone.edges[i].vertexID, beside.edges[i].vertexID) << name << " edge " << i;
        EXPECT_EQ(alone.edges[i].next, beside.edges[i].next) << name << " edge " << i;
    }
    for (size_t i = 0; i < alone.points.size(); ++i) {
        EXPECT_EQ(alone.points[i].x, beside.points[i].x) << name << " point " << i;
        EXPECT_EQ(alone.points[i].y, beside.points[i].y) << name << " point " << i;
    }
    // The far loop comes out whole, after the shape.
    EXPECT_EQ(beside.edges.size() - alone.edges.size(), static_cast<size_t>(kFarLoopEdges)) << name;
}

TEST(SeparateLoopsResolution, ShapesNearTheEdgeOfKeepingResolveAsTheWholeWay) {
    for (const Case& c : cases()) expectSameResolution(c.name, c.rings);
}

TEST(SeparateLoopsResolution, GlyphsAloneAndBesideAMovedCopyResolveAsTheWholeWay) {
    for (const glyphrings::Glyph& g : glyphrings::loadDejaVuGlyphs()) {
        std::vector<Ring> rings(g.begin(), g.end()), overlaid = rings;
        for (const Ring& r : g) {
            Ring moved = r;
            for (Point2D& p : moved) p += Point2D(0.0007, 0.0003);
            overlaid.push_back(moved);
        }
        expectSameResolution("glyph", rings, Preparation::WeldedAndOriented);
        expectSameResolution("glyph over a copy a hair away", overlaid, Preparation::WeldedAndOriented);
    }
}

} // namespace
