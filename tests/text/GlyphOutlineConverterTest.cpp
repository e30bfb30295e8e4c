// Glyph records of each font kind turned into outlines of the curve model.
#include "geometry/InputProfile2.h"
#include "text/Font.h"
#include "text/GlyphOutlineConverter.h"

#include <gtest/gtest.h>

using namespace orvalis;

namespace {

// Feeds contours to the glyph converter and checks the curves that come out. The first tests hand
// it small contours with known answers and flatten the result into pieces of a type and plain
// points, which can be compared as a whole. The later ones run complete installed fonts of the
// three kinds through Font, which uses the same outlines in practice, and check rules that must
// hold for any glyph. The kind passed in matters throughout, since it decides whether a run of
// control points is read as quadratic or cubic.
struct PieceView {
    int type;
    std::vector<std::pair<double, double>> points;
    bool operator==(const PieceView&) const = default;
};

// The shape index is not checked here, so the contour must have produced a shape.
std::vector<PieceView> piecesOf(const InputProfile2& outline, int shape = 0) {
    std::vector<PieceView> pieces;
    for (const Curve2& curve : outline.shapes[shape].curves) {
        PieceView view{curve.type, {}};
        for (const CurvePoint& p : curve.points) view.points.emplace_back(p.x, p.y);
        pieces.push_back(view);
    }
    return pieces;
}

// Wraps one contour in an otherwise default record. At the default scale of 1 the results stay in
// the coordinates of the input.
InputProfile2 convert(const GlyphContour& contour, int32_t kind, float scale = 1.0f) {
    GlyphRecord record;
    record.contours.push_back(contour);
    InputProfile2 outline;
    convertGlyphOutline(record, kind, scale, outline);
    return outline;
}

struct FontCase {
    int32_t kind;
    const char* path;
};

constexpr int L = Curve2::Linear;
constexpr int B = Curve2::Bezier;

} // namespace

TEST(GlyphOutlineConverter, SquareIsOneClosedLinearPiece) {
    InputProfile2 outline =
        convert({{0, 0, true}, {10, 0, true}, {10, 10, true}, {0, 10, true}, {0, 0, true}}, TrueType);
    ASSERT_EQ(outline.shapeCount(), 1);
    EXPECT_TRUE(outline.shapes[0].isClosed());
    // Straight steps are gathered into one piece with five points, not split into four lines. The
    // repeated start is what closes it.
    ASSERT_EQ(outline.shapes[0].curves.count(), 1);
    EXPECT_TRUE(outline.shapes[0].curves[0].hasFlag(Curve2::closedCurve));
    EXPECT_EQ(piecesOf(outline), (std::vector<PieceView>{{L, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}}));
}

TEST(GlyphOutlineConverter, QuadraticPieceBecomesCubicWithHandlesAtTwoThirds) {
    InputProfile2 outline = convert({{0, 0, true}, {50, 100, false}, {100, 0, true}, {0, 0, true}}, TrueType);
    std::vector<PieceView> pieces = piecesOf(outline);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].type, B);
    ASSERT_EQ(pieces[0].points.size(), 4u);
    // A quadratic control is raised to two cubic handles, each two thirds of the way from an end
    // to the control: 2/3 of 50 is 33.3 and 2/3 of 100 is 66.7. From the other end, 100 + 2/3 *
    // (50 - 100) gives 66.7.
    EXPECT_NEAR(pieces[0].points[1].first, 100.0 / 3, 1e-9);
    EXPECT_NEAR(pieces[0].points[1].second, 200.0 / 3, 1e-9);
    EXPECT_NEAR(pieces[0].points[2].first, 200.0 / 3, 1e-9);
    EXPECT_EQ(pieces[1], (PieceView{L, {{100, 0}, {0, 0}}}));
    // Pieces that meet inside a contour are marked on both sides of the joint, the tail of the
    // first and the head of the second.
    EXPECT_TRUE(outline.shapes[0].curves[0].hasFlag(Curve2::attachedTail));
    EXPECT_TRUE(outline.shapes[0].curves[1].hasFlag(Curve2::attachedHead));
}

