// The sfnt reader on small fonts built for each case: glyph records, composites, character maps, metrics
// and the choice of a face in a collection.
#include "FontTraceCapture.h"
#include "SfntBuilder.h"
#include "text/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

using namespace orvalis;

namespace {

// Glyphs: 0 empty, 1 triangle, 2 square, 3 = 1 + 2 moved by (200, 300), 4 = 1 scaled by 0.5, 5 = 2 then 1
// placed by point numbers 3 and 0, 6 stored with one repeated flag byte, 7 = 1 and itself.
std::vector<Bytes> testGlyphs() {
    Bytes repeated = Bytes16()
                         .u16(1)
                         .u16(10)
                         .u16(5)
                         .u16(60)
                         .u16(15)
                         .u16(2)
                         .u16(0)
                         .u8(0x3F)
                         .u8(2)
                         .u8(10)
                         .u8(20)
                         .u8(30)
                         .u8(5)
                         .u8(5)
                         .u8(5)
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

Bytes testFont(const Bytes& cmap, int unitsPerEm = 1000) {
    return SfntBuilder::withGlyphs(testGlyphs(), kMetrics, cmap, unitsPerEm).build();
}

const std::map<int, int> kCodes = {{13, 2}, {32, 2}, {65, 1}, {66, 2}, {67, 3},  {68, 4},
                                   {69, 5}, {70, 6}, {71, 7}, {72, 3}, {8364, 5}};

struct ReadFont {
    Bytes data;
    Font font;
    ReadFont(Bytes bytes, DynArray<uint16_t>* subset = nullptr, const char* name = "")
        : data(std::move(bytes)), font(true, TrueType, name, data.data(), int32_t(data.size()), subset) {}
    const GlyphRecord& record(int code) const {
        for (const GlyphRecord& r : font.glyphRecords)
            if (r.code == code) return r;
        static GlyphRecord none;
        ADD_FAILURE() << "no record for code " << code;
        return none;
    }
};

Bytes format4Font() {
    return testFont(cmapTable({{{3, 1}, cmapFormat4(kCodes)}}));
}

GlyphContour contour(std::initializer_list<GlyphPoint> points) {
    return GlyphContour(points);
}

DynArray<uint16_t> codes(std::initializer_list<uint16_t> list) {
    DynArray<uint16_t> result;
    for (uint16_t code : list) result.append(code);
    return result;
}

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(TrueTypeReader, EmptyGlyphHasNoContoursButItsMetrics) {
    ReadFont font(format4Font());
    ASSERT_EQ(font.font.glyphRecords.size(), 256u);
    EXPECT_TRUE(font.record(0).contours.empty());
    EXPECT_EQ(font.record(0).advanceWidth, 500);
}

TEST(TrueTypeReader, SimpleContourEndsWithCopyOfItsFirstPoint) {
    ReadFont font(format4Font());
    const GlyphRecord& triangle = font.record(65);
    ASSERT_EQ(triangle.contours.size(), 1u);
    EXPECT_EQ(triangle.contours[0], contour({{3, 0, true}, {-3, 0, true}, {0, 80, true}, {3, 0, true}}));
    EXPECT_EQ(triangle.advanceWidth, 600);
    EXPECT_EQ(triangle.leftSideBearing, -3);
}

TEST(TrueTypeReader, RepeatedFlagByteGivesShortPositiveCoordinates) {
    ReadFont font(format4Font());
    EXPECT_EQ(font.record(70).contours[0], contour({{10, 5, true}, {30, 10, true}, {60, 15, true}, {10, 5, true}}));
}

TEST(TrueTypeReader, CompositeAppendsMovedComponents) {
    ReadFont font(format4Font());
    const GlyphRecord& composite = font.record(67);
    ASSERT_EQ(composite.contours.size(), 2u);
    EXPECT_EQ(composite.contours[0], font.record(65).contours[0]);
    EXPECT_EQ(composite.contours[1],
              contour({{200, 300, true}, {300, 300, true}, {300, 400, true}, {200, 400, true}, {200, 300, true}}));
}

TEST(TrueTypeReader, ScaledComponentRoundsHalfAwayFromZero) {
    ReadFont font(format4Font());
    EXPECT_EQ(font.record(68).contours[0], contour({{2, 0, true}, {-2, 0, true}, {0, 40, true}, {2, 0, true}}));
}

TEST(TrueTypeReader, MatchedPointsPlaceComponent) {
    ReadFont font(format4Font());
    const GlyphRecord& composite = font.record(69);
    ASSERT_EQ(composite.contours.size(), 2u);
    // The triangle's first point lands on the square's fourth point.
    EXPECT_EQ(composite.contours[1], contour({{0, 100, true}, {-6, 100, true}, {-3, 180, true}, {0, 100, true}}));
}

TEST(TrueTypeReader, MatchedPointsCountTheFontsPointsAndTheScaledComponent) {
    // Glyph 8: the triangle and the square, then the triangle scaled by 0.5 and placed so that its point 1
    // lands on the composite's point 4. In the font's numbering point 4 is the square's second corner
    // (100, 0) (our contours' closing copies do not count: counting them would give the square's first
    // corner); the triangle's point 1 is taken as scaled, (-2, 0) (unscaled it would be (-3, 0)).
    std::vector<Bytes> glyphs = testGlyphs();
    glyphs.push_back(compositeGlyph({{1, 2, 0, 0, {}}, {2, 2, 0, 0, {}}, {1, 8, 4, 1, {8192}}}, -3));
    std::vector<std::pair<int, int>> metrics = kMetrics;
    metrics.emplace_back(1300, -3);
    ReadFont font(SfntBuilder::withGlyphs(glyphs, metrics, cmapTable({{{3, 1}, cmapFormat4({{73, 8}})}})).build());
    const GlyphRecord& composite = font.record(73);
    ASSERT_EQ(composite.contours.size(), 3u);
    EXPECT_EQ(composite.contours[2], contour({{104, 0, true}, {100, 0, true}, {102, 40, true}, {104, 0, true}}));
}

TEST(TrueTypeReader, GlyphContainingItselfEnds) {
    ReadFont font(format4Font());
    const GlyphRecord& composite = font.record(71);
    ASSERT_EQ(composite.contours.size(), 1u);
    EXPECT_EQ(composite.contours[0], font.record(65).contours[0]);
}

TEST(TrueTypeReader, CharactersSharingAGlyphAreAllPresent) {
    ReadFont font(format4Font());
    EXPECT_EQ(font.record(72).contours, font.record(67).contours);
    EXPECT_EQ(font.record(72).advanceWidth, 800);
    EXPECT_EQ(font.record(13).advanceWidth, 700);
    EXPECT_EQ(font.record(32).advanceWidth, 700);
}

TEST(TrueTypeReader, MissingCharactersShareNoAdvance) {
    ReadFont font(format4Font());
    // Codes 0 and 1 both show glyph 0; only the first gets its metrics.
    EXPECT_EQ(font.record(0).advanceWidth, 500);
    EXPECT_EQ(font.record(1).advanceWidth, 0);
}

TEST(TrueTypeReader, OutlineMovesWhereBearingDisagreesWithBox) {
    std::vector<std::pair<int, int>> metrics = kMetrics;
    metrics[1].second = -1;
    ReadFont font(SfntBuilder::withGlyphs(testGlyphs(), metrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}})).build());
    EXPECT_EQ(font.record(65).contours[0], contour({{5, 0, true}, {-1, 0, true}, {2, 80, true}, {5, 0, true}}));
}

