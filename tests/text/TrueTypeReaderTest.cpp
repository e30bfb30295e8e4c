// The sfnt reader on small fonts built for each case: glyph records, composites, character maps, metrics
// and the choice of a face in a collection.
#include "SfntBuilder.h"
#include "text/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace orvalis;

namespace {

// Glyphs: 0 empty, 1 triangle, 2 square, 3 = 1 + 2 moved by (200, 300), 4 = 1 scaled by 0.5, 5 = 2 then 1
// placed by point numbers 3 and 0, 6 stored with one repeated flag byte, 7 = 1 and itself.
std::vector<Bytes> testGlyphs()
{
    Bytes repeated = Bytes16()
                         .u16(1).u16(10).u16(5).u16(60).u16(15)
                         .u16(2).u16(0)
                         .u8(0x3F).u8(2)
                         .u8(10).u8(20).u8(30)
                         .u8(5).u8(5).u8(5)
                         .bytes;
    return {
        {},
        simpleGlyph({{{3, 0}, {-3, 0}, {0, 80}}}),
        simpleGlyph({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}),
        compositeGlyph({{1, 2, 0, 0, {}}, {2, 2, 200, 300, {}}}, -3),
        compositeGlyph({{1, 2 | 8, 0, 0, {8192}}}, -2),
        compositeGlyph({{2, 2, 0, 0, {}}, {1, 0, 3, 0, {}}}, -6),
        repeated,
        compositeGlyph({{1, 2, 0, 0, {}}, {7, 2, 10, 10, {}}}, -3),
    };
}

const std::vector<std::pair<int, int>> kMetrics = {{500, 0},  {600, -3},  {700, 0},   {800, -3},
                                                   {900, -2}, {1000, -6}, {1100, 10}, {1200, -3}};

Bytes testFont(const Bytes& cmap, int unitsPerEm = 1000)
{
    return SfntBuilder::withGlyphs(testGlyphs(), kMetrics, cmap, unitsPerEm).build();
}

const std::map<int, int> kCodes = {{13, 2}, {32, 2}, {65, 1}, {66, 2}, {67, 3}, {68, 4}, {69, 5},
                                   {70, 6}, {71, 7}, {72, 3}, {8364, 5}};

struct ReadFont {
    Bytes data;
    Font font;
    ReadFont(Bytes bytes, DynArray<uint16_t>* subset = nullptr, const char* name = "")
        : data(std::move(bytes)), font(true, TrueType, name, data.data(), int32_t(data.size()), subset)
    {
    }
    const GlyphRecord& record(int code) const
    {
        for (const GlyphRecord& r : font.glyphRecords)
            if (r.code == code)
                return r;
        static GlyphRecord none;
        ADD_FAILURE() << "no record for code " << code;
        return none;
    }
};

Bytes format4Font()
{
    return testFont(cmapTable({{{3, 1}, cmapFormat4(kCodes)}}));
}

GlyphContour contour(std::initializer_list<GlyphPoint> points)
{
    return GlyphContour(points);
}

DynArray<uint16_t> codes(std::initializer_list<uint16_t> list)
{
    DynArray<uint16_t> result;
    for (uint16_t code : list)
        result.append(code);
    return result;
}

Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(TrueTypeReader, EmptyGlyphHasNoContoursButItsMetrics)
{
    ReadFont font(format4Font());
    ASSERT_EQ(font.font.glyphRecords.size(), 256u);
    EXPECT_TRUE(font.record(0).contours.empty());
    EXPECT_EQ(font.record(0).advanceWidth, 500);
}

TEST(TrueTypeReader, SimpleContourEndsWithCopyOfItsFirstPoint)
{
    ReadFont font(format4Font());
    const GlyphRecord& triangle = font.record(65);
    ASSERT_EQ(triangle.contours.size(), 1u);
    EXPECT_EQ(triangle.contours[0], contour({{3, 0, true}, {-3, 0, true}, {0, 80, true}, {3, 0, true}}));
    EXPECT_EQ(triangle.advanceWidth, 600);
    EXPECT_EQ(triangle.leftSideBearing, -3);
}

TEST(TrueTypeReader, RepeatedFlagByteGivesShortPositiveCoordinates)
{
    ReadFont font(format4Font());
    EXPECT_EQ(font.record(70).contours[0], contour({{10, 5, true}, {30, 10, true}, {60, 15, true}, {10, 5, true}}));
}

TEST(TrueTypeReader, CompositeAppendsMovedComponents)
{
    ReadFont font(format4Font());
    const GlyphRecord& composite = font.record(67);
    ASSERT_EQ(composite.contours.size(), 2u);
    EXPECT_EQ(composite.contours[0], font.record(65).contours[0]);
    EXPECT_EQ(composite.contours[1],
              contour({{200, 300, true}, {300, 300, true}, {300, 400, true}, {200, 400, true}, {200, 300, true}}));
}

TEST(TrueTypeReader, ScaledComponentRoundsHalfAwayFromZero)
{
    ReadFont font(format4Font());
    EXPECT_EQ(font.record(68).contours[0], contour({{2, 0, true}, {-2, 0, true}, {0, 40, true}, {2, 0, true}}));
}

TEST(TrueTypeReader, MatchedPointsPlaceComponent)
{
    ReadFont font(format4Font());
    const GlyphRecord& composite = font.record(69);
    ASSERT_EQ(composite.contours.size(), 2u);
    // The triangle's first point lands on the square's fourth point.
    EXPECT_EQ(composite.contours[1], contour({{0, 100, true}, {-6, 100, true}, {-3, 180, true}, {0, 100, true}}));
}

TEST(TrueTypeReader, GlyphContainingItselfEnds)
{
    ReadFont font(format4Font());
    const GlyphRecord& composite = font.record(71);
    ASSERT_EQ(composite.contours.size(), 1u);
    EXPECT_EQ(composite.contours[0], font.record(65).contours[0]);
}

TEST(TrueTypeReader, CharactersSharingAGlyphAreAllPresent)
{
    ReadFont font(format4Font());
    EXPECT_EQ(font.record(72).contours, font.record(67).contours);
    EXPECT_EQ(font.record(72).advanceWidth, 800);
    EXPECT_EQ(font.record(13).advanceWidth, 700);
    EXPECT_EQ(font.record(32).advanceWidth, 700);
}

TEST(TrueTypeReader, MissingCharactersShareNoAdvance)
{
    ReadFont font(format4Font());
    // Codes 0 and 1 both show glyph 0; only the first gets its metrics.
    EXPECT_EQ(font.record(0).advanceWidth, 500);
    EXPECT_EQ(font.record(1).advanceWidth, 0);
}

TEST(TrueTypeReader, OutlineMovesWhereBearingDisagreesWithBox)
{
    std::vector<std::pair<int, int>> metrics = kMetrics;
    metrics[1].second = -1;
    ReadFont font(SfntBuilder::withGlyphs(testGlyphs(), metrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}})).build());
    EXPECT_EQ(font.record(65).contours[0], contour({{5, 0, true}, {-1, 0, true}, {2, 80, true}, {5, 0, true}}));
}

