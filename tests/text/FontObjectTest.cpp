// The Font object: slots and the subset rule, code lookups through the Windows-to-Mac Roman mapping, the
// outlines and metrics it builds, its status texts and its "Font" keyword block.
#include "foundation/BusyCursor.h"
#include "foundation/MemCmdIO.h"
#include "tests/foundation/KeywordTestSupport.h"
#include "text/Font.h"
#include "text/FontFileKind.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace orvalis;

namespace {

// Builds Font objects from a small TrueType file, installed Type 1 and OpenType files, bytes in
// memory and keyword blocks, and checks what callers can see of them. The constructor does the
// whole job: it settles the slots, parses the file and builds outlines and advances in em units,
// after which lookups go from a Windows code to a Mac Roman code to a slot. The helpers turn code
// lists into arrays and back, and write or read a block through memory. Tests that use metrics
// check the status first, because a failed parse leaves the slots there but empty.
const char* const kSubsetFont = KINEMORA_TEST_DATA "/fonts/DejaVuSansSubset.ttf";

DynArray<uint16_t> codes(std::initializer_list<uint16_t> list) {
    DynArray<uint16_t> result;
    for (uint16_t code : list) result.append(code);
    return result;
}

std::vector<uint16_t> listOf(const DynArray<uint16_t>& array) {
    return std::vector<uint16_t>(array.begin(), array.end());
}

// Reads the opening "begin" and class name itself, then leaves the body to readObject and returns
// its result. A wrong opening gives -1, so a caller sees 0 just for a block that was read to its
// end without an error.
int readBlock(HGLOBAL block, CommandEnabler& object) {
    MemCmdIO in(&object);
    in.setInput(block, 0);
    char token[256];
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != "begin") return -1;
    if (in.readToken(token, sizeof token) != 0 || std::string(token) != object.className()) return -1;
    return in.readObject(&object);
}

std::string blockText(Font& font) {
    // The block starts at 16 bytes, less than the text needs, so the writer has to enlarge it
    // behind the same handle.
    OwnedBlock block(GlobalAlloc(GMEM_MOVEABLE, 16));
    MemCmdIO out(&font);
    out.setOutput(block, 0);
    EXPECT_EQ(font.writeBlock(&out), 0);
    // Output has to be finished before the block is read back as text.
    out.finishOutput();
    return textOfBlock(block);
}

} // namespace

TEST(FontObject, SubsetAlwaysHoldsM) {
    struct Case {
        std::vector<uint16_t> given;
        std::vector<uint16_t> expected;
    } cases[] = {
        {{65, 66}, {65, 66, 77}}, {{80, 90}, {77, 80, 90}}, {{77}, {77}}, {{}, {77}}, {{65, 233}, {65, 77, 142}},
    };
    for (const Case& c : cases) {
        DynArray<uint16_t> subset;
        for (uint16_t code : c.given) subset.append(code);
        // The constructor rewrites the caller's array as well as filling its own. From {65, 233}
        // it makes {65, 77, 142}: 233 is é in Windows code and 142 in Mac Roman, and 77, the M
        // from which the em width is taken, is put in its sorted place. An M already there is not
        // doubled, and an empty list still gets one slot.
        Font font(false, TrueType, "", kSubsetFont, &subset);
        EXPECT_EQ(listOf(subset), c.expected);
        EXPECT_EQ(listOf(font.subset), c.expected);
        EXPECT_EQ(font.slotCount(), int32_t(c.expected.size()));
    }
}

TEST(FontObject, LookupsMapWindowsCodesToMacRoman) {
    DynArray<uint16_t> subset = codes({65, 233});
    Font font(false, TrueType, "", kSubsetFont, &subset);
    ASSERT_EQ(font.status, 0);
    // The slots are now 65, 77 and 142. With true the code is mapped first, so 233 turns into 142
    // and gives slot 2; with false, 142 is looked up as it stands.
    EXPECT_EQ(font.slotOf(233, true), 2);
    EXPECT_EQ(font.slotOf(142, false), 2);
    EXPECT_GT(font.advanceFor(233), 0.0f);
    EXPECT_GT(font.outlineFor(233).shapeCount(), 0);
    // 66 has no slot: no advance, and slot 0's outline.
    EXPECT_EQ(font.advanceFor(66), 0.0f);
    // The addresses are compared, not the shapes: a code without a slot gets a reference to the
    // outline of slot 0 itself, which here belongs to 65.
    EXPECT_EQ(&font.outlineFor(66), &font.outlineFor(65));
}