TEST(TrueTypeReader, SpaceWithoutAdvanceTakesTheCarriageReturns) {
    // The space has no glyph of its own (glyph 0, whose metrics went to code 0).
    ReadFont font(testFont(cmapTable({{{3, 1}, cmapFormat4({{13, 2}, {65, 1}})}})));
    EXPECT_EQ(font.record(13).advanceWidth, 700);
    EXPECT_EQ(font.record(32).advanceWidth, 700);
    EXPECT_EQ(font.record(33).advanceWidth, 0);
}

TEST(TrueTypeReader, WithoutSubsetCodesStopAt255) {
    ReadFont font(format4Font());
    EXPECT_EQ(font.font.glyphRecords.size(), 256u);
    EXPECT_EQ(font.record(65).contours.size(), 1u);
}

TEST(TrueTypeReader, SubsetSlotGetsGlyphAboveLatin) {
    DynArray<uint16_t> subset = codes({65, 77, 8364});
    ReadFont font(format4Font(), &subset);
    ASSERT_EQ(font.font.glyphRecords.size(), 3u);
    EXPECT_EQ(font.font.glyphRecords[2].code, 8364);
    EXPECT_EQ(font.font.glyphRecords[2].contours, ReadFont(format4Font()).record(69).contours);
    EXPECT_EQ(font.font.glyphRecords[2].advanceWidth, 1000);
}

