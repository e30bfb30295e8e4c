// CFF DICT numbers and the Type 2 charstring interpreter on hand-made data.
#include "foundation/ByteReader.h"
#include "text/CffParser.h"
#include "text/Font.h"
#include "text/FontMatrix.h"
#include "text/TrueTypeFontParser.h"

#include <gtest/gtest.h>

#include <climits>

using namespace orvalis;

namespace {

// The members are built in this order because each takes a reference to the one before: the parser
// holds the owner and the owner the font. A different order would pass on an object that does not
// exist yet.
struct CffFixture {
    Font font;
    TrueTypeFontParser owner{font};
    CffParser cff{owner, 0};
};

// Operators and escape operators of Type 2 charstrings used below.
enum : uint8_t { hstem = 1, vstem = 3, rlineto = 5, escape = 12, endchar = 14, hintmask = 19, rmoveto = 21 };

// A small integer as a one-byte charstring operand.
uint8_t n(int value) {
    // Holds for -107 to 107, which give the bytes 32 to 246. Bytes outside that span are operators
    // or prefixes of longer numbers, so the tests write larger values out by hand: 247, 92 is (247
    // - 247) * 256 + 92 + 108 = 200.
    return uint8_t(value + 139);
}

GlyphRecord run(CffFixture& fixture, const std::vector<uint8_t>& bytes) {
    GlyphRecord record;
    fixture.cff.runCharstring(bytes, record);
    return record;
}

// A charstring that computes one value with the given operator bytes and then moves to (value, 0).
int computed(const std::vector<uint8_t>& arithmetic) {
    // The arithmetic must leave exactly one value on the stack. With the 0 pushed after it,
    // rmoveto gets its two operands; a further value below them would be taken as the glyph's
    // width. The short line after the move draws something, so that a contour is there to read.
    CffFixture fixture;
    std::vector<uint8_t> bytes = arithmetic;
    bytes.insert(bytes.end(), {n(0), rmoveto, n(1), n(0), rlineto, endchar});
    GlyphRecord record = run(fixture, bytes);
    // INT_MIN stands for a glyph without a contour and differs from the results expected below, so
    // a charstring that fails cannot pass for a computed value.
    return record.contours.empty() ? INT_MIN : record.contours[0][0].x;
}

} // namespace

// The five cases cover the number forms. 28 leads a signed 16-bit value, 0xFF38 = -200, and 29 a
// 32-bit one, 0x00010000 = 65536. 30 leads decimal nibbles: e is minus, a the point and f the end,
// so E2 A2 5F reads as -2.25. 247, 0 and 251, 0 are the two-byte values nearest zero, 108 and
// -108.
TEST(CffDict, OperandEncodings) {
    struct Case {
        std::vector<uint8_t> bytes;
        int op;
        std::vector<double> operands;
    } cases[] = {
        {{139, 17}, 17, {0}},
        {{28, 0xFF, 0x38, 17}, 17, {-200}},
        {{30, 0xE2, 0xA2, 0x5F, 17}, 17, {-2.25}},
        {{247, 0, 251, 0, 5}, 5, {108, -108}},
        {{29, 0, 1, 0, 0, 15}, 15, {65536}},
    };
    for (const Case& c : cases) {
        CffFixture fixture;
        ByteReader reader(c.bytes.data(), int32_t(c.bytes.size()));
        // Passed by reference and counted down by the bytes read. It must reach 0 here because the
        // operator is the last byte of each case.
        int32_t remaining = int32_t(c.bytes.size());
        EXPECT_EQ(fixture.cff.readDictOperands(reader, remaining), c.op);
        ASSERT_EQ(fixture.cff.operands().size(), c.operands.size());
        for (size_t i = 0; i < c.operands.size(); ++i) EXPECT_DOUBLE_EQ(fixture.cff.operands()[i].value, c.operands[i]);
        EXPECT_EQ(remaining, 0);
    }
}

// Byte 24 is reserved in a DICT. The first call drops the 1 (byte 140) read before it and returns
// -2; the second goes on from the same reader and count, so operator 17 sees only the 2 (byte
// 141).
TEST(CffDict, ReservedByteDropsOperandsAndReadingGoesOn) {
    const std::vector<uint8_t> bytes = {140, 24, 141, 17};
    CffFixture fixture;
    ByteReader reader(bytes.data(), int32_t(bytes.size()));
    int32_t remaining = 4;
    EXPECT_EQ(fixture.cff.readDictOperands(reader, remaining), -2);
    EXPECT_EQ(fixture.cff.readDictOperands(reader, remaining), 17);
    ASSERT_EQ(fixture.cff.operands().size(), 1u);
    EXPECT_EQ(fixture.cff.operands()[0].value, 2);
}

