// Our font readers against FreeType's unscaled, unhinted outlines and metrics for the installed DejaVu and
// URW base-35 fonts: every mapped code, every contour point, every advance.
#include "FreeTypeReference.h"
#include "text/Font.h"
#include "text/SlotCharacter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

using namespace orvalis;

namespace {

// Loads each font file twice, once with the Font class and once with FreeType, and counts the
// glyphs on which they differ. The sfnt formats share one comparison, which pairs glyphs by
// character code; Type 1 glyphs are paired by name. Differences are added up in one record across
// glyphs and files, so a single fault does not hide the others, and the tests expect zero at the
// end. Checks on the number of files and glyphs make sure that zero was not reached by comparing
// nothing.
const char* const kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
const char* const kUrwOpenTypeDir = "/usr/share/fonts/opentype/urw-base35/";
const char* const kUrwType1Dir = "/usr/share/fonts/type1/urw-base35/";

std::vector<std::string> filesIn(const std::string& dir, const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == extension) files.push_back(entry.path().string());
    // A directory is walked in no fixed order. Sorting makes the first mismatch that is reported
    // the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// The Unicode codes above 255 that the font maps, ascending.
DynArray<uint16_t> unicodeCodesAbove255(FT_Face face) {
    DynArray<uint16_t> codes;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_UInt glyph = 0;
    // FreeType sets the glyph index to 0 when the map has no further character, which ends the
    // loop. Codes from 65535 up are passed over, so the cast to 16 bits loses nothing.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph))
        if (code > 255 && code < 65535) codes.append(uint16_t(code));
    return codes;
}

// Each slot code stands for a character (codes 128 to 255 for the characters of Windows code page 1252), whose
// glyph FreeType finds through the font's Unicode map.
FT_UInt referenceGlyphOf(FT_Face face, int32_t code) {
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return FT_Get_Char_Index(face, slotCharacter(uint16_t(code)));
}

// Callers pass the same record to several comparisons, so the counts add up over files. The text
// describes just the first outline that differs, which keeps a failure readable.
struct Mismatches {
    int outlines = 0;
    int advances = 0;
    int bearings = 0;
    int compared = 0;
    std::string first;
};

// Returns its result through the last argument because the ASSERT macros need a function returning
// void. A failed one ends this function but not the calling test.
void compareSfntFont(const std::string& path, int32_t kind, DynArray<uint16_t>* subset, Mismatches& out) {
    ReferenceFace reference(path);
    ASSERT_NE(reference.face, nullptr) << path;
    // True keeps the glyph records, the raw contours in font units that are compared below;
    // without it the list would be empty.
    Font font(true, kind, "", path, subset);
    ASSERT_EQ(font.status, 0) << path;
    EXPECT_EQ(font.unitsPerEm, int32_t(reference.face->units_per_EM)) << path;
    ASSERT_LE(font.glyphRecords.size(), size_t(font.slotCount())) << path;
    bool missingSeen = false;
    for (const GlyphRecord& record : font.glyphRecords) {
        FT_UInt glyph = referenceGlyphOf(reference.face, record.code);
        // Glyph 0 stands for missing characters; only its first slot has metrics.
        bool laterMissing = glyph == 0 && missingSeen;
        // Updated after laterMissing is worked out, so the first slot with glyph 0 is still
        // compared with real metrics and the following ones with 0.
        missingSeen = missingSeen || glyph == 0;
        ReferenceGlyph expected = loadReferenceGlyph(reference.face, glyph);
        ASSERT_TRUE(expected.loaded) << path << " glyph " << glyph;
        ++out.compared;
        // TrueType points are compared one by one. CFF contours may write the same line or closing
        // step differently, so they are first brought into a common form of segments.
        bool same = kind == TrueType ? withoutClosingCopies(record.contours) == expected.contours
                                     : segmentsOfOurs(record.contours) == segmentsOfFreeType(expected.contours);
        // The counter goes up at each outline that differs, since the increment is reached just
        // when same is false; the text is written when it was still 0.
        if (!same && out.outlines++ == 0)
            out.first = path + " code " + std::to_string(record.code) + " glyph " + std::to_string(glyph) + "\n ours " +
                        describe(record.contours) + "\n freetype " + describe(expected.contours);
        if (record.advanceWidth != (laterMissing ? 0 : expected.advance)) ++out.advances;
        // The expected bearing is read from the font's own table, because FreeType's glyph metrics
        // take theirs from the box around the outline, which need not agree with it.
        if (record.leftSideBearing != (laterMissing ? 0 : referenceSfntBearing(reference.face, glyph))) ++out.bearings;
    }
}

} // namespace

