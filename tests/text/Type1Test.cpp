// The Type 1 reader on fonts assembled in the test (clear text, eexec-encrypted private part, encrypted
// charstrings) and on the installed URW fonts in their three file forms; the charstring interpreter on
// hand-made charstrings.
#include "FreeTypeReference.h"
#include "text/Font.h"
#include "FontTraceCapture.h"
#include "text/Type1FontParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace orvalis;

namespace {

using Bytes = std::vector<uint8_t>;

// Charstring commands by byte. Those behind escape take a second byte that the tests write as a
// plain number: 6 is seac, 12 div, 16 callothersubr and 17 pop.
enum : uint8_t {
    hstem = 1,
    rlineto = 5,
    closepath = 9,
    callsubr = 10,
    returnOp = 11,
    escape = 12,
    hsbw = 13,
    endchar = 14,
    rmoveto = 21
};

// One-byte charstring number, good for -107 to 107 only (bytes 32 to 246); beyond that the byte
// would mean a command or the start of a longer number. Larger values are spelled out in two
// bytes: 248, 136 is (248 - 247) * 256 + 136 + 108 = 500, 248, 236 is 600 and 247, 86 is 194.
uint8_t n(int value) {
    return uint8_t(value + 139);
}

// Type 1 cipher, used with key 55665 for the private part and 4330 for charstrings. Each cipher
// byte feeds the next key, so a reader must take the bytes in order from the first one. The sum is
// unsigned because the product can pass the range of int; only its low 16 bits are kept.
Bytes encrypt(const Bytes& plain, uint16_t key) {
    Bytes out;
    for (uint8_t p : plain) {
        uint8_t c = uint8_t(p ^ (key >> 8));
        key = uint16_t((uint32_t(c) + key) * 52845u + 22719u);
        out.push_back(c);
    }
    return out;
}

// Puts four lead bytes before the commands, the number a reader drops after decryption when the
// font gives no lenIV. The result is a string that may hold any byte value, zero included, so its
// size and not a terminator tells its end.
std::string encryptedCharstring(const Bytes& plain) {
    Bytes withLead = {0, 0, 0, 0};
    withLead.insert(withLead.end(), plain.begin(), plain.end());
    Bytes cipher = encrypt(withLead, 4330);
    return std::string(cipher.begin(), cipher.end());
}

// Parts of a small Type 1 font. A test changes the fields first and then asks for a file form;
// each call assembles the bytes anew from the fields.
struct Type1Source {
    std::string encoding = "/Encoding StandardEncoding def\n";
    std::string matrix = "/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n";
    // A whole "/lenIV ... def" line, or empty for the default of four. It changes only what the
    // font claims: the charstrings get four lead bytes either way.
    std::string lenIV;
    std::vector<Bytes> subrs;
    std::vector<std::pair<std::string, Bytes>> glyphs;

    // Ends right after the line feed behind eexec, so the encrypted bytes or their hexadecimal
    // digits must follow directly.
    std::string clearText() const {
        return "%!PS-AdobeFont-1.0: Test 001.000\n/FontName /Test def\n" + matrix + encoding +
               "currentdict end\ncurrentfile eexec\n";
    }
    // Charstrings are encrypted on their own and then once more with the text around them. The
    // length before each RD counts cipher bytes, lead bytes included, and is the only way past
    // them, as the data may contain spaces or anything that looks like a token.
    Bytes privatePart() const {
        std::string text =
            "\r\ndup /Private 8 dict dup begin\n" + lenIV + "/Subrs " + std::to_string(subrs.size()) + " array\n";
        for (size_t i = 0; i < subrs.size(); ++i) {
            std::string cipher = encryptedCharstring(subrs[i]);
            text += "dup " + std::to_string(i) + " " + std::to_string(cipher.size()) + " RD " + cipher + " NP\n";
        }
        text += "ND\n2 index /CharStrings " + std::to_string(glyphs.size()) + " dict dup begin\n";
        for (const auto& [name, plain] : glyphs) {
            std::string cipher = encryptedCharstring(plain);
            text += "/" + name + " " + std::to_string(cipher.size()) + " RD " + cipher + " ND\n";
        }
        text += "end\nend\nreadonly put\nput\ndup /FontName get exch definefont pop\nmark currentfile closefile\n";
        // With four zero bytes in front the first cipher byte is 55665 >> 8 = 0xD9, which is no
        // hexadecimal digit, so the binary form cannot be mistaken for the hexadecimal one.
        Bytes plain = {0, 0, 0, 0};
        plain.insert(plain.end(), text.begin(), text.end());
        return encrypt(plain, 55665);
    }
    // The zeros and cleartomark that close the clear text: 78 characters, a length the cut test
    // subtracts.
    std::string trailer() const { return "\n" + std::string(64, '0') + "\ncleartomark\n"; }