// The prefix 28 needs two more bytes and the DICT has one, which gives -3. An operator with no
// operands before it gives -1 and uses up the count, so the 0 and operator 17 that follow are not
// delivered.
TEST(CffDict, OperandCutByDictEndAndOperatorWithoutOperands) {
    const std::vector<uint8_t> cut = {28, 0xFF};
    CffFixture fixture;
    ByteReader reader(cut.data(), 2);
    int32_t remaining = 2;
    EXPECT_EQ(fixture.cff.readDictOperands(reader, remaining), -3);

    const std::vector<uint8_t> bare = {17, 139, 17};
    ByteReader bareReader(bare.data(), 3);
    remaining = 3;
    EXPECT_EQ(fixture.cff.readDictOperands(bareReader, remaining), -1);
    EXPECT_EQ(remaining, 0);
}

// The nibbles A0 01 FF spell .001 and end there, and byte 139 is 0, so the six matrix operands are
// .001 0 0 .001 0 0 before the two-byte operator 12 7.
TEST(CffDict, TopDictCharStringsAndFontMatrix) {
    // CharStrings 0, then a FontMatrix of the default values.
    const std::vector<uint8_t> dict = {139, 17, 30, 0xA0, 0x01, 0xFF, 139, 139, 30, 0xA0, 0x01, 0xFF, 139, 139, 12, 7};
    CffFixture fixture;
    ByteReader reader(dict.data(), int32_t(dict.size()));
    CffTopDict top;
    fixture.cff.readTopDict(reader, 0, int64_t(dict.size()), top, true);
    EXPECT_EQ(top.charStrings, 0);
    EXPECT_TRUE(top.hasFontMatrix);
    EXPECT_FLOAT_EQ(top.fontMatrix[0], 0.001f);
    EXPECT_FLOAT_EQ(top.fontMatrix[3], 0.001f);

    // Only the first two bytes are given this time, the CharStrings entry, so the matrix operator
    // is not reached and the flag stays false.
    CffTopDict plain;
    ByteReader again(dict.data(), 2);
    fixture.cff.readTopDict(again, 0, 2, plain, true);
    EXPECT_FALSE(plain.hasFontMatrix);
}

// A charstring calls a subroutine by its number minus the bias, so with bias 107 the operand -107
// means subroutine 0. The bias depends on the count of subroutines: 1239 is the last count with
// 107, and 33900 the first with 32768.
TEST(CffDict, SubroutineBias) {
    EXPECT_EQ(CffParser::subroutineBias(1239), 107);
    EXPECT_EQ(CffParser::subroutineBias(1300), 1131);
    EXPECT_EQ(CffParser::subroutineBias(33900), 32768);
}

TEST(CffDict, FdSelectFormat3) {
    // Format 3, two ranges {0, 1} and {10, 0}, sentinel 20.
    const std::vector<uint8_t> select = {3, 0, 2, 0, 0, 1, 0, 10, 0, 0, 20};
    CffFixture fixture;
    ByteReader reader(select.data(), int32_t(select.size()));
    ASSERT_TRUE(fixture.cff.readFdSelect(reader, 0));
    // A range runs up to the first glyph of the next one: glyphs 0 to 9 use font DICT 1 and 10 to
    // 19 use 0. Glyphs 9 and 10 test both sides of that edge, and 25 lies past the sentinel and
    // has no font DICT.
    EXPECT_EQ(fixture.cff.fontDictOf(10), 0);
    EXPECT_EQ(fixture.cff.fontDictOf(9), 1);
    EXPECT_EQ(fixture.cff.fontDictOf(25), -1);
}

TEST(Type2Charstring, LineIsCubicWithControlsOnItsEnds) {
    CffFixture fixture;
    GlyphRecord record = run(fixture, {n(100), 247, 92, rmoveto, n(50), n(0), rlineto, endchar});
    ASSERT_EQ(record.contours.size(), 1u);
    // One start point, three points for the drawn line and three for the line back to the start,
    // which endchar adds because the pen stands at (150, 200) and not at (100, 200).
    EXPECT_EQ(record.contours[0], GlyphContour({{100, 200, true},
                                                {100, 200, false},
                                                {150, 200, false},
                                                {150, 200, true},
                                                {150, 200, false},
                                                {100, 200, false},
                                                {100, 200, true}}));
}