TEST(FontObject, FullFontHas256SlotsInEmUnits) {
    Font font(false, TrueType, "", kSubsetFont, nullptr);
    ASSERT_EQ(font.slotCount(), 256);
    EXPECT_EQ(font.unitsPerEm, 2048);
    // A code beyond the 256 slots has to be answered with no advance rather than by reading past
    // the array.
    EXPECT_EQ(font.advanceFor(300), 0.0f);
    // DejaVu Sans: 'M' advances 1767 units and starts 201 units in.
    EXPECT_FLOAT_EQ(font.advanceFor('M'), 1767.0f / 2048);
    EXPECT_FLOAT_EQ(font.leftBearingFor('M'), 201.0f / 2048);
    // The em width is M's left bearing plus its advance: (201 + 1767) / 2048 = 0.9609375.
    EXPECT_DOUBLE_EQ(font.emWidth, double(font.leftBearingFor('M')) + font.advanceFor('M'));
    EXPECT_FLOAT_EQ(font.boxHeight, float(font.yMax - font.yMin) / 2048);
    EXPECT_EQ(font.outlineFor('M').shapeCount(), 1);
    // A space is a valid glyph without contours, so an empty outline alone does not mean that a
    // character is missing.
    EXPECT_EQ(font.outlineFor(' ').shapeCount(), 0);
    // The first constructor argument is false here, and the raw glyph records are then not kept
    // once the outlines are built.
    EXPECT_TRUE(font.glyphRecords.empty());
    EXPECT_STREQ(font.statusText(), "Font parsed successfully.");
}

TEST(FontObject, Type1AccentedCharactersAreFoundByTheirWindowsCodes) {
    Font font(false, Type1, "", "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", nullptr);
    ASSERT_EQ(font.status, 0);
    EXPECT_EQ(font.unitsPerEm, 1000);
    // é is 233 in code page 1252; its advance equals e's in this font, and its outline has the e and the accent.
    EXPECT_GT(font.advanceFor(233), 0.0f);
    EXPECT_FLOAT_EQ(font.advanceFor(233), font.advanceFor('e'));
    EXPECT_EQ(font.outlineFor(233).shapeCount(), font.outlineFor('e').shapeCount() + 1);
}

TEST(FontObject, OutlinesTakenOutOfAFontOutliveIt) {
    // Copied outlines, and paths taken over from the font without a copy, keep what the font built after the
    // font is gone, edited or not, also when the last of them is given up on another thread; each still equals
    // what a second reading of the file builds.
    const char* const path = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";
    const uint16_t kCodes[] = {'a', 'g', 'M', 233};
    std::vector<InputProfile2> copied;
    std::vector<PathList2> taken;
    {
        Font font(false, Type1, "", path, nullptr);
        ASSERT_EQ(font.status, 0);
        // The copies must be made before the next loop, which moves the paths out of the same
        // slots and leaves the font without them.
        for (uint16_t code : kCodes) copied.push_back(font.outlineFor(code));
        for (uint16_t code : kCodes) taken.emplace_back(std::move(font.outlines[font.slotOf(code, true)].shapes));
    }
    // This font shares nothing with the first one, which is gone by now, so it shows what the
    // outlines should still look like.
    const Font again(false, Type1, "", path, nullptr);
    for (size_t i = 0; i < std::size(kCodes); ++i) {
        const InputProfile2& expected = again.outlineFor(kCodes[i]);
        EXPECT_TRUE(copied[i].equals(expected)) << kCodes[i];
        // Stops before the paths are compared one by one, since a shorter list would be indexed
        // past its end.
        ASSERT_EQ(taken[i].count(), expected.shapeCount()) << kCodes[i];
        for (int s = 0; s < taken[i].count(); ++s) EXPECT_TRUE(taken[i][s].equals(expected.shapes[s])) << kCodes[i];
    }
    // The edits come after the comparison, which they would spoil. They change the paths of 'a'
    // and 'g' while the copied outlines still exist.
    taken[0][0].curves[0].appendPoint(5, 5);
    taken[1][0].translate(1, 1);
    std::thread last([&taken] { taken.clear(); });
    last.join();
    // M was both copied and moved out. The copy must still be whole after the moved paths were
    // released on the other thread.
    EXPECT_TRUE(copied[2].equals(again.outlineFor('M')));
}

TEST(FontObject, UnknownKindIsReportedAndLeavesEmptySlots) {
    testing::internal::CaptureStderr();
    Font font(false, 5, "Some Face", "/fonts/face.xyz", nullptr);
    // Fetching the text also ends the capture. An unknown kind is reported through statusText and
    // prints nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(font.statusText(), "Unrecognized font file type.");
    EXPECT_EQ(font.slotCount(), 256);
    // The status stays 0 for an unknown kind, so it is the text that tells this case from a font
    // that was parsed.
    EXPECT_EQ(font.status, 0);
    EXPECT_EQ(font.outlineFor('A').shapeCount(), 0);
}