TEST(TrueTypeReader, UnicodeMapWinsOverMacRoman) {
    // Unicode first, then Mac Roman: each character takes its glyph from the Unicode map.
    Bytes font = testFont(cmapTable({{{0, 3}, cmapFormat4({{65, 1}, {200, 2}})}, {{1, 0}, cmapFormat0({{65, 2}})}}));
    ReadFont read(font);
    ASSERT_EQ(read.record(65).contours.size(), 1u);
    EXPECT_EQ(read.record(65).contours[0].size(), 4u);
    EXPECT_EQ(read.record(65).advanceWidth, 600);
}

TEST(TrueTypeReader, TheMapUsedIsTheBestThatReads) {
    // The best-ranked Unicode map that reads (full Unicode, then Windows, then the Unicode platform; the first
    // of a rank), else the first Macintosh map that reads, else the symbol map. Glyph g advances 500 + 100 g.
    struct Case {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, Bytes>> maps;
        int advance;
    };
    const Case cases[] = {
        {"Windows before Unicode platform", {{{0, 3}, cmapFormat4({{65, 1}})}, {{3, 1}, cmapFormat4({{65, 2}})}}, 700},
        {"an unreadable best map falls back",
         {{{3, 1}, cmapFormat1()}, {{0, 3}, cmapFormat4({{65, 3}})}, {{1, 0}, cmapFormat0({{65, 1}})}},
         800},
        {"the first of a rank", {{{0, 3}, cmapFormat4({{65, 1}})}, {{0, 0}, cmapFormat4({{65, 2}})}}, 600},
        {"Macintosh without a readable Unicode map", {{{3, 1}, cmapFormat1()}, {{1, 0}, cmapFormat0({{65, 4}})}}, 900},
        {"the first Macintosh map that reads",
         {{{1, 0}, cmapFormat1()}, {{1, 0}, cmapFormat0({{65, 2}})}, {{1, 0}, cmapFormat0({{65, 3}})}},
         700},
        {"symbol last", {{{3, 0}, cmapFormat4({{0xF041, 3}})}, {{1, 0}, cmapFormat1()}}, 800},
    };
    for (const Case& c : cases) {
        ReadFont read(testFont(cmapTable(c.maps)));
        EXPECT_EQ(read.record(65).advanceWidth, c.advance) << c.what;
    }
}

TEST(TrueTypeReader, MacRomanMapServesOnlyItsOwnCharacters) {
    // Only a Mac Roman map: é is Mac OS Roman 142 and the euro sign 219; the Windows characters that Mac OS
    // Roman lacks (Š, Ð) are missing, never the glyphs at their old codes (Mac OS Roman 138 is ä, 208 is –).
    Bytes data = testFont(cmapTable({{{1, 0}, cmapFormat0({{65, 1}, {142, 2}, {219, 3}, {138, 4}, {208, 5}})}}));
    ReadFont read(data);
    Font& font = read.font;
    font.buildOutlines();
    EXPECT_FLOAT_EQ(font.advanceFor(65), 0.6f);
    EXPECT_FLOAT_EQ(font.advanceFor(233), 0.7f); // é
    EXPECT_FLOAT_EQ(font.advanceFor(128), 0.8f); // €
    EXPECT_FLOAT_EQ(font.advanceFor(138), 0.0f); // Š
    EXPECT_FLOAT_EQ(font.advanceFor(208), 0.0f); // Ð
    EXPECT_FLOAT_EQ(font.advanceFor(228), 0.9f); // ä, Mac OS Roman 138
    EXPECT_FLOAT_EQ(font.advanceFor(150), 1.0f); // –, Mac OS Roman 208
}