TEST(Type2Charstring, WidthBeforeFirstMoveAndBeforeEndcharIsDropped) {
    CffFixture fixture;
    // rmoveto needs two operands, so with three on the stack the lowest, 50, is the width, and the
    // move goes to (10, 20).
    GlyphRecord record = run(fixture, {n(50), n(10), n(20), rmoveto, n(5), n(0), rlineto, endchar});
    EXPECT_EQ(record.contours[0][0], (GlyphPoint{10, 20, true}));
    // endchar needs no operand here, so the single 50 is again the width and draws nothing.
    GlyphRecord empty = run(fixture, {n(50), endchar});
    EXPECT_TRUE(empty.contours.empty());
}

TEST(Type2Charstring, HintMaskSkipsOneByteForEachEightStems) {
    // Two hstem pairs and a vstem pair: 3 stems, one mask byte (which would read as rmoveto).
    CffFixture fixture;
    GlyphRecord three = run(fixture, {n(0), n(10), n(20), n(10), hstem, n(0), n(10), vstem, hintmask, rmoveto, n(7),
                                      n(8), rmoveto, n(1), n(0), rlineto, endchar});
    ASSERT_FALSE(three.contours.empty());
    EXPECT_EQ(three.contours[0][0], (GlyphPoint{7, 8, true}));

    // Eight stems declared and a ninth implied by the values before the first hintmask: two mask bytes.
    std::vector<uint8_t> nine;
    for (int i = 0; i < 8; ++i) nine.insert(nine.end(), {n(0), n(1)});
    nine.push_back(hstem);
    // 10 and 20 stand before hintmask without a stem operator and count as one more vertical stem.
    // If they were not counted, only one mask byte would be skipped and the second would run as a
    // move.
    nine.insert(nine.end(),
                {n(10), n(20), hintmask, rmoveto, rmoveto, n(7), n(8), rmoveto, n(1), n(0), rlineto, endchar});
    GlyphRecord nineStems = run(fixture, nine);
    ASSERT_FALSE(nineStems.contours.empty());
    EXPECT_EQ(nineStems.contours[0][0], (GlyphPoint{7, 8, true}));
}

// The escape codes used are 12 div, 22 ifelse, 24 mul, 11 sub, 9 abs, 20 put and 21 get. 10 / 3
// loses its fraction as a coordinate, and division by zero gives INT_MAX. ifelse keeps its first
// value when the third is not above the fourth: 3 <= 4 gives 1, 4 > 3 gives 2.
TEST(Type2Charstring, Arithmetic) {
    EXPECT_EQ(computed({n(10), n(3), escape, 12}), 3);
    EXPECT_EQ(computed({n(3), n(0), escape, 12}), INT_MAX);
    EXPECT_EQ(computed({n(1), n(2), n(3), n(4), escape, 22}), 1);
    EXPECT_EQ(computed({n(1), n(2), n(4), n(3), escape, 22}), 2);
    EXPECT_EQ(computed({n(5), n(3), escape, 24, n(4), escape, 11}), 11);
    EXPECT_EQ(computed({n(-7), escape, 9}), 7);
    EXPECT_EQ(computed({n(99), n(2), escape, 20, n(2), escape, 21}), 99);
    // 28, 0x7F, 0xFF is 32767. Its cube does not fit 32 bits, and the expected result is the low
    // 32 bits, 1073840127, worked out in unsigned arithmetic, where wrapping is defined.
    EXPECT_EQ(computed({28, 0x7F, 0xFF, 28, 0x7F, 0xFF, escape, 24, 28, 0x7F, 0xFF, escape, 24}),
              int32_t(uint32_t(32767u * 32767u * 32767u)));
}

TEST(Type2Charstring, HorizontalFlexReturnsToStartingHeight) {
    CffFixture fixture;
    // hflex1: dx1 dy1 dx2 dy2 dx3 dx4 dx5 dy5 dx6.
    GlyphRecord record = run(fixture, {n(0), n(0), rmoveto, n(10), n(5), n(10), n(5), n(10), n(10), n(10), n(-3), n(10),
                                       escape, 36, endchar});
    ASSERT_EQ(record.contours.size(), 1u);
    const GlyphContour& contour = record.contours[0];
    // Point 6 ends the second curve. The given dy values add up to 5 + 5 - 3 = 7, and the last
    // curve end has only a dx operand, so the operator itself must bring y back to 0. The six dx
    // values of 10 give x = 60.
    EXPECT_EQ(contour[6], (GlyphPoint{60, 0, true}));
}

TEST(Type2Charstring, TwoMovesLeaveOnePoint) {
    CffFixture fixture;
    // Moves are relative, so the second goes from (10, 10) to (15, 15). Nothing was drawn in
    // between, so the first move must leave no contour of its own.
    GlyphRecord record = run(fixture, {n(10), n(10), rmoveto, n(5), n(5), rmoveto, n(1), n(0), rlineto, endchar});
    ASSERT_EQ(record.contours.size(), 1u);
    EXPECT_EQ(record.contours[0][0], (GlyphPoint{15, 15, true}));
}