    // Hexadecimal form, 32 bytes to a line. With spacedPairs, white space follows each of the
    // first eight pairs, a space and a tab in turn with a carriage return and line feed.
    Bytes pfa(bool capitals = false, bool spacedPairs = false) const {
        std::string text = clearText();
        static const char* small = "0123456789abcdef";
        static const char* large = "0123456789ABCDEF";
        const char* digits = capitals ? large : small;
        int column = 0;
        for (uint8_t byte : privatePart()) {
            text += digits[byte >> 4];
            text += digits[byte & 15];
            if (spacedPairs && column < 8) text += column % 2 ? "\r\n" : " \t";
            if (++column % 32 == 0) text += '\n';
        }
        text += trailer();
        return Bytes(text.begin(), text.end());
    }
    // Segmented form: byte 128, the type (1 text, 2 binary), a four-byte length with the low byte
    // first, then the body. The closing segment of type 3 has no length.
    Bytes pfb(size_t privateSegments = 1) const {
        Bytes out;
        auto segment = [&](int type, const Bytes& body) {
            out.insert(out.end(), {128, uint8_t(type)});
            uint32_t length = uint32_t(body.size());
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(length >> (8 * i)));
            out.insert(out.end(), body.begin(), body.end());
        };
        std::string clear = clearText();
        std::string tail = trailer();
        segment(1, Bytes(clear.begin(), clear.end()));
        Bytes privateBytes = privatePart();
        for (size_t part = 0; part < privateSegments; ++part) {
            // Neighbouring parts share the same rounded edge, so no byte is lost or doubled: 100
            // bytes in 3 parts split at 33 and 66.
            size_t from = privateBytes.size() * part / privateSegments;
            size_t to = privateBytes.size() * (part + 1) / privateSegments;
            segment(2, Bytes(privateBytes.begin() + long(from), privateBytes.begin() + long(to)));
        }
        segment(1, Bytes(tail.begin(), tail.end()));
        out.insert(out.end(), {128, 3});
        return out;
    }
};

// Reads a font from bytes it keeps itself. The order of the members matters: data must be filled
// before font is constructed from its pointer and size.
struct ReadType1 {
    Bytes data;
    Font font;
    explicit ReadType1(Bytes bytes)
        : data(std::move(bytes)), font(true, Type1, "", data.data(), int32_t(data.size()), nullptr) {}
    // Null when no record has the code, which tests use to check that a character is absent. The
    // pointer leads into font and is good only while this object lives.
    const GlyphRecord* record(int code) const {
        for (const GlyphRecord& r : font.glyphRecords)
            if (r.code == code) return &r;
        return nullptr;
    }
};

// hsbw 0 500, a 100-unit square from (x, 0), closepath.
Bytes square(int x = 0) {
    // Only three sides are drawn; closepath has to add the fourth. The side bearing is 0, so the
    // first point lies at x itself.
    return {n(0),    248,  136,    hsbw,    n(x),    n(0), rmoveto, n(100),    n(0),
            rlineto, n(0), n(100), rlineto, n(-100), n(0), rlineto, closepath, endchar};
}

// Each glyph starts at another x, so a record that got the wrong outline shows in its first point.
// "A" stays first because a test replaces the charstring of glyphs[0].
Type1Source sampleSource() {
    Type1Source source;
    source.glyphs = {{"A", square(10)}, {"eacute", square(20)}, {"Zcaron", square(30)}, {"acute", square(40)}};
    return source;
}

// Compares by position, so the same records in another order count as different. The sizes are
// checked first, which keeps the indexing of b in range.
bool sameRecords(const Font& a, const Font& b) {
    if (a.glyphRecords.size() != b.glyphRecords.size()) return false;
    for (size_t i = 0; i < a.glyphRecords.size(); ++i) {
        const GlyphRecord& x = a.glyphRecords[i];
        const GlyphRecord& y = b.glyphRecords[i];
        if (x.code != y.code || x.name != y.name || x.contours != y.contours || x.advanceWidth != y.advanceWidth ||
            x.leftSideBearing != y.leftSideBearing)
            return false;
    }
    return true;
}