TEST(TrueTypeReader, UnicodeOnlyFontShowsEveryWindowsCharacter) {
    // Only a Windows Unicode map. In the load of all 256 codes as in a subset, every Windows character finds
    // its own glyph, those above U+00FF included (– is U+2013, € U+20AC), and none shows another's: ¤ is
    // not the euro, Š not ä.
    Bytes data = testFont(cmapTable(
        {{{3, 1}, cmapFormat4({{65, 1}, {0xB0, 3}, {0xE9, 2}, {0x2013, 4}, {0x20AC, 5}, {0xE4, 6}, {0x2020, 7}})}}));
    DynArray<uint16_t> subset = codes({65, 128, 138, 150, 164, 176, 228, 233, 0x2020});
    ReadFont all(data);
    ReadFont some(data, &subset);
    for (Font* font : {&all.font, &some.font}) {
        font->buildOutlines();
        EXPECT_FLOAT_EQ(font->advanceFor(233), 0.7f);
        EXPECT_FLOAT_EQ(font->advanceFor(176), 0.8f);
        EXPECT_FLOAT_EQ(font->advanceFor(150), 0.9f);
        EXPECT_FLOAT_EQ(font->advanceFor(128), 1.0f);
        EXPECT_FLOAT_EQ(font->advanceFor(228), 1.1f);
        EXPECT_FLOAT_EQ(font->advanceFor(164), 0.0f);
        EXPECT_FLOAT_EQ(font->advanceFor(138), 0.0f);
    }
    EXPECT_FLOAT_EQ(some.font.advanceFor(0x2020), 1.2f);
}

TEST(TrueTypeReader, FontWithoutAReadableMapFails) {
    Bytes font = testFont(cmapTable({{{3, 1}, cmapFormat1()}}));
    ReadFont plain(font);
    EXPECT_TRUE(plain.font.glyphRecords.empty());
    EXPECT_EQ(plain.font.status, 1);
    EXPECT_STREQ(plain.font.statusText(), "Invalid TrueType or OpenType font: no character map that can be read.");
}

TEST(TrueTypeReader, ZeroUnitsPerEmFails) {
    ReadFont font(testFont(cmapTable({{{3, 1}, cmapFormat4(kCodes)}}), 0));
    EXPECT_TRUE(font.font.glyphRecords.empty());
    EXPECT_EQ(font.font.status, 1);
    EXPECT_STREQ(font.font.statusText(), "Invalid TrueType or OpenType font: units per em out of range.");
}

TEST(TrueTypeReader, MissingTableFailsWithItsName) {
    for (const char* table : {"name", "maxp", "cmap", "head", "hhea", "hmtx", "loca", "glyf"}) {
        SfntBuilder builder =
            SfntBuilder::withGlyphs(testGlyphs(), kMetrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}}));
        builder.remove(table);
        ReadFont read(builder.build());
        EXPECT_EQ(read.font.status, 1) << table;
        EXPECT_NE(std::string(read.font.statusText()).find(std::string("'") + table + "'"), std::string::npos)
            << read.font.statusText();
        read.font.buildOutlines();
        EXPECT_EQ(read.font.advanceFor('A'), 0.0f) << table;
    }
}

// Where the last table's data end (only padding may follow).
size_t tableDataEnd(const Bytes& font) {
    auto u32 = [&](size_t at) {
        return uint32_t(font[at]) << 24 | uint32_t(font[at + 1]) << 16 | uint32_t(font[at + 2]) << 8 | font[at + 3];
    };
    size_t tables = size_t(font[4]) << 8 | font[5];
    size_t end = 0;
    for (size_t i = 0; i < tables; ++i)
        end = std::max<size_t>(end, size_t(u32(12 + 16 * i + 8)) + u32(12 + 16 * i + 12));
    return end;
}

TEST(TrueTypeReader, FontCutShortAtAnyByteFails) {
    Bytes whole = format4Font();
    for (size_t size = 0; size < tableDataEnd(whole); ++size) {
        Bytes cut(whole.begin(), whole.begin() + long(size));
        ReadFont font(cut);
        ASSERT_EQ(font.font.status, 1) << size;
        EXPECT_STRNE(font.font.statusText(), "Font parsed successfully.");
    }
    EXPECT_EQ(ReadFont(whole).font.status, 0);
}

