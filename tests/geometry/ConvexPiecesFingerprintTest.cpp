// The exact convex pieces of the DejaVu Sans glyphs 33..126, pinned by a fingerprint. The reference tests
// check that pieces are convex and cover the region; these fingerprints check that they stay the very same
// pieces, vertex for vertex and in the same order, when the decomposition is made faster. The values were
// recorded from the decomposition as it stands; a change in them must be a deliberate change of the pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GlyphRings.h"
#include "Fnv1aHash.h"

namespace {

using glyphrings::Glyph;

struct Fingerprint : Fnv1aHash {
    int pieces = 0;
};

void fingerprintGlyph(const Glyph& glyph, bool resolve, int32_t maxCount, Fingerprint* print) {
    PolyShape2 shape;
    glyphrings::loadIntoShape(shape, glyph);
    if (resolve) {
        shape.resolveOverlaps();
        shape.orientLoopsByNesting();
    }
    shape.buildVertexGrid();
    DynArray<int32_t> out;
    int status;
    while ((status = shape.extractConvexPiece(out, maxCount)) == 1) {
        ++print->pieces;
        for (int32_t v : out) print->add(static_cast<uint64_t>(v));
        print->add(~0ull);
    }
    print->add(static_cast<uint64_t>(status));
    while (shape.extractNextChain(out, maxCount) == 1) {
        for (int32_t v : out) print->add(static_cast<uint64_t>(v));
        print->add(~1ull);
    }
}

struct Case {
    bool resolve;
    int32_t maxCount;
    int pieces;
    uint64_t hash;
};

class ConvexPiecesFingerprint : public ::testing::TestWithParam<Case> {};

TEST_P(ConvexPiecesFingerprint, PiecesOfTheGlyphsStayTheSame) {
    static const std::vector<Glyph> glyphs = glyphrings::loadDejaVuGlyphs();
    ASSERT_EQ(glyphs.size(), 94u);
    const Case& c = GetParam();
    Fingerprint print;
    for (const Glyph& g : glyphs) fingerprintGlyph(g, c.resolve, c.maxCount, &print);
    EXPECT_EQ(print.pieces, c.pieces);
    EXPECT_EQ(print.hash, c.hash) << std::hex << print.hash;
}

// Plain outlines and outlines freed of overlaps, with room for any piece and with pieces cut short at five
// and three vertices.
INSTANTIATE_TEST_SUITE_P(Glyphs, ConvexPiecesFingerprint,
                         ::testing::Values(Case{false, 4096, 4012, 0x7195ab9deb5b0301ull},
                                           Case{false, 5, 4400, 0x2c5e4c8bb23c0929ull},
                                           Case{false, 3, 6605, 0x0b705ecd5ee781cdull},
                                           Case{true, 4096, 3994, 0xb083a99ef69de15dull},
                                           Case{true, 5, 4375, 0x108f9e82b6f654e4ull}));

} // namespace