TEST(TrueTypeReader, SpaceWithoutAdvanceTakesTheCarriageReturns)
{
    // The space has no glyph of its own (glyph 0, whose metrics went to code 0).
    ReadFont font(testFont(cmapTable({{{3, 1}, cmapFormat4({{13, 2}, {65, 1}})}})));
    EXPECT_EQ(font.record(13).advanceWidth, 700);
    EXPECT_EQ(font.record(32).advanceWidth, 700);
    EXPECT_EQ(font.record(33).advanceWidth, 0);
}

TEST(TrueTypeReader, WithoutSubsetCodesStopAt255)
{
    ReadFont font(format4Font());
    EXPECT_EQ(font.font.glyphRecords.size(), 256u);
    EXPECT_EQ(font.record(65).contours.size(), 1u);
}

TEST(TrueTypeReader, SubsetSlotGetsGlyphAboveLatin)
{
    DynArray<uint16_t> subset = codes({65, 77, 8364});
    ReadFont font(format4Font(), &subset);
    ASSERT_EQ(font.font.glyphRecords.size(), 3u);
    EXPECT_EQ(font.font.glyphRecords[2].code, 8364);
    EXPECT_EQ(font.font.glyphRecords[2].contours, ReadFont(format4Font()).record(69).contours);
    EXPECT_EQ(font.font.glyphRecords[2].advanceWidth, 1000);
}

TEST(TrueTypeReader, MacRomanTableOwnsLatinCodes)
{
    // Unicode first, then Mac Roman: codes below 256 come from the Mac Roman table.
    Bytes font = testFont(cmapTable({{{0, 3}, cmapFormat4({{65, 1}, {200, 2}})}, {{1, 0}, cmapFormat0({{65, 2}})}}));
    ReadFont read(font);
    ASSERT_EQ(read.record(65).contours.size(), 1u);
    EXPECT_EQ(read.record(65).contours[0].size(), 5u);
    EXPECT_EQ(read.record(65).advanceWidth, 700);
}