// Runs a charstring (no leading bytes) into a record of code 0.
GlyphRecord runPlain(Type1FontParser& parser, const Bytes& plain, int code = 0) {
    // Stays set on the parser after the call. With 0 the first byte already counts as a command or
    // number; a larger value would swallow the start of the charstring.
    parser.lenIV = 0;
    GlyphRecord record;
    record.code = code;
    parser.runCharstring(plain, &record);
    return record;
}

// The parser is constructed on font, so font has to be declared first. Tests reuse one object for
// several runs, and subroutines added to the parser stay for the later ones.
struct Interpreter {
    Font font;
    Type1FontParser parser{font};
};

} // namespace

// Records carry Windows codes, not those of StandardEncoding, which puts acute at 194 and has no
// code at all for eacute and Zcaron. These are found by their names.
TEST(Type1Reader, StandardEncodingNamesCodes) {
    ReadType1 read(sampleSource().pfa());
    ASSERT_EQ(read.font.status, 0) << read.font.statusText();
    EXPECT_EQ(read.font.unitsPerEm, 1000);
    ASSERT_NE(read.record(65), nullptr);
    EXPECT_EQ(read.record(65)->name, "A");
    ASSERT_NE(read.record(233), nullptr);
    EXPECT_EQ(read.record(233)->name, "eacute");
    // Zcaron is Windows code 142; acute 180.
    ASSERT_NE(read.record(142), nullptr);
    EXPECT_EQ(read.record(142)->name, "Zcaron");
    // One record per glyph of the font: codes without a glyph get no empty record.
    EXPECT_EQ(read.font.glyphRecords.size(), 4u);
    EXPECT_EQ(read.record(65)->advanceWidth, 500);
    EXPECT_EQ(read.record(65)->contours[0][0], (GlyphPoint{10, 0, true}));
}

TEST(Type1Reader, CapitalHexadecimalAndBinarySegmentsReadTheSame) {
    Type1Source source = sampleSource();
    ReadType1 small(source.pfa());
    ReadType1 large(source.pfa(true));
    ReadType1 binary(source.pfb());
    EXPECT_TRUE(sameRecords(small.font, large.font));
    EXPECT_TRUE(sameRecords(small.font, binary.font));
    EXPECT_EQ(binary.font.status, 0) << binary.font.statusText();
}

// The file's first four characters after eexec are d, 9, a space and a tab. A check that wants
// four digits in a row would take them for binary data and decrypt nonsense.
TEST(Type1Reader, HexadecimalWithWhiteSpaceBetweenTheFirstPairsIsHexadecimal) {
    Type1Source source = sampleSource();
    ReadType1 plain(source.pfa());
    ReadType1 spaced(source.pfa(false, true));
    EXPECT_EQ(spaced.font.status, 0) << spaced.font.statusText();
    EXPECT_EQ(spaced.font.glyphRecords.size(), 4u);
    EXPECT_TRUE(sameRecords(plain.font, spaced.font));
}

// The cuts fall at arbitrary places, inside charstrings too. The cipher key must run on over a
// segment's edge: started afresh there, it would spoil what follows.
TEST(Type1Reader, PrivatePartSplitOverSeveralSegmentsIsOneStream) {
    Type1Source source = sampleSource();
    ReadType1 one(source.pfb());
    for (size_t segments : {2, 3, 7}) {
        ReadType1 split(source.pfb(segments));
        EXPECT_EQ(split.font.status, 0) << split.font.statusText();
        EXPECT_EQ(split.font.glyphRecords.size(), 4u) << segments;
        EXPECT_TRUE(sameRecords(one.font, split.font)) << segments;
    }
}