TEST(TrueTypeReader, CollectionFaceChosenByFullName) {
    Bytes collection = fileBytes(KINEMORA_TEST_DATA "/fonts/Collection.ttc");
    ASSERT_FALSE(collection.empty());
    struct Case {
        const char* name;
        int32_t markedXMin;
    } cases[] = {
        {"Family", -1001}, // "Family Medium"
        {"Family Medium", -1001},
        {"Family Bold", -1002},
        {"Other Bold", -1003}, // "Other ExtraBold"
    };
    for (const Case& c : cases) {
        ReadFont font(collection, nullptr, c.name);
        EXPECT_EQ(font.font.xMin, c.markedXMin) << c.name;
        EXPECT_FALSE(font.font.glyphRecords.empty()) << c.name;
    }
    ReadFont none(collection, nullptr, "Nothing Like It");
    EXPECT_EQ(none.font.status, 1);
    EXPECT_STREQ(none.font.statusText(), "No face of the font collection has the font's name.");
    EXPECT_TRUE(none.font.glyphRecords.empty());
}

TEST(TrueTypeReader, CollectionFaceNeedsAnEnglishFullName) {
    auto face = [](const std::vector<TestName>& names, int unitsPerEm) {
        SfntBuilder builder =
            SfntBuilder::withGlyphs(testGlyphs(), kMetrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}}), unitsPerEm);
        builder.set("name", nameTable(names));
        return builder;
    };
    Bytes collection = SfntBuilder::collection({
        face({{0, 0, "Face"}}, 1000),                    // a Unicode-platform record first: never chosen
        face({{1, 5, "Face"}, {3, 1033, "Face"}}, 1100), // the first record is not English: never chosen
        face({{3, 1033, "Face"}}, 1200),                 // Windows, US English
        face({{3, 1033, "Another"}}, 1300),
    });
    ReadFont chosen(collection, nullptr, "Face");
    EXPECT_EQ(chosen.font.unitsPerEm, 1200);
    ReadFont other(collection, nullptr, "Another");
    EXPECT_EQ(other.font.unitsPerEm, 1300);
}

TEST(TrueTypeReader, EmptyContoursAreDamagedGlyphsNotMemory) {
    // 61 KB whose glyphs claim millions of contours without points: the glyphs are damaged and left empty,
    // the font says so, and nothing is reserved for the claims.
    Bytes data = fileBytes(KINEMORA_TEST_DATA "/fonts/truetype-empty-contours.ttf");
    ASSERT_FALSE(data.empty());
    DynArray<uint16_t> subset = codes({65, 66, 8364});
    for (DynArray<uint16_t>* load : {static_cast<DynArray<uint16_t>*>(nullptr), &subset}) {
        Font font(false, TrueType, "", data.data(), int32_t(data.size()), load);
        EXPECT_EQ(font.status, 0);
        EXPECT_GT(font.damagedGlyphs, 0);
        EXPECT_STREQ(font.statusText(), "Some glyphs of the font are damaged and were left empty.");
        size_t contours = 0;
        for (const InputProfile2& outline : font.outlines) contours += size_t(outline.shapeCount());
        EXPECT_LT(contours, 100000u);
    }
}

TEST(TrueTypeReader, GlyphCutShortIsLeftEmptyAndReported) {
    // The triangle's bytes stop halfway through its coordinates: that glyph alone is damaged.
    std::vector<Bytes> glyphs = testGlyphs();
    glyphs[1].resize(glyphs[1].size() - 4);
    ReadFont font(SfntBuilder::withGlyphs(glyphs, kMetrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}})).build());
    EXPECT_EQ(font.font.status, 0);
    EXPECT_TRUE(font.record(65).contours.empty());
    EXPECT_EQ(font.record(66).contours.size(), 1u);
    EXPECT_GE(font.font.damagedGlyphs, 1);
    EXPECT_STREQ(font.font.statusText(), "Some glyphs of the font are damaged and were left empty.");
}

