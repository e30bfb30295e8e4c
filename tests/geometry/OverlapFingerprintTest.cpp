// The exact outcome of the overlap resolution where outlines do cross: every glyph of DejaVu Sans laid over a
// copy of itself moved and over a bar across it, resolved, and the edges and points that remain pinned by a
// fingerprint, so that the resolution can be made faster without changing its result.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GlyphRings.h"
#include "Fnv1aHash.h"

namespace {

using glyphrings::Glyph;
using glyphrings::Ring;

using Fingerprint = Fnv1aHash;

TEST(OverlapFingerprint, CrossingGlyphsResolveTheSame) {
    static const std::vector<Glyph> glyphs = glyphrings::loadDejaVuGlyphs();
    ASSERT_EQ(glyphs.size(), 94u);
    Fingerprint print;
    int64_t edges = 0;
    for (const Glyph& g : glyphs) {
        Glyph overlaid = g;
        for (const Ring& r : g) {
            Ring moved = r;
            for (Point2D& p : moved) p += Point2D(97.25, 61.5);
            overlaid.push_back(moved);
        }
        overlaid.push_back({{-50, 400}, {1500, 400}, {1500, 520}, {-50, 520}});
        PolyShape2 shape;
        glyphrings::loadIntoShape(shape, overlaid);
        shape.resolveOverlaps();
        shape.orientLoopsByNesting();
        edges += shape.prec.count();
        for (const IndexPair& e : shape.prec) {
            print.add(static_cast<uint64_t>(e.vertexID));
            print.add(static_cast<uint64_t>(e.next));
        }
        for (const Point2D& p : shape.points) {
            print.add(p.x);
            print.add(p.y);
        }
    }
    EXPECT_EQ(edges, 13804);
    EXPECT_EQ(print.hash, 0x9d683e6fae699347ull) << std::hex << print.hash;
}

} // namespace