TEST(Type1Reader, CharstringBeyondItsBudgetIsReportedAsDamaged) {
    // A subroutine calling itself eight times: 8^10 calls, far beyond what a glyph may run. The glyph is
    // left empty, and the font loads but says so.
    Type1Source source = sampleSource();
    Bytes callsItself;
    // This becomes subroutine 3. A limit on nesting alone does not stop it, since 8^10 is over a
    // thousand million calls; the total work of a glyph needs a bound as well.
    for (int i = 0; i < 8; ++i) callsItself.insert(callsItself.end(), {n(3), callsubr});
    callsItself.push_back(returnOp);
    // Three plain returns fill numbers 0 to 2, so that the self-calling one gets index 3, the
    // number it calls.
    source.subrs = {{returnOp}, {returnOp}, {returnOp}, callsItself};
    source.glyphs[0].second = {n(0), 248, 136, hsbw, n(0), n(0), rmoveto, n(3), callsubr, endchar};
    ReadType1 read(source.pfa());
    EXPECT_EQ(read.font.status, 0);
    ASSERT_NE(read.record(65), nullptr);
    EXPECT_TRUE(read.record(65)->contours.empty());
    // Only "A" runs the subroutine, so the count is exactly one, and the glyphs after it still
    // read.
    EXPECT_EQ(read.font.damagedGlyphs, 1);
    EXPECT_STREQ(read.font.statusText(), "Some glyphs of the font are damaged and were left empty.");
    EXPECT_FALSE(read.record(233)->contours.empty());
}

TEST(Type1Reader, CustomEncoding) {
    Type1Source source = sampleSource();
    // The second entry has no space between 67 and /acute: the slash alone must end the number.
    source.encoding = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\ndup 66 /A put\n"
                      "dup 67/acute put\nreadonly def\n";
    ReadType1 read(source.pfa());
    EXPECT_EQ(read.font.type1Encoding, 2);
    // Each character shows the glyph named after it, wherever the encoding puts it: B and C have no glyph
    // of their own, and A and the acute accent stay themselves.
    EXPECT_EQ(read.record(66), nullptr);
    EXPECT_EQ(read.record(67), nullptr);
    ASSERT_NE(read.record(65), nullptr);
    EXPECT_EQ(read.record(65)->name, "A");
    ASSERT_NE(read.record(180), nullptr);
    EXPECT_EQ(read.record(180)->name, "acute");

    // A symbol font, whose glyph names name no character, is shown by its own encoding.
    Type1Source symbolSource = source;
    // Neither name stands for a character, so the codes 65 and 233 can come only from the encoding
    // array.
    symbolSource.glyphs = {{"a20", square(10)}, {"a21", square(20)}};
    symbolSource.encoding = "/Encoding 256 array\ndup 65 /a20 put\ndup 233 /a21 put\nreadonly def\n";
    ReadType1 symbol(symbolSource.pfa());
    ASSERT_NE(symbol.record(65), nullptr);
    EXPECT_EQ(symbol.record(65)->name, "a20");
    ASSERT_NE(symbol.record(233), nullptr);
    EXPECT_EQ(symbol.record(233)->name, "a21");

    // An array that assigns nothing must not hide the glyphs: "A" is still found by its name.
    source.encoding = "/Encoding 256 array\nreadonly def\n";
    ReadType1 standard(source.pfa());
    EXPECT_NE(standard.record(65), nullptr);
}

// Coordinates are brought to 1000 units per em: 0.002 / 0.001 doubles each step of the charstring.
TEST(Type1Reader, FontMatrixScalesDeltas) {
    Type1Source source = sampleSource();
    source.matrix = "/FontMatrix [0.002 0 0 0.002 0 0] readonly def\n";
    ReadType1 read(source.pfa());
    const GlyphRecord* a = read.record(65);
    ASSERT_NE(a, nullptr);
    // The square's side doubles, and so does the side bearing point.
    EXPECT_EQ(a->contours[0][0], (GlyphPoint{0 + 20, 0, true}));
    // A line is stored as three points, so index 3 is the end of the first side: (10 + 100) * 2 =
    // 220.
    EXPECT_EQ(a->contours[0][3], (GlyphPoint{20 + 200, 0, true}));
}

// The glyph keeps its record, found by name, but its charstring is not run and leaves no contour.
TEST(Type1Reader, NegativeLenIVRunsNothing) {
    Type1Source source = sampleSource();
    source.lenIV = "/lenIV -1 def\n";
    ReadType1 read(source.pfa());
    ASSERT_NE(read.record(65), nullptr);
    EXPECT_TRUE(read.record(65)->contours.empty());
}