TEST(GlyphOutlineConverter, TwoControlsSplitAtTheirMidpointForTrueType) {
    GlyphContour run = {{0, 0, true}, {0, 100, false}, {100, 100, false}, {100, 0, true}, {0, 0, true}};
    std::vector<PieceView> pieces = piecesOf(convert(run, TrueType));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].points.front(), (std::pair<double, double>{0, 0}));
    // Two controls in a row imply a point on the curve halfway between them: (0, 100) and (100,
    // 100) give (50, 100), where the first curve ends and the second begins.
    EXPECT_EQ(pieces[0].points.back(), (std::pair<double, double>{50, 100}));
    EXPECT_EQ(pieces[1].points.front(), (std::pair<double, double>{50, 100}));
    EXPECT_EQ(pieces[1].points.back(), (std::pair<double, double>{100, 0}));
}

TEST(GlyphOutlineConverter, CubicRunStaysOnePieceForOpenType) {
    GlyphContour run = {{0, 0, true}, {0, 100, false}, {100, 100, false}, {100, 0, true}, {0, 0, true}};
    // The same points as in the test above, but read as cubic: the two controls are used as
    // handles unchanged, and no midpoint is put in.
    std::vector<PieceView> pieces = piecesOf(convert(run, OpenType));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], (PieceView{B, {{0, 0}, {0, 100}, {100, 100}, {100, 0}}}));
    EXPECT_EQ(pieces[1], (PieceView{L, {{100, 0}, {0, 0}}}));
}

TEST(GlyphOutlineConverter, ContourStartingOffCurve) {
    // Control, on, on, on, then the copy of the first control.
    GlyphContour contour = {{50, 100, false}, {100, 0, true}, {50, -50, true}, {0, 0, true}, {50, 100, false}};
    std::vector<PieceView> pieces = piecesOf(convert(contour, TrueType));
    ASSERT_FALSE(pieces.empty());
    // A piece cannot begin at a control, so the outline starts at the first point on the curve,
    // (100, 0).
    EXPECT_EQ(pieces.front().points.front(), (std::pair<double, double>{100, 0}));
    const PieceView& last = pieces.back();
    EXPECT_EQ(last.type, B);
    // The control that was skipped at the start is used at the end: the last curve runs from (0,
    // 0) under the pull of (50, 100) back to where the outline began.
    EXPECT_EQ(last.points.back(), (std::pair<double, double>{100, 0}));
}

TEST(GlyphOutlineConverter, SinglePointRepeats) {
    InputProfile2 outline = convert({{7, 8, true}}, TrueType);
    // A lone point is doubled, so that the piece still has a start and an end.
    EXPECT_EQ(piecesOf(outline), (std::vector<PieceView>{{L, {{7, 8}, {7, 8}}}}));
}

TEST(GlyphOutlineConverter, ScaleToEmUnits) {
    InputProfile2 outline = convert({{1024, -512, true}, {0, 0, true}, {1024, -512, true}}, TrueType, 1.0f / 2048);
    // 1024 / 2048 is 0.5 and -512 / 2048 is -0.25. The factor is a power of two and exact even as
    // a float, so the values can be compared without a tolerance.
    EXPECT_EQ(outline.shapes[0].curves[0].points[0].x, 0.5);
    EXPECT_EQ(outline.shapes[0].curves[0].points[0].y, -0.25);
}

TEST(GlyphOutlineConverter, Type1RunsOfControlsAreCubicPieces) {
    // A Type 1 contour as the path builder makes it: a line and a curve, each three points after the start.
    GlyphContour contour = {{0, 0, true},     {0, 0, false},    {100, 0, false}, {100, 0, true},
                            {100, 50, false}, {50, 100, false}, {0, 0, true}};
    std::vector<PieceView> pieces = piecesOf(convert(contour, Type1));
    ASSERT_EQ(pieces.size(), 2u);
    // The line stays a cubic piece with its handles on its ends; it is not turned into a linear
    // one.
    EXPECT_EQ(pieces[0], (PieceView{B, {{0, 0}, {0, 0}, {100, 0}, {100, 0}}}));
    EXPECT_EQ(pieces[1], (PieceView{B, {{100, 0}, {100, 50}, {50, 100}, {0, 0}}}));
}