TEST(TrueTypeReader, UnicodeOnlyFontAnswersMacRomanLookups)
{
    // Only a Windows Unicode map: é (U+00E9) and the dagger (U+2020), which Mac OS Roman codes 142 and 160
    // stand for, and the degree sign (U+00B0), whose Windows code 176 is Mac OS Roman 161.
    Bytes data = testFont(cmapTable({{{3, 1}, cmapFormat4({{65, 1}, {0xB0, 3}, {0xE9, 2}, {0x2020, 4}})}}));
    DynArray<uint16_t> subset = codes({65, 176, 233, 0x2020});
    ReadFont read(data, &subset);
    Font& font = read.font;
    font.buildOutlines();
    EXPECT_FLOAT_EQ(font.advanceFor(233), 0.7f);
    EXPECT_FLOAT_EQ(font.advanceFor(176), 0.8f);
    EXPECT_FLOAT_EQ(font.advanceFor(0x2020), 0.9f);
}

TEST(TrueTypeReader, UnsupportedFirstMapGivesNoRecords)
{
    Bytes font = testFont(cmapTable({{{3, 1}, cmapFormat1()}, {{1, 0}, cmapFormat0({{65, 1}})}}));
    ReadFont plain(font);
    EXPECT_TRUE(plain.font.glyphRecords.empty());
    EXPECT_EQ(plain.font.status, 0);

    DynArray<uint16_t> subset = codes({65, 66});
    ReadFont withSubset(font, &subset);
    ASSERT_EQ(withSubset.font.glyphRecords.size(), 3u);
    EXPECT_EQ(withSubset.font.glyphRecords[0].advanceWidth, 500);
    EXPECT_EQ(withSubset.font.glyphRecords[1].advanceWidth, 0);
}

TEST(TrueTypeReader, ZeroUnitsPerEmStopsTheParse)
{
    ReadFont font(testFont(cmapTable({{{3, 1}, cmapFormat4(kCodes)}}), 0));
    EXPECT_TRUE(font.font.glyphRecords.empty());
    EXPECT_EQ(font.font.status, 0);
}

TEST(TrueTypeReader, MissingTableStopsSilently)
{
    for (const char* table : {"loca", "glyf", "head", "cmap"}) {
        SfntBuilder builder =
            SfntBuilder::withGlyphs(testGlyphs(), kMetrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}}));
        builder.remove(table);
        ReadFont read(builder.build());
        EXPECT_EQ(read.font.status, 0) << table;
        EXPECT_TRUE(read.font.glyphRecords.empty()) << table;
    }
}

TEST(TrueTypeReader, TruncatedFontsNeverFail)
{
    Bytes whole = format4Font();
    for (size_t size = 0; size < whole.size(); size += 7) {
        Bytes cut(whole.begin(), whole.begin() + long(size));
        ReadFont font(cut);
        EXPECT_EQ(font.font.status, 0);
    }
}

TEST(TrueTypeReader, CollectionFaceChosenByFullName)
{
    Bytes collection = fileBytes(KINEMORA_TEST_DATA "/fonts/Collection.ttc");
    ASSERT_FALSE(collection.empty());
    struct Case {
        const char* name;
        int32_t markedXMin;
    } cases[] = {
        {"Family", -1001},          // "Family Medium"
        {"Family Medium", -1001},
        {"Family Bold", -1002},
        {"Other Bold", -1003},      // "Other ExtraBold"
    };
    for (const Case& c : cases) {
        ReadFont font(collection, nullptr, c.name);
        EXPECT_EQ(font.font.xMin, c.markedXMin) << c.name;
        EXPECT_FALSE(font.font.glyphRecords.empty()) << c.name;
    }
    ReadFont none(collection, nullptr, "Nothing Like It");
    EXPECT_EQ(none.font.status, 0);
    EXPECT_TRUE(none.font.glyphRecords.empty());
}

TEST(TrueTypeReader, CollectionFaceNeedsAnEnglishFullName)
{
    auto face = [](const std::vector<TestName>& names, int unitsPerEm) {
        SfntBuilder builder =
            SfntBuilder::withGlyphs(testGlyphs(), kMetrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}}), unitsPerEm);
        builder.set("name", nameTable(names));
        return builder;
    };
    Bytes collection = SfntBuilder::collection({
        face({{0, 0, "Face"}}, 1000),                     // a Unicode-platform record first: never chosen
        face({{1, 5, "Face"}, {3, 1033, "Face"}}, 1100),  // the first record is not English: never chosen
        face({{3, 1033, "Face"}}, 1200),                  // Windows, US English
        face({{3, 1033, "Another"}}, 1300),
    });
    ReadFont chosen(collection, nullptr, "Face");
    EXPECT_EQ(chosen.font.unitsPerEm, 1200);
    ReadFont other(collection, nullptr, "Another");
    EXPECT_EQ(other.font.unitsPerEm, 1300);
}