// The cases stop at successive stages: a wrong first byte, a percent sign without the exclamation
// mark, and a good header with no eexec part behind it.
TEST(Type1Reader, BrokenFilesReportTheirErrors) {
    struct Case {
        Bytes data;
        const char* error;
    } cases[] = {
        {{0, '%', '!'}, "Invalid Type 1 font (2)."},
        {Bytes{'%', 'x', '\n', 'a'}, "Invalid Type 1 font (3)."},
        {Bytes{'%', '!', 'P', 'S', '\n', '/', 'a', ' ', 'b', '\n'}, "Unable to locate font outline data."},
    };
    for (const Case& c : cases) {
        ReadType1 read(c.data);
        EXPECT_EQ(read.font.status, 1);
        EXPECT_STREQ(read.font.statusText(), c.error);
        // The same bytes loaded the other way, with false as first argument: after a failure the
        // advances must read as zero rather than hold leftovers.
        Font built(false, Type1, "", c.data.data(), int32_t(c.data.size()), nullptr);
        for (int slot = 0; slot < built.slotCount(); ++slot) ASSERT_EQ(built.advances[slot], 0.0f);
    }
    // This constructor takes a path instead of bytes, so the failure comes from opening the file.
    Font missing(true, Type1, "", "/nonexistent/font.pfb", nullptr);
    EXPECT_STREQ(missing.statusText(), "Unable to open file for reading.");
}

TEST(Type1Reader, FontCutShortAtAnyByteFails) {
    // A .pfb file ends with its end-of-file segment; a .pfa file's private part ends with "closefile" (whose
    // last hexadecimal pairs, the line feed after it, may go), after which only the trailer of zeros follows.
    Type1Source source = sampleSource();
    Bytes pfb = source.pfb();
    Bytes pfa = source.pfa();
    struct Form {
        const Bytes& whole;
        // Sizes below this must fail. For the .pfa the longest cut still loses seven characters
        // before the trailer; even if one is a line end, the other six are three bytes, so the
        // last letters of "closefile" are gone.
        size_t cutBelow;
    } forms[] = {{pfb, pfb.size()}, {pfa, pfa.size() - source.trailer().size() - 6}};
    for (const Form& form : forms) {
        for (size_t size = 0; size < form.cutBelow; ++size) {
            Bytes cut(form.whole.begin(), form.whole.begin() + long(size));
            ReadType1 read(cut);
            ASSERT_EQ(read.font.status, 1) << size << " of " << form.whole.size();
            EXPECT_TRUE(read.font.glyphRecords.empty());
        }
        EXPECT_EQ(ReadType1(form.whole).font.status, 0);
    }
}