TEST(FontReference, DejaVuTrueTypeMatchesFreeType) {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSerif.ttf"}) {
        std::string path = std::string(kDejaVuDir) + name;
        Mismatches latin;
        compareSfntFont(path, TrueType, nullptr, latin);
        ReferenceFace reference(path);
        DynArray<uint16_t> codes = unicodeCodesAbove255(reference.face);
        // Makes sure that the second pass covers a wide range of glyphs, not just an empty or tiny
        // list.
        ASSERT_GT(codes.count(), 1000);
        Mismatches unicode;
        compareSfntFont(path, TrueType, &codes, unicode);
        // One record for each of the 256 slots. This also fails if the helper stopped early, which
        // the zero counts below would not show.
        EXPECT_EQ(latin.compared, 256);
        EXPECT_EQ(latin.outlines + unicode.outlines, 0) << latin.first << unicode.first;
        EXPECT_EQ(latin.advances + unicode.advances, 0) << name;
        EXPECT_EQ(latin.bearings + unicode.bearings, 0) << name;
    }
}

TEST(FontReference, UrwOpenTypeCffMatchesFreeType) {
    std::vector<std::string> fonts = filesIn(kUrwOpenTypeDir, ".otf");
    // The exact number is pinned so that an incomplete font package fails here and does not just
    // shorten the loop.
    ASSERT_EQ(fonts.size(), 35u);
    Mismatches total;
    for (const std::string& path : fonts) {
        compareSfntFont(path, OpenType, nullptr, total);
        ReferenceFace reference(path);
        DynArray<uint16_t> codes = unicodeCodesAbove255(reference.face);
        compareSfntFont(path, OpenType, &codes, total);
    }
    EXPECT_EQ(total.outlines, 0) << total.first;
    EXPECT_EQ(total.advances, 0);
    EXPECT_EQ(total.bearings, 0);
}

TEST(FontReference, UrwType1MatchesFreeType) {
    std::vector<std::string> fonts = filesIn(kUrwType1Dir, ".t1");
    ASSERT_EQ(fonts.size(), 35u);
    Mismatches total;
    for (const std::string& path : fonts) {
        ReferenceFace reference(path);
        ASSERT_NE(reference.face, nullptr);
        Font font(true, Type1, "", path, nullptr);
        ASSERT_EQ(font.status, 0) << path << ": " << font.statusText();
        for (const GlyphRecord& record : font.glyphRecords) {
            // Type 1 glyphs have names, so the pairing needs no character map, and a fault in code
            // mapping cannot be mistaken for a fault in an outline.
            FT_UInt glyph = FT_Get_Name_Index(reference.face, record.name.c_str());
            ASSERT_NE(glyph, 0u) << record.name;
            ReferenceGlyph expected = loadReferenceGlyph(reference.face, glyph);
            ASSERT_TRUE(expected.loaded);
            ++total.compared;
            if (segmentsOfOurs(record.contours) != segmentsOfFreeType(expected.contours) && total.outlines++ == 0)
                total.first = path + " " + record.name + "\n ours " + describe(record.contours) + "\n freetype " +
                              describe(expected.contours);
            if (record.advanceWidth != expected.advance) ++total.advances;
            // A glyph without contours, such as the space, has no box from which FreeType could
            // take a bearing, so its value is not compared.
            if (record.leftSideBearing != expected.bearingX && !expected.contours.empty()) ++total.bearings;
        }
    }
    // More than 5250 glyphs in all, an average above 150 for each of the 35 fonts.
    EXPECT_GT(total.compared, 35 * 150);
    EXPECT_EQ(total.outlines, 0) << total.first;
    EXPECT_EQ(total.advances, 0);
    EXPECT_EQ(total.bearings, 0);
}
