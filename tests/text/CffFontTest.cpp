// OpenType fonts with CFF tables built in the test: the face chosen by name in a table of several fonts,
// local subroutines through FDSelect in a CID-keyed font, and hostile charstrings.
#include "SfntBuilder.h"
#include "text/Font.h"

#include <gtest/gtest.h>

using namespace orvalis;

namespace {

enum : uint8_t { rlineto = 5, callsubr = 10, returnOp = 11, endchar = 14, rmoveto = 21, callgsubr = 29 };

uint8_t n(int value) {
    return uint8_t(value + 139);
}

Bytes dictInt(int value) {
    return Bytes16().u8(29).u32(uint32_t(value)).bytes;
}

Bytes index(const std::vector<Bytes>& items) {
    Bytes16 out;
    out.u16(int(items.size()));
    if (items.empty()) return out.bytes;
    out.u8(4);
    uint32_t offset = 1;
    out.u32(offset);
    for (const Bytes& item : items) {
        offset += uint32_t(item.size());
        out.u32(offset);
    }
    for (const Bytes& item : items) out.append(item);
    return out.bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A square charstring of the given side, starting at (x, 0).
Bytes square(int x, int side) {
    return {n(x), n(0), rmoveto, n(side), n(0), rlineto, n(0), n(side), rlineto, n(-side), n(0), rlineto, endchar};
}

struct CffFont {
    std::string name;
    std::vector<Bytes> charStrings;
};

// A CFF table of several fonts, each with a Private DICT without subroutines. Everything after the
// header-and-INDEX part is laid out at offsets fixed in advance, with five-byte DICT integers.
Bytes multiFontCff(const std::vector<CffFont>& fonts) {
    const size_t count = fonts.size();
    std::vector<Bytes> names;
    for (const CffFont& font : fonts) names.push_back(Bytes(font.name.begin(), font.name.end()));
    // Top DICT: CharStrings (6 bytes) and Private (11 bytes): 17 bytes each.
    const size_t topDictSize = 17;
    Bytes header = {1, 0, 4, 4};
    size_t fixedPart = header.size() + index(names).size() +
                       index(std::vector<Bytes>(count, Bytes(topDictSize))).size() + index({}).size() +
                       index({}).size();
    std::vector<Bytes> dicts;
    Bytes tail;
    const Bytes privateDict = concat({dictInt(0), Bytes{20}});
    for (const CffFont& font : fonts) {
        size_t charStringsAt = fixedPart + tail.size();
        tail = concat({tail, index(font.charStrings)});
        size_t privateAt = fixedPart + tail.size();
        tail = concat({tail, privateDict});
        dicts.push_back(concat({dictInt(int(charStringsAt)), Bytes{17}, dictInt(int(privateDict.size())),
                                dictInt(int(privateAt)), Bytes{18}}));
    }
    return concat({header, index(names), index(dicts), index({}), index({}), tail});
}

Bytes openTypeFont(const Bytes& cff, int glyphCount) {
    std::map<int, int> codes;
    for (int glyph = 1; glyph < glyphCount; ++glyph) codes[64 + glyph] = glyph;
    std::vector<std::pair<int, int>> metrics(size_t(glyphCount), {500, 0});
    SfntBuilder builder = SfntBuilder::withGlyphs(std::vector<Bytes>(size_t(glyphCount)), metrics,
                                                  cmapTable({{{3, 1}, cmapFormat4(codes)}}));
    builder.remove("glyf");
    builder.remove("loca");
    builder.set("CFF ", cff);
    return builder.build();
}

struct ReadFont {
    Bytes data;
    Font font;
    ReadFont(Bytes bytes, const char* name)
        : data(std::move(bytes)), font(true, OpenType, name, data.data(), int32_t(data.size()), nullptr) {}
    const GlyphRecord& record(int code) const { return font.glyphRecords.at(size_t(code)); }
};

} // namespace

TEST(CffFont, FontOfSeveralChosenByName) {
    Bytes cff = multiFontCff(
        {{"Alpha", {{endchar}, square(0, 10), square(0, 20)}}, {"Beta", {{endchar}, square(5, 30), square(5, 40)}}});
    Bytes font = openTypeFont(cff, 3);
    ReadFont beta(font, "Beta");
    ASSERT_EQ(beta.font.glyphRecords.size(), 256u);
    ASSERT_EQ(beta.record(65).contours.size(), 1u);
    EXPECT_EQ(beta.record(65).contours[0][0], (GlyphPoint{5, 0, true}));
    EXPECT_EQ(beta.record(66).contours[0][3], (GlyphPoint{45, 0, true}));
    EXPECT_EQ(beta.record(65).advanceWidth, 500);

    ReadFont alpha(font, "Alpha");
    EXPECT_EQ(alpha.record(65).contours[0][3], (GlyphPoint{10, 0, true}));

    ReadFont none(font, "Gamma");
    EXPECT_TRUE(none.font.glyphRecords.empty());
    EXPECT_EQ(none.font.status, 1);
    EXPECT_STREQ(none.font.statusText(), "Invalid OpenType font: the 'CFF ' table cannot be read.");
}

TEST(CffFont, SingleFontIgnoresTheName) {
    Bytes font = openTypeFont(multiFontCff({{"Alpha", {{endchar}, square(0, 10)}}}), 2);
    ReadFont read(font, "Anything");
    EXPECT_EQ(read.record(65).contours.size(), 1u);
}

TEST(CffFont, CidFontTakesLocalSubroutinesFromTheGlyphsFontDict) {
    // Two font DICTs whose local subroutine 0 draws lines of different length; glyph 1 uses font DICT 0,
    // glyph 2 font DICT 1, by FDSelect format 3.
    const Bytes charString = {n(0), n(0), rmoveto, n(-107), callsubr, endchar};
    const Bytes charStrings = index({{endchar}, charString, charString});
    const std::vector<Bytes> subrs = {index({{n(10), n(0), rlineto, returnOp}}),
                                      index({{n(30), n(0), rlineto, returnOp}})};
    // Layout after the fixed part: CharStrings, FDSelect, FDArray, then per font DICT its Private DICT and Subrs.
    const Bytes header = {1, 0, 4, 4};
    const Bytes names = index({Bytes{'C', 'I', 'D'}});
    // Top DICT: ROS (3 ints and 12 30), CharStrings, FDArray (12 36), FDSelect (12 37).
    const size_t topSize = 15 + 2 + 6 + 7 + 7;
    const size_t fixed =
        header.size() + names.size() + index({Bytes(topSize)}).size() + index({}).size() + index({}).size();
    const size_t charStringsAt = fixed;
    const Bytes fdSelect = {3, 0, 2, 0, 0, 0, 0, 2, 1, 0, 3};
    const size_t fdSelectAt = charStringsAt + charStrings.size();
    const size_t fdArrayAt = fdSelectAt + fdSelect.size();
    // Each Private DICT: Subrs (6 bytes) right after it, so its offset is the DICT's size.
    const Bytes privateDict = concat({dictInt(6), Bytes{19}});
    const size_t fontDictSize = 11;
    const size_t fdArraySize = index({Bytes(fontDictSize), Bytes(fontDictSize)}).size();
    size_t at = fdArrayAt + fdArraySize;
    std::vector<Bytes> fontDicts;
    Bytes privates;
    for (const Bytes& localSubrs : subrs) {
        fontDicts.push_back(concat({dictInt(int(privateDict.size())), dictInt(int(at)), Bytes{18}}));
        privates = concat({privates, privateDict, localSubrs});
        at += privateDict.size() + localSubrs.size();
    }
    const Bytes top = concat({dictInt(0), dictInt(0), dictInt(0), Bytes{12, 30}, dictInt(int(charStringsAt)), Bytes{17},
                              dictInt(int(fdArrayAt)), Bytes{12, 36}, dictInt(int(fdSelectAt)), Bytes{12, 37}});
    ASSERT_EQ(top.size(), topSize);
    Bytes cff =
        concat({header, names, index({top}), index({}), index({}), charStrings, fdSelect, index(fontDicts), privates});
    ReadFont read(openTypeFont(cff, 3), "");
    ASSERT_EQ(read.record(65).contours.size(), 1u);
    EXPECT_EQ(read.record(65).contours[0][3], (GlyphPoint{10, 0, true}));
    EXPECT_EQ(read.record(66).contours[0][3], (GlyphPoint{30, 0, true}));
}

TEST(CffFont, CharstringsThatCallWithoutEndAreBounded) {
    // A global subroutine that calls itself eight times: a call tree of 8^10 calls, far too large to run. The
    // glyph is left empty, and quickly.
    Bytes subr = {n(1), n(0), rlineto};
    for (int i = 0; i < 8; ++i) subr.insert(subr.end(), {n(-107), callgsubr});
    subr.push_back(returnOp);
    Bytes header = {1, 0, 4, 4};
    Bytes names = index({Bytes{'A'}});
    Bytes charStrings = index({{endchar}, {n(0), n(0), rmoveto, n(-107), callgsubr, endchar}});
    Bytes globals = index({subr});
    const size_t fixed = header.size() + names.size() + index({Bytes(6)}).size() + index({}).size() + globals.size();
    Bytes top = concat({dictInt(int(fixed)), Bytes{17}});
    Bytes cff = concat({header, names, index({top}), index({}), globals, charStrings});
    ReadFont read(openTypeFont(cff, 2), "");
    ASSERT_EQ(read.font.glyphRecords.size(), 256u);
    EXPECT_TRUE(read.record(65).contours.empty());
    // The font still loads, but says that a glyph was damaged.
    EXPECT_EQ(read.font.status, 0);
    EXPECT_EQ(read.font.damagedGlyphs, 1);
    EXPECT_STREQ(read.font.statusText(), "Some glyphs of the font are damaged and were left empty.");
}

TEST(CffFont, FontCutShortAtAnyByteFails) {
    Bytes whole = openTypeFont(multiFontCff({{"Alpha", {{endchar}, square(0, 10), square(0, 20)}}}), 3);
    ASSERT_EQ(ReadFont(whole, "").font.status, 0);
    // Only padding may follow the last table's data.
    size_t end = whole.size();
    while (end > 0 && whole[end - 1] == 0) --end;
    for (size_t size = 0; size + 3 < end; ++size) {
        ReadFont read(Bytes(whole.begin(), whole.begin() + long(size)), "");
        ASSERT_EQ(read.font.status, 1) << size;
        EXPECT_TRUE(read.font.glyphRecords.empty());
    }
}