// Needs the URW font at this path and the t1ascii and t1binary tools on the machine.
TEST(Type1Reader, InstalledFontInItsThreeFormsGivesIdenticalRecords) {
    const std::string original = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
    std::string folder = (std::filesystem::temp_directory_path() / "kinemora-type1-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the paths below must be built after
    // it.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string pfa = folder + "/font.pfa";
    const std::string pfb = folder + "/font.pfb";
    ASSERT_EQ(std::system(("t1ascii " + original + " " + pfa).c_str()), 0);
    ASSERT_EQ(std::system(("t1binary " + original + " " + pfb).c_str()), 0);
    Font raw(true, Type1, "", original, nullptr);
    Font ascii(true, Type1, "", pfa, nullptr);
    Font binary(true, Type1, "", pfb, nullptr);
    // The records were filled while the fonts were constructed, so the files can go before the
    // comparison.
    std::filesystem::remove_all(folder);
    // Guards against three equally empty fonts, which would compare as the same.
    EXPECT_GT(raw.glyphRecords.size(), 200u);
    EXPECT_TRUE(sameRecords(raw, ascii));
    EXPECT_TRUE(sameRecords(raw, binary));
}

// hsbw puts the current point at (50, 0), and the rmoveto of (0, 0) starts the contour there.
TEST(Type1Charstring, SideBearingPlacesFirstPoint) {
    Interpreter it;
    GlyphRecord record = runPlain(it.parser, {n(50), 248, 236, hsbw, n(0), n(0), rmoveto, endchar});
    EXPECT_EQ(record.leftSideBearing, 50);
    EXPECT_EQ(record.advanceWidth, 600);
    ASSERT_EQ(record.contours.size(), 1u);
    EXPECT_EQ(record.contours[0][0], (GlyphPoint{50, 0, true}));
}

TEST(Type1Charstring, ClosepathAddsLineOnlyWhenNeeded) {
    Interpreter it;
    GlyphRecord open = runPlain(it.parser, {n(0), n(0), rmoveto, n(10), n(0), rlineto, closepath, endchar});
    // One start point, three for the line drawn and three for the line closepath adds: 7.
    EXPECT_EQ(open.contours[0].size(), 7u);
    GlyphRecord closed =
        runPlain(it.parser, {n(0), n(0), rmoveto, n(10), n(0), rlineto, n(-10), n(0), rlineto, closepath, endchar});
    // Also 1 + 3 + 3, but both lines are drawn here. A needless closing line would make it 10.
    EXPECT_EQ(closed.contours[0].size(), 7u);
    EXPECT_EQ(closed.contours[0].back(), closed.contours[0].front());
}

// With no closepath before it, the second rmoveto does not start a contour of its own.
TEST(Type1Charstring, ContoursWithoutClosepathJoin) {
    Interpreter it;
    GlyphRecord record = runPlain(
        it.parser, {n(0), n(0), rmoveto, n(10), n(0), rlineto, n(20), n(20), rmoveto, n(10), n(0), rlineto, endchar});
    EXPECT_EQ(record.contours.size(), 1u);
}

// Subroutines 1 and 0 open and end a flex. Neither is defined in this parser, so the interpreter
// has to know the numbers itself.
TEST(Type1Charstring, FlexDrawsTwoCurvesFromSeventeenValues) {
    Interpreter it;
    Bytes flex = {n(0), n(0), rmoveto, n(1), callsubr};
    // The reference point and six more points, each left on the stack by an rmoveto.
    for (int i = 0; i < 7; ++i) flex.insert(flex.end(), {n(10), n(i == 0 ? 0 : 1), rmoveto});
    Bytes ending = flex;
    // Seven pairs make 14 values; 50, 60 and 0 bring them to 17, and the last 0 is the
    // subroutine's number.
    ending.insert(ending.end(), {n(50), n(60), n(0), n(0), callsubr, endchar});
    GlyphRecord record = runPlain(it.parser, ending);
    ASSERT_EQ(record.contours.size(), 1u);
    ASSERT_EQ(record.contours[0].size(), 7u);
    // The end point is the sum of the moves, 7 * 10 = 70 and 0 + 6 * 1 = 6, not the 60 and 0 given
    // at the end.
    EXPECT_EQ(record.contours[0][6], (GlyphPoint{70, 6, true}));

    // Two moves leave far too few values for a flex, so no curve is drawn and only the start point
    // stays.
    Bytes shortFlex = {n(0),    n(0),  rmoveto, n(1),    callsubr, n(10),    n(0),
                       rmoveto, n(10), n(0),    rmoveto, n(0),     callsubr, endchar};
    GlyphRecord none = runPlain(it.parser, shortFlex);
    EXPECT_EQ(none.contours[0].size(), 1u);
}

TEST(Type1Charstring, SubroutineCalls) {
    Interpreter it;
    // The line comes before the call, so each level reached adds exactly one line, and counting
    // points counts the levels.
    it.parser.addSubroutine(5, {n(0), n(10), rlineto, n(5), callsubr, returnOp});
    GlyphRecord record = runPlain(it.parser, {n(0), n(0), rmoveto, n(5), callsubr, n(2), callsubr, endchar});
    // The subroutine calls itself until the nesting depth passes 10: eleven lines of three points each.
    ASSERT_EQ(record.contours.size(), 1u);
    EXPECT_EQ(record.contours[0].size(), 1u + 11 * 3);

    // Created after the first run and before the second, so that it is there to take the message
    // about subroutine 9.
    FontTraceCapture trace;
    GlyphRecord missing = runPlain(it.parser, {n(0), n(0), rmoveto, n(9), callsubr, endchar});
    EXPECT_NE(trace.text().find(" >> ERROR: can't find subr: 9 <<"), std::string::npos);
}

TEST(Type1Charstring, Numbers) {
    Interpreter it;
    // Uses the value as the x of a first rmoveto from the origin and returns where the contour
    // starts. INT_MIN stands for no contour, so a charstring that draws nothing cannot pass for a
    // coordinate.
    auto firstX = [&](const Bytes& value) {
        Bytes bytes = value;
        bytes.insert(bytes.end(), {n(0), rmoveto, endchar});
        GlyphRecord record = runPlain(it.parser, bytes);
        return record.contours.empty() ? INT_MIN : record.contours[0][0].x;
    };
    // Byte 255 starts a four-byte number, high byte first: 0x180 = 384.
    EXPECT_EQ(firstX({255, 0, 0, 0x01, 0x80}), 384);
    // div is a real quotient: 7 / 2 is 3.5, which a coordinate rounds to 4, and 20 / 3 is 6.67.
    EXPECT_EQ(firstX({n(7), n(2), escape, 12}), 4);
    EXPECT_EQ(firstX({n(20), n(3), escape, 12}), 7);
    // Halves round away from zero: -3.5 becomes -4, not -3.
    EXPECT_EQ(firstX({n(-7), n(2), escape, 12}), -4);
    // A quotient by zero ends at the largest int instead of stopping the run.
    EXPECT_EQ(firstX({n(7), n(0), escape, 12}), INT_MAX);
    // callothersubr moves its arguments aside and pop brings them back.
    EXPECT_EQ(firstX({n(42), n(1), n(3), escape, 16, escape, 17}), 42);
}

TEST(Type1Charstring, DivisionKeepsTheFractionOfAWidth) {
    // 86 2500 9 div hsbw: the width is 277.78, rounded to 278 (integer division would give 277).
    Interpreter it;
    // 2500 is beyond the two-byte numbers, which end at 1131, so it takes the form with 255:
    // 0x09C4.
    GlyphRecord record = runPlain(it.parser, {n(86), 255, 0, 0, 0x09, 0xC4, n(9), escape, 12, hsbw, endchar});
    EXPECT_EQ(record.leftSideBearing, 86);
    EXPECT_EQ(record.advanceWidth, 278);
}

TEST(Type1Charstring, SeacAssemblesBaseAndAccent) {
    Font font;
    Type1FontParser parser(font);
    parser.lenIV = 0;
    // Adds an empty record and runs the charstring straight into it. The reference is used only
    // until the next add, which may move the records.
    auto add = [&](int code, const std::string& name, const Bytes& charstring) {
        GlyphRecord& record = font.glyphRecords.emplace_back();
        record.code = code;
        record.name = name;
        parser.runCharstring(charstring, &record);
    };
    add(65, "A", square(0));
    add(180, "acute", square(0));
    // The seac values are asb 0, adx 100, ady 50, base 65 and accent 194. The last two are
    // StandardEncoding codes: acute is 194 there, while its record above has code 180.
    add(193, "Aacute", {n(0), 248, 136, hsbw, n(0), n(100), n(50), n(65), 247, 86, escape, 6, endchar});
    // Runs after all records exist, since the accented glyph is built from the outlines of the
    // other two.
    parser.resolveAccents();
    const GlyphRecord& aacute = font.glyphRecords[2];
    ASSERT_EQ(aacute.contours.size(), 2u);
    EXPECT_EQ(aacute.contours[0], font.glyphRecords[0].contours[0]);
    // Moved by adx - asb + the character's own side bearing (all 0 here but adx) and ady.
    EXPECT_EQ(aacute.contours[1][0], (GlyphPoint{100, 50, true}));
}

TEST(Type1Reader, AccentedCharacterMatchesFreeType) {
    Type1Source source;
    // A square base with side bearing 10 and an accent square with side bearing 40; Aacute places the accent
    // with seac asb 40, adx 100, ady 50.
    source.glyphs = {
        {"A", square(10)},
        {"acute",
         {n(40), 248, 136, hsbw, n(0), n(0), rmoveto, n(20), n(0), rlineto, n(0), n(20), rlineto, closepath, endchar}},
        {"Aacute", {n(10), 248, 136, hsbw, n(40), n(100), n(50), n(65), 247, 86, escape, 6, endchar}}};
    Bytes data = source.pfa();
    ReadType1 read(data);
    // The accent moves by 100 - 40 + 10 = 70 across and 50 up, so its first point goes from (40,
    // 0) to (110, 50). With a side bearing that is not 0, a term left out of the sum would show.
    const GlyphRecord* aacute = read.record(193);
    ASSERT_NE(aacute, nullptr);

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    // FreeType reads from this memory without copying it, so data must stay alive and unchanged
    // until FT_Done_Face.
    ASSERT_EQ(FT_New_Memory_Face(library, data.data(), FT_Long(data.size()), 0, &face), 0);
    ReferenceGlyph expected = loadReferenceGlyph(face, FT_Get_Name_Index(face, "Aacute"));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // Compared as segments, not point by point, because our contours store a straight line as
    // three points.
    EXPECT_EQ(segmentsOfOurs(aacute->contours), segmentsOfFreeType(expected.contours))
        << describe(aacute->contours) << "\n"
        << describe(expected.contours);
}