TEST(Type2Charstring, ContourEndingAtItsStartClosesBeforeTheNextMove) {
    CffFixture fixture;
    // rlineto takes two pairs here: a line to (10, 0) and one back to (0, 0). The next rmoveto
    // must then begin a second contour at (50, 0).
    GlyphRecord record = run(fixture, {n(0), n(0), rmoveto, n(10), n(0), n(-10), n(0), rlineto, n(50), n(0), rmoveto,
                                       n(10), n(10), rlineto, endchar});
    EXPECT_EQ(record.contours.size(), 2u);
}

TEST(Type2Charstring, FontBoxGrowsWithPoints) {
    CffFixture fixture;
    // 248, 246 is 256 + 246 + 108 = 610, so the line runs from x = -10 to 600. The record is
    // ignored: the box is kept in the fixture's font.
    run(fixture, {n(-10), n(0), rmoveto, 248, 246, n(0), rlineto, endchar});
    EXPECT_LE(fixture.font.xMin, -10);
    EXPECT_GE(fixture.font.xMax, 600);
}

TEST(Type2Charstring, OperandsRunningPastTheEndLeaveTheContourOpen) {
    CffFixture fixture;
    // The final 28 promises two bytes that do not exist, so the run stops before any endchar. The
    // contour keeps its start and the three points of the line, without the three of a closing
    // line.
    GlyphRecord record = run(fixture, {n(0), n(0), rmoveto, n(10), n(10), rlineto, 28});
    ASSERT_EQ(record.contours.size(), 1u);
    EXPECT_EQ(record.contours[0].size(), 4u);
}