TEST(TrueTypeReader, CompositeCutAtAnyByteIsCountedAsReadingItAgainCountsIt) {
    // Each composite (two slots show glyphs 3 and 5; glyph 7 holds itself) cut at every byte after its header.
    // Read quietly, the assembly takes the components its slot read; traced, it reads them again. Both count
    // the same damage and give the same records.
    const std::vector<Bytes> whole = testGlyphs();
    for (int glyph : {3, 4, 5, 7}) {
        for (size_t kept = 10; kept < whole[size_t(glyph)].size(); ++kept) {
            SCOPED_TRACE("glyph " + std::to_string(glyph) + " kept " + std::to_string(kept));
            std::vector<Bytes> glyphs = whole;
            glyphs[size_t(glyph)].resize(kept);
            const Bytes data =
                SfntBuilder::withGlyphs(glyphs, kMetrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}})).build();
            ReadFont quiet(data);
            auto trace = std::make_unique<FontTraceCapture>();
            ReadFont traced(data);
            trace.reset();
            EXPECT_EQ(quiet.font.status, 0);
            EXPECT_GE(quiet.font.damagedGlyphs, 1);
            EXPECT_EQ(quiet.font.damagedGlyphs, traced.font.damagedGlyphs);
            ASSERT_EQ(quiet.font.glyphRecords.size(), traced.font.glyphRecords.size());
            for (size_t i = 0; i < quiet.font.glyphRecords.size(); ++i)
                EXPECT_EQ(quiet.font.glyphRecords[i].contours, traced.font.glyphRecords[i].contours) << i;
        }
    }
}

TEST(TrueTypeReader, GlyphsWhoseLocationsAShortLocaTableLacksAreDamaged) {
    // The directory gives 'loca' every length short of its own: a glyph whose two offsets the table no longer
    // holds whole is left empty and counted, though the bytes after the table still hold its true offsets, while
    // the glyphs located before it read as they are.
    const Bytes whole = format4Font();
    const uint16_t tableCount = uint16_t(whole[4] << 8 | whole[5]);
    size_t record = 0;
    for (size_t i = 0; i < tableCount && record == 0; ++i)
        if (std::equal(whole.begin() + std::ptrdiff_t(12 + 16 * i), whole.begin() + std::ptrdiff_t(16 + 16 * i),
                       "loca"))
            record = 12 + 16 * i;
    ASSERT_NE(record, 0u);
    const size_t length = 4 * (testGlyphs().size() + 1);
    for (size_t kept = 0; kept < length; ++kept) {
        SCOPED_TRACE("loca bytes kept " + std::to_string(kept));
        Bytes data = whole;
        for (int k = 0; k < 4; ++k) data[record + 12 + size_t(k)] = uint8_t(kept >> (24 - 8 * k));
        ReadFont font(data);
        EXPECT_EQ(font.font.status, 0);
        EXPECT_GE(font.font.damagedGlyphs, 1);
        auto located = [&](int glyph) { return size_t(4 * glyph + 8) <= kept; };
        EXPECT_EQ(font.record(65).contours.size(), located(1) ? 1u : 0u);
        EXPECT_EQ(font.record(66).contours.size(), located(2) ? 1u : 0u);
        EXPECT_EQ(font.record(70).contours.size(), located(6) ? 1u : 0u);
    }
}

TEST(TrueTypeReader, GlyphCutAtAnyByteOfItsFlagsOrCoordinatesIsLeftEmpty) {
    // The triangle (flags one by one) and the glyph with a repeated flag byte, cut at every byte after their
    // header: flags, repeat counts, x and y coordinates alike end short, and only that glyph is damaged.
    const std::vector<Bytes> whole = testGlyphs();
    for (int glyph : {1, 6}) {
        const int code = glyph == 1 ? 65 : 70;
        for (size_t kept = 10; kept < whole[size_t(glyph)].size(); ++kept) {
            SCOPED_TRACE("glyph " + std::to_string(glyph) + " kept " + std::to_string(kept));
            std::vector<Bytes> glyphs = whole;
            glyphs[size_t(glyph)].resize(kept);
            ReadFont font(
                SfntBuilder::withGlyphs(glyphs, kMetrics, cmapTable({{{3, 1}, cmapFormat4(kCodes)}})).build());
            EXPECT_EQ(font.font.status, 0);
            EXPECT_TRUE(font.record(code).contours.empty());
            EXPECT_EQ(font.record(66).contours.size(), 1u);
            EXPECT_GE(font.font.damagedGlyphs, 1);
        }
    }
}