TEST(GlyphOutlineConverter, InstalledFontsGiveClosedShapesForEveryContour) {
    const FontCase cases[] = {
        {TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
        {OpenType, "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf"},
        {Type1, "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1"},
    };
    for (const FontCase& c : cases) {
        // Two fonts are needed from the same file: this one keeps the raw records, the next one
        // supplies the finished outlines. They are matched by character code.
        Font records(true, c.kind, "", c.path, nullptr);
        Font font(false, c.kind, "", c.path, nullptr);
        ASSERT_EQ(font.status, 0) << c.path;
        int glyphs = 0;
        for (const GlyphRecord& record : records.glyphRecords) {
            // Keeps to printable ASCII and leaves out glyphs without contours, such as the space,
            // which have no shape to check.
            if (record.code < 32 || record.code > 126 || record.contours.empty()) continue;
            ++glyphs;
            const InputProfile2& outline = font.outlineFor(uint16_t(record.code));
            // Contours and shapes must match one to one: a contour that was dropped or split would
            // show here. The assertion also prints the code at fault.
            ASSERT_EQ(outline.shapeCount(), int(record.contours.size())) << c.path << " " << record.code;
            for (const CompositeCurve2& shape : outline.shapes) {
                EXPECT_TRUE(shape.isClosed()) << c.path << " " << record.code;
                // A piece that is not linear is a single cubic and must have exactly four points,
                // whichever format it came from.
                for (const Curve2& curve : shape.curves)
                    EXPECT_TRUE(curve.type == Curve2::Linear || curve.pointCount() == 4)
                        << c.path << " " << record.code;
            }
        }
        // The range has 95 codes and the space is skipped, so at most 94 can count. The limit
        // shows that nearly all of them were really checked.
        EXPECT_GT(glyphs, 90) << c.path;
    }
}

TEST(GlyphOutlineConverter, OutlinesAreAlreadyInTheFormOfTheHandlePass) {
    // The converter writes quadratic and cubic pieces with their handles raised and classified itself; the
    // handle pass run again must find nothing to change, down to the last bit and point type.
    const FontCase cases[] = {
        {TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {TrueType, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf"},
        {OpenType, "/usr/share/fonts/opentype/urw-base35/URWBookman-LightItalic.otf"},
        {Type1, "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1"},
    };
    for (const FontCase& c : cases) {
        Font font(false, c.kind, "", c.path, nullptr);
        ASSERT_EQ(font.status, 0) << c.path;
        int fixedHandles = 0;
        for (int slot = 0; slot < font.outlines.count(); ++slot) {
            const InputProfile2& converted = font.outlines[slot];
            // The pass changes an outline in place, so it runs on a copy, and the converter's own
            // result stays as it was for the comparison.
            InputProfile2 again = converted;
            again.normalizeHandles();
            ASSERT_EQ(again.shapes.count(), converted.shapes.count()) << c.path << " " << slot;
            for (int s = 0; s < converted.shapes.count(); ++s) {
                const CompositeCurve2& want = again.shapes[s];
                const CompositeCurve2& got = converted.shapes[s];
                ASSERT_EQ(got.closed, want.closed) << c.path << " " << slot;
                // The counts are asserted before the loops below, which index both sides by the
                // same number and would run past the shorter one.
                ASSERT_EQ(got.curves.count(), want.curves.count()) << c.path << " " << slot;
                for (int k = 0; k < got.curves.count(); ++k) {
                    const Curve2& a = got.curves[k];
                    const Curve2& b = want.curves[k];
                    // Flags and type are compared as well as points, since the pass could alter
                    // how a piece is joined without moving anything.
                    ASSERT_EQ(a.flags, b.flags) << c.path << " " << slot << " " << k;
                    ASSERT_EQ(a.type, b.type) << c.path << " " << slot << " " << k;
                    ASSERT_EQ(a.points.count(), b.points.count()) << c.path << " " << slot << " " << k;
                    for (int p = 0; p < a.points.count(); ++p) {
                        // Exact equality is intended. A tolerance would hide a converter that
                        // rounds its handles differently from the pass.
                        EXPECT_EQ(a.points[p].x, b.points[p].x) << c.path << " " << slot << " " << k;
                        EXPECT_EQ(a.points[p].y, b.points[p].y) << c.path << " " << slot << " " << k;
                        EXPECT_EQ(a.points[p].pType, b.points[p].pType) << c.path << " " << slot << " " << k;
                        // Adds 1 for each point classed as a fixed handle. Without this count, two
                        // outlines that both lack the classification would agree and pass.
                        fixedHandles += a.points[p].pType == CurvePoint::HANDLE_FIXED;
                    }
                }
            }
        }
        // Smooth joints are the rule in text faces: the pairs were classified, not left broken.
        EXPECT_GT(fixedHandles, 100) << c.path;
    }
}