// The first member switches the matrix on, and apply changes the point in place. 0.001f is not
// exact in binary, yet coordinates up to 32767 must come back unchanged. Doubling 32767 gives
// 65534, more than 16 bits hold.
TEST(FontMatrix, DefaultMatrixIsExactOnIntegersAndOthersScale) {
    FontMatrix identity{true, 0.001f, 0, 0, 0.001f, 0, 0};
    FontMatrix doubled{true, 0.002f, 0, 0, 0.002f, 0, 0};
    for (int value : {1, 3, -3, 7, 999, -12345, 32767}) {
        int32_t x = value, y = -value;
        identity.apply(x, y);
        EXPECT_EQ(x, value);
        EXPECT_EQ(y, -value);
        int32_t dx = value, dy = value;
        doubled.apply(dx, dy);
        EXPECT_EQ(dx, 2 * value);
        EXPECT_EQ(dy, 2 * value);
    }
    // A matrix built without values is switched off and must leave points alone.
    FontMatrix off;
    int32_t x = 5, y = 6;
    off.apply(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST(Type2Charstring, CurveOperators) {
    // Each operator after a move to (0, 0): the points it appends, the controls of a curve off the curve and
    // its end on it; a line is a cubic with its controls on its ends.
    struct P {
        int x, y;
        bool on;
    };
    // Takes absolute coordinates, while the charstring operands are steps from the point before:
    // 10 20 30 40 50 60 rrcurveto ends at (10 + 30 + 50, 20 + 40 + 60) = (90, 120).
    auto curve = [](int x1, int y1, int x2, int y2, int x3, int y3) {
        return std::vector<P>{{x1, y1, false}, {x2, y2, false}, {x3, y3, true}};
    };
    auto line = [](int x0, int y0, int x1, int y1) {
        return std::vector<P>{{x0, y0, false}, {x1, y1, false}, {x1, y1, true}};
    };
    auto join = [](std::vector<P> a, const std::vector<P>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    enum : uint8_t {
        rrcurveto = 8,
        rcurveline = 24,
        rlinecurve = 25,
        vvcurveto = 26,
        hhcurveto = 27,
        vhcurveto = 30,
        hvcurveto = 31
    };
    // vvcurveto and hhcurveto take an extra first operand as the start's step on the other axis.
    // vhcurveto and hvcurveto switch direction with each curve, and a fifth value for the last
    // curve bends its end. flex ends with a depth operand that adds no point. flex1 compares the
    // sums of its first five steps: (50, 0) makes the last operand a dx and returns y to its
    // start, (0, 50) does the reverse.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<P> points;
    } cases[] = {
        {"rrcurveto", {n(10), n(20), n(30), n(40), n(50), n(60), rrcurveto}, curve(10, 20, 40, 60, 90, 120)},
        {"rcurveline",
         {n(10), n(0), n(10), n(10), n(0), n(10), n(5), n(5), rcurveline},
         join(curve(10, 0, 20, 10, 20, 20), line(20, 20, 25, 25))},
        {"rlinecurve",
         {n(5), n(0), n(10), n(0), n(10), n(10), n(0), n(10), rlinecurve},
         join(line(0, 0, 5, 0), curve(15, 0, 25, 10, 25, 20))},
        {"vvcurveto", {n(10), n(20), n(30), n(40), vvcurveto}, curve(0, 10, 20, 40, 20, 80)},
        {"vvcurveto with dx1", {n(5), n(10), n(20), n(30), n(40), vvcurveto}, curve(5, 10, 25, 40, 25, 80)},
        {"hhcurveto", {n(10), n(20), n(30), n(40), hhcurveto}, curve(10, 0, 30, 30, 70, 30)},
        {"hhcurveto with dy1", {n(5), n(10), n(20), n(30), n(40), hhcurveto}, curve(10, 5, 30, 35, 70, 35)},
        {"vhcurveto", {n(10), n(20), n(30), n(40), vhcurveto}, curve(0, 10, 20, 40, 60, 40)},
        {"vhcurveto with last dy", {n(10), n(20), n(30), n(40), n(50), vhcurveto}, curve(0, 10, 20, 40, 60, 90)},
        {"vhcurveto twice",
         {n(10), n(20), n(30), n(40), n(50), n(60), n(70), n(80), vhcurveto},
         join(curve(0, 10, 20, 40, 60, 40), curve(110, 40, 170, 110, 170, 190))},
        {"hvcurveto", {n(10), n(20), n(30), n(40), hvcurveto}, curve(10, 0, 30, 30, 30, 70)},
        {"hvcurveto with last dx", {n(10), n(20), n(30), n(40), n(50), hvcurveto}, curve(10, 0, 30, 30, 80, 70)},
        {"hvcurveto twice",
         {n(10), n(20), n(30), n(40), n(50), n(60), n(70), n(80), hvcurveto},
         join(curve(10, 0, 30, 30, 30, 70), curve(30, 120, 90, 190, 170, 190))},
        {"hflex",
         {n(10), n(20), n(30), n(40), n(50), n(60), n(70), escape, 34},
         join(curve(10, 0, 30, 30, 70, 30), curve(120, 30, 180, 0, 250, 0))},
        {"flex",
         {n(10), n(0), n(10), n(0), n(10), n(0), n(10), n(0), n(10), n(0), n(10), n(0), n(50), escape, 35},
         join(curve(10, 0, 20, 0, 30, 0), curve(40, 0, 50, 0, 60, 0))},
        {"hflex1",
         {n(10), n(10), n(10), n(10), n(10), n(10), n(10), n(-10), n(10), escape, 36},
         join(curve(10, 10, 20, 20, 30, 20), curve(40, 20, 50, 10, 60, 0))},
        {"flex1 ending horizontally",
         {n(10), n(10), n(10), n(10), n(10), n(0), n(10), n(-10), n(10), n(-10), n(5), escape, 37},
         join(curve(10, 10, 20, 20, 30, 20), curve(40, 10, 50, 0, 55, 0))},
        {"flex1 ending vertically",
         {n(10), n(10), n(10), n(10), n(0), n(10), n(-10), n(10), n(-10), n(10), n(5), escape, 37},
         join(curve(10, 10, 20, 20, 20, 30), curve(10, 40, 0, 50, 0, 55))},
    };
    for (const Case& c : cases) {
        CffFixture fixture;
        // Three bytes in front for the move to (0, 0) and one behind for endchar, so the table
        // holds only the operands and the operator.
        std::vector<uint8_t> bytes(c.bytes.size() + 4);
        bytes[0] = n(0);
        bytes[1] = n(0);
        bytes[2] = rmoveto;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + 3);
        bytes.back() = endchar;
        GlyphRecord record = run(fixture, bytes);
        ASSERT_EQ(record.contours.size(), 1u) << c.name;
        const GlyphContour& contour = record.contours[0];
        // At least, not exactly: these cases end away from (0, 0), so endchar appends a closing
        // line that the table does not list. The check also keeps the indexing below in range.
        ASSERT_GE(contour.size(), c.points.size() + 1) << c.name;
        EXPECT_EQ(contour[0], (GlyphPoint{0, 0, true})) << c.name;
        // Shifted by one because point 0 is the start set by the move.
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(contour[i + 1], (GlyphPoint{c.points[i].x, c.points[i].y, c.points[i].on}))
                << c.name << " point " << i + 1;
    }
}