TEST(FontObject, FailedParseBuildsNothing) {
    const unsigned char broken[] = {0, 1, 2, 3};
    Font font(false, Type1, "", broken, 4, nullptr);
    EXPECT_EQ(font.status, 1);
    // Asking for the outlines again after a failed parse is refused with -1, and the advances keep
    // their zeros.
    EXPECT_EQ(font.buildOutlines(), -1);
    for (int slot = 0; slot < font.slotCount(); ++slot) ASSERT_EQ(font.advances[slot], 0.0f);
}

TEST(FontObject, DefaultFontStatusAndBlock) {
    Font font;
    EXPECT_EQ(font.kind, None);
    EXPECT_EQ(font.slotCount(), 256);
    EXPECT_STREQ(font.statusText(), "Font parsed successfully.");
    // Set by hand to show that statusText follows the current status and is not fixed when the
    // font is built.
    font.status = 1;
    EXPECT_STREQ(font.statusText(), "Error parsing font file.");
    font.status = 0;
    std::string text = blockText(font);
    EXPECT_NE(text.find("fontName \"\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("fontInfo \"\" 0 0\n"), std::string::npos) << text;
    EXPECT_LT(text.find("begin Font"), text.find("fontName"));
    EXPECT_LT(text.find("fontInfo"), text.find("end Font"));
}

TEST(FontObject, BlockRoundTripKeepsTheNameOnly) {
    DynArray<uint16_t> subset = codes({65});
    Font source(false, TrueType, "DejaVu \"Sans\"", kSubsetFont, &subset);
    std::string text = blockText(source);
    // The path is written, yet the font read back below has neither path nor kind. Reading a block
    // therefore does not reopen the file: the result has the name and 256 default slots.
    EXPECT_NE(text.find("fontInfo \"" + std::string(kSubsetFont) + "\" 0 0\n"), std::string::npos) << text;
    OwnedBlock block(blockFromText(text));
    Font read;
    EXPECT_EQ(readBlock(block, read), 0);
    // The quotation marks inside the name must survive, so writing and reading have to agree on
    // how they are escaped.
    EXPECT_EQ(read.name, "DejaVu \"Sans\"");
    EXPECT_EQ(read.path, "");
    EXPECT_EQ(read.kind, None);
    EXPECT_EQ(read.slotCount(), 256);
}

TEST(FontObject, BlockWithBadValuesFails) {
    // The first block has a letter where a number belongs; the second is closed under another
    // class name. Both must give an error, not a half-read font.
    for (const char* text : {"begin Font\nfontInfo \"p\" 0 x\nend Font\n", "begin Font\nend Other\n"}) {
        OwnedBlock block(blockFromText(text));
        Font read;
        EXPECT_NE(readBlock(block, read), 0) << text;
    }
}

TEST(FontObject, AssignCopiesOutlinesAndMetrics) {
    Font source(false, TrueType, "Face", kSubsetFont, nullptr);
    Font copy;
    // The target already has its own default slots, which the assignment has to replace along with
    // the name, kind and metrics.
    copy.assign(source);
    EXPECT_EQ(copy.kind, TrueType);
    EXPECT_EQ(copy.name, "Face");
    EXPECT_EQ(copy.advanceFor('A'), source.advanceFor('A'));
    EXPECT_TRUE(copy.outlineFor('A').equals(source.outlineFor('A')));
    EXPECT_EQ(copy.emWidth, source.emWidth);
    EXPECT_EQ(copy.errorText, nullptr);
}

TEST(FontFileKind, ExtensionsDecideTheReader) {
    struct Case {
        const char* path;
        const char* extension;
        bool type1;
        bool sfnt;
    } cases[] = {
        {"/fonts/Face.PFB", ".PFB", true, false},      {"/fonts/face.pfa", ".pfa", true, false},
        {"/fonts/face.ttc", ".ttc", false, true},      {"/fonts/Face.OTF", ".OTF", false, true},
        {"/fonts/face.t1", ".t1", false, false},       {"/fonts/face", "", false, false},
        {"/fonts/face.ttf.bak", ".bak", false, false},
    };
    for (const Case& c : cases) {
        // The extension keeps its case, though the two checks below ignore it: ".PFB" comes back
        // as written and still counts as Type 1. Just the last dot matters, so "face.ttf.bak" is
        // no font file.
        EXPECT_EQ(fileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(isType1FontFile(c.path), c.type1) << c.path;
        EXPECT_EQ(isSfntFontFile(c.path), c.sfnt) << c.path;
    }
}

TEST(FontObject, ReadingGlyphsLeavesTheNormalCursorShown) {
    // Reading shows the wait cursor; whatever cursor was up before, the arrow is back when the font is built.
    for (int32_t kind : {TrueType, OpenType}) {
        // Put up again for each kind, so that the arrow found afterwards was set by building this
        // font and is not left from the round before.
        setCursorResource(BusyCursor::kLargeFirst);
        const char* path =
            kind == TrueType ? kSubsetFont : "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
        Font font(false, kind, "", path, nullptr);
        EXPECT_EQ(shownCursorResource(), -1) << kind;
    }
}
