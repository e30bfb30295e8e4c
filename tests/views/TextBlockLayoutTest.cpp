// The layout of 3D text in DejaVu Sans, against the font's tables as fontTools reads them and the advances
// HarfBuzz's hb-shape gives (tests/data/views/text_layout_reference.txt, from tools/make_text_layout_reference.py).
#include "DejaVuSansInstalled.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/Font.h"
#include "text/TextChar.h"
#include "views/GlyphMetrics.h"
#include "views/TextBlockLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using textviews::kSans;

// Expected font figures in font units, which pixels() and advance() turn into pixels at a given
// size. Zeros and an empty map mean nothing was read.
struct Reference {
    int unitsPerEm = 0, winAscent = 0, winDescent = 0, lineGap = 0;
    std::map<int, int> advances; // code -> font units
};

// The lambda initialises a function-local static, so the file is parsed once, on the first call,
// and every test shares the result. A file that cannot be opened raises no error here: the loop
// does not run and unitsPerEm stays 0.
const Reference& reference() {
    static const Reference loaded = [] {
        Reference r;
        std::ifstream in(KINEMORA_TEST_DATA "/views/text_layout_reference.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            // The first word selects the record. A line starting with anything else, a blank one
            // included, is passed over.
            if (kind == "metrics") words >> r.unitsPerEm >> r.winAscent >> r.winDescent >> r.lineGap;
            if (kind == "advance") {
                int code = 0, advance = 0;
                words >> code >> advance;
                r.advances[code] = advance;
            }
        }
        return r;
    }();
    return loaded;
}

// Each test builds its blocks in a scene of its own through makeBlock, lays them out with layout,
// and compares the result with pixels() and advance().
class TextBlockLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        textviews::installDejaVuSans();
        // Catches reference data that was not read. Both helpers divide by unitsPerEm, so a test
        // body must not run with 0.
        ASSERT_GT(reference().unitsPerEm, 0);
    }

    // A block of one run in DejaVu Sans at 72 with automatic leading; "\r" in the text is a return.
    TextBlock* makeBlock(const std::string& text, int alignment = TextAttr::kLeft, int maxWidth = 1000) {
        // The running number gives each block of a test its own name, Layout 1, Layout 2 and so
        // on.
        auto* block = new TextBlock(&scene, ("Layout " + std::to_string(++made)).c_str());
        TextAttr* run = block->appendAttribute(nullptr);
        run->setFontName(kSans);
        run->alignment = alignment;
        // Each byte becomes one character code. Taking it as unsigned keeps bytes above 127 from
        // turning negative, and index 0 ties the character to the run added above.
        for (unsigned char code : text) block->appendChar(new TextChar(code))->attrIndex = 0;
        block->setMaxWidth(maxWidth);
        return block;
    }
    // Lays the block out at its own maximum width and returns the lines held by the block, so
    // another layout of the same block changes what an earlier result shows.
    const DynArray<TextLine>& layout(TextBlock* block) {
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
        return block->lines();
    }
    // Rounds up to whole pixels. The 1e-9 keeps a product that should be whole, but carries
    // floating-point noise just above it, from becoming one pixel more.
    static int pixels(int units, double size) { return int(std::ceil(units * size / reference().unitsPerEm - 1e-9)); }
    // The width scale, in percent, applies before the fraction is dropped. With 2048 units per em,
    // 1020 units at 72 give 35.86, so 35; at 200 percent they give 71.72, so 71 and not 70. A code
    // without a reference entry throws from at().
    static double advance(int code, double size, double widthScale = 100) {
        return int(reference().advances.at(code) * size / reference().unitsPerEm * widthScale * 0.01);
    }

    SceneX scene{"layout"};
    int made = 0;
};

TEST_F(TextBlockLayoutTest, MetricsAreTheWindowsExtentsAndLineGapOfTheFont) {
    for (double size : {72.0, 13.0, 200.0}) {
        SCOPED_TRACE(size);
        TextAttr attr;
        attr.setFontName(kSans);
        attr.size = size;
        ASSERT_TRUE(attr.rebuildFont());
        TextBlock* block = makeBlock("M");
        GlyphMeasurer measurer(*block);
        int width = 0;
        GlyphMetrics metrics;
        ASSERT_TRUE(measurer.measureGlyph('M', attr, &width, &metrics));
        // Ascent and descent round up, while the line gap below rounds to the nearest pixel and
        // the width is cut down. The three roundings are not interchangeable.
        EXPECT_EQ(metrics.ascent, pixels(reference().winAscent, size));
        EXPECT_EQ(metrics.descent, pixels(reference().winDescent, size));
        EXPECT_EQ(metrics.externalLeading, int(std::lround(reference().lineGap * size / reference().unitsPerEm)));
        EXPECT_EQ(width, advance('M', size));
    }
}

TEST_F(TextBlockLayoutTest, WidthsAreTheShapedAdvancesScaledPlusSpacingAndKerning) {
    struct Case {
        // extra is the pixels that spacing and kerning add together, in thousandths of the
        // 72-pixel em: 100 gives 7.2 and -50 gives -3.6. The width scale leaves it alone: at 120
        // percent, 100 and 100 still give 14.4.
        double widthScale, spacing, kerning, extra;
    };
    const std::string text = "Kinemora AVWaviy.,M";
    for (const Case& c : {Case{100, 0, 0, 0}, Case{150, 0, 0, 0}, Case{73, 0, 0, 0}, Case{100, 100, 0, 7.2},
                          Case{100, 0, -50, -3.6}, Case{120, 100, 100, 14.4}}) {
        SCOPED_TRACE(c.widthScale * 1000 + c.spacing + c.kerning);
        TextBlock* block = makeBlock(text);
        TextAttr* run = block->attributeAt(0);
        run->widthScale = c.widthScale;
        run->spacing = c.spacing;
        run->kerning = c.kerning;
        ASSERT_EQ(run->emWidth, 72);
        layout(block);
        for (int k = 0; k < block->charCount(); ++k) {
            const int code = block->charAt(k)->code;
            // The extra is added after the advance was cut to whole pixels, so a character's width
            // can be fractional. Pairs such as AV get no pair kerning: each character is expected
            // to have its own advance.
            EXPECT_NEAR(block->charAt(k)->charWidth, advance(code, 72, c.widthScale) + c.extra, 1e-9) << char(code);
        }
    }
}

TEST_F(TextBlockLayoutTest, AutomaticLeadingTruncatesWordLinesButNotALineThatBeginsWithASpace) {
    TextBlock* block = makeBlock("ab\rcd\ref");
    const DynArray<TextLine>& lines = layout(block);
    ASSERT_EQ(lines.count(), 3);
    for (int line = 0; line < 3; ++line) {
        // Automatic leading is 120 percent of the size, 86.4 at 72, cut to 86 on these lines. Two
        // letters and a return make three characters a line, so 3 * line is each line's first, and
        // the return belongs to the line it ends.
        EXPECT_DOUBLE_EQ(block->charAt(3 * line)->posY, 86.0 * (line + 1));
        EXPECT_EQ(lines[line].firstChar, 3 * line);
        EXPECT_EQ(lines[line].paragraphStart, 1);
    }
    TextBlock* spaced = makeBlock("ab\r cd");
    const DynArray<TextLine>& spacedLines = layout(spaced);
    ASSERT_EQ(spacedLines.count(), 2);
    EXPECT_DOUBLE_EQ(spacedLines[0].leading, 86.0);
    EXPECT_DOUBLE_EQ(spacedLines[1].leading, 86.4);
    // Character 4 is the c after the space. The leadings add up to 86 + 86.4 = 172.4, and the
    // position drops the fraction.
    EXPECT_DOUBLE_EQ(spaced->charAt(4)->posY, 172.0);
}

TEST_F(TextBlockLayoutTest, BreaksAlignsAndJustifiesAsTheCasesSay) {
    const int ascent = pixels(reference().winAscent, 72), descent = pixels(reference().winDescent, 72);
    const int aa = int(advance('a', 72) * 2), space = int(advance(' ', 72));
    // "aa aa aa" at a width that holds two words: the third wraps.
    const int twoWords = 2 * aa + space + 5 + 1;
    struct Case {
        const char* name;
        std::string text;
        int alignment;
        int maxWidth;
        std::vector<int> firsts;
        std::vector<int> widths;
    };
    // firsts holds the index of each line's first character, widths the line widths without
    // trailing spaces. In "aa aa   aa" the three spaces at 5 to 7 stay with the first line, so the
    // second starts at 8. After a final return the empty line starts at 3, one past the last
    // character.
    const Case cases[] = {
        {"empty block", "", TextAttr::kLeft, 500, {0}, {0}},
        {"a word wider than the width stays alone", "aaaaaaaaaa aa", TextAttr::kLeft, 100, {0, 11}, {5 * aa, aa}},
        {"trailing spaces do not count", "aa aa   aa", TextAttr::kLeft, twoWords, {0, 8}, {2 * aa + space, aa}},
        {"wrap and return", "aa aa aa\raa", TextAttr::kCentred, twoWords, {0, 6, 9}, {2 * aa + space, aa, aa}},
        {"a block ending in a return has an empty last line", "aa\r", TextAttr::kLeft, 500, {0, 3}, {aa, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBlock* block = makeBlock(c.text, c.alignment, c.maxWidth);
        const DynArray<TextLine>& lines = layout(block);
        ASSERT_EQ(lines.count(), int(c.firsts.size()));
        for (int i = 0; i < lines.count(); ++i) {
            EXPECT_EQ(lines[i].firstChar, c.firsts[size_t(i)]) << i;
            EXPECT_EQ(lines[i].width, c.widths[size_t(i)]) << i;
            // A line starts a paragraph if it is the first or follows a return; a wrapped line
            // follows a space. Testing i == 0 first also keeps the index from going below zero.
            EXPECT_EQ(lines[i].paragraphStart, i == 0 || c.text[size_t(lines[i].firstChar) - 1] == '\r') << i;
            if (c.alignment == TextAttr::kCentred) {
                // Half of what the line and the margin leave free, cut to a whole pixel: 200 wide
                // with a line of 100 gives 47.5, so 47.
                EXPECT_EQ(lines[i].xOffset, int((c.maxWidth - lines[i].width - 5) * 0.5)) << i;
            }
        }
    }
    // The empty block's one line has the metrics of a space in the default attribute.
    TextAttr defaults;
    defaults.setFontName(kSans);
    ASSERT_TRUE(defaults.rebuildFont());
    // Made without makeBlock, this block has no run of its own, so the attribute passed to the
    // layout is the one that supplies the metrics.
    TextBlock* empty = new TextBlock(&scene, "Empty");
    layoutTextBlockLines(*empty, 500, defaults);
    ASSERT_EQ(empty->lineCount(), 1);
    EXPECT_EQ(empty->lineAt(0).ascent, ascent);
    EXPECT_EQ(empty->lineAt(0).descent, descent);
    EXPECT_EQ(empty->lineAt(0).height, ascent + descent);
    // The leading keeps its fraction here, as on a line that begins with a space.
    EXPECT_DOUBLE_EQ(empty->lineAt(0).leading, 86.4);
}

// The characters' right edge, less the 5-pixel margin, on each line.
double lineEnd(const TextBlock& block, int first, int last) {
    // Subtracting the first character's position removes the line's offset, leaving the distance
    // from its left edge to the right edge of the last character.
    return block.charAt(last)->posX + block.charAt(last)->charWidth - block.charAt(first)->posX;
}

TEST_F(TextBlockLayoutTest, JustifyFillsAllButTheLastAndReturnEndedLinesAndJustifyAllSpreadsLetters) {
    const int width = 400;
    TextBlock* block = makeBlock("aa aa aa aa aa aa aa\raa aa aa aa aa aa aa aa\raa", TextAttr::kJustified, width);
    const DynArray<TextLine>& lines = layout(block);
    // The two returns alone make three lines, so a fourth proves that a paragraph wrapped.
    ASSERT_GE(lines.count(), 4);
    const int firstEnd = lines[1].firstChar - 1;
    // The spaces at a wrap stay at the end of the line but do not count towards its width, so the
    // edge to check is that of the last letter.
    int last = firstEnd;
    while (block->charAt(last)->isSeparator()) --last;
    EXPECT_DOUBLE_EQ(lineEnd(*block, 0, last), width - 5.0);
    // The line that ends in a return and the last line stay ragged.
    for (int line = 0; line < lines.count(); ++line) {
        const int end = line + 1 < lines.count() ? lines[line + 1].firstChar : block->charCount();
        const bool ragged = line + 1 == lines.count() || block->charAt(end - 1)->code == 13;
        if (!ragged) continue;
        for (int k = lines[line].firstChar; k < end; ++k)
            if (block->charAt(k)->code == ' ') {
                // A space that still has its plain advance shows that the line was not stretched.
                EXPECT_DOUBLE_EQ(block->charAt(k)->charWidth, advance(' ', 72));
            }
    }

    TextBlock* letters = makeBlock("abc", TextAttr::kJustifiedAll, width);
    layout(letters);
    // This is a single line, and so also the last, yet it is filled: unlike plain justification,
    // this alignment does not spare the last line. The final letter keeps its own advance, since
    // space added after it would move its edge short of the margin.
    EXPECT_DOUBLE_EQ(lineEnd(*letters, 0, 2), width - 5.0);
    EXPECT_DOUBLE_EQ(letters->charAt(2)->charWidth, advance('c', 72));
    EXPECT_GT(letters->charAt(0)->charWidth, advance('a', 72));
}

TEST_F(TextBlockLayoutTest, AMissingFontMeasuresNothingAndAddsNoHeight) {
    TextBlock* block = makeBlock("ab");
    TextAttr* missing = block->appendAttribute(nullptr);
    missing->setFontName("No Such Face");
    missing->size = 300;
    // Only the b uses the missing face. Its size of 300 would dominate the line if it counted, but
    // the height stays that of the 72 run.
    block->charAt(1)->attrIndex = 1;
    const DynArray<TextLine>& lines = layout(block);
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(block->charAt(1)->charWidth, 0.0);
    EXPECT_EQ(lines[0].height, pixels(reference().winAscent, 72) + pixels(reference().winDescent, 72));
}

TEST_F(TextBlockLayoutTest, PlacementGivesTheOutlinesTheirOffsetAndScale) {
    TextBlock* block = makeBlock("ab", TextAttr::kRight, 300);
    block->attributeAt(0)->widthScale = 50;
    block->attributeAt(0)->heightScale = 200;
    block->attributeAt(0)->baseShift = 10;
    const DynArray<TextLine>& lines = layout(block);
    const TextChar& a = *block->charAt(0);
    const int free = 300 - lines[0].width - 5;
    // Positions are measured from the middle of the 300-pixel block, hence the -150, and half of
    // the 5-pixel margin lies on the left.
    EXPECT_DOUBLE_EQ(a.posX, free + 2.5 - 150);
    // The shift is a percentage of the line height and moves the character up. With a height of
    // 85, 86 - 8.5 = 77.5 is cut to 77, and the character's own baseShift then holds the 9 pixels
    // actually moved.
    EXPECT_DOUBLE_EQ(a.posY, int(86 - lines[0].height * 0.1));
    EXPECT_DOUBLE_EQ(a.baseShift, 86 - a.posY);
    EXPECT_DOUBLE_EQ(a.baseY, 0.0);
    EXPECT_DOUBLE_EQ(a.profileOffset[1], 86 - a.posY);
    // The size of 72 times the width scale of 50 percent and the height scale of 200 percent. The
    // leading ignores the height scale and stays 86.
    EXPECT_DOUBLE_EQ(a.profileScale[0], 36);
    EXPECT_DOUBLE_EQ(a.profileScale[1], 144);
    EXPECT_DOUBLE_EQ(block->charAt(1)->posX - a.posX, a.charWidth);
    EXPECT_EQ(maxLineWidth(lines), lines[0].width);
    EXPECT_EQ(textHeight(lines), 86 + lines[0].descent);
}

} // namespace

namespace {

// One measuring context per pass: the face is read once for all the pass's characters, a shelf kept between passes
// reads it no more, and the numbers are those of the fonts the block loads itself.
TEST_F(TextBlockLayoutTest, OnePassReadsEachFaceOnceAndMeasuresAsTheBlocksOwnFonts) {
    TextBlock* block = makeBlock("Kinemora Kinemora");
    // Declared outside the scopes below because it must outlive each measurer: the faces stay on
    // it from one pass to the next.
    GlyphFontShelf shelf;
    {
        GlyphMeasurer measurer(*block, &shelf);
        breakTextBlockLines(*block, block->lines(), block->maxWidth(), TextAttr(), measurer);
    }
    ASSERT_EQ(shelf.fonts.size(), 1u);
    const orvalis::Font* read = shelf.fonts.begin()->second.get();
    // Copied out because each later pass writes the characters' widths again.
    std::vector<double> widths;
    for (int k = 0; k < block->charCount(); ++k) widths.push_back(block->charAt(k)->charWidth);
    {
        GlyphMeasurer measurer(*block, &shelf);
        breakTextBlockLines(*block, block->lines(), block->maxWidth(), TextAttr(), measurer);
    }
    EXPECT_EQ(shelf.fonts.begin()->second.get(), read) << "the second pass read the face again";

    DynArray<uint16_t> codes;
    // The distinct characters of the text: the space, K, a, e, i, m, n, o and r. The font must be
    // added after the shelf passes, since a block with a font of its own leaves the shelf empty.
    for (uint16_t code : {32, 75, 97, 101, 105, 109, 110, 111, 114}) codes.append(code);
    block->appendFont(
        new orvalis::Font(false, orvalis::TrueType, kSans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &codes));
    GlyphFontShelf unused;
    {
        GlyphMeasurer measurer(*block, &unused);
        breakTextBlockLines(*block, block->lines(), block->maxWidth(), TextAttr(), measurer);
    }
    EXPECT_TRUE(unused.fonts.empty()) << "the block's own font serves";
    for (int k = 0; k < block->charCount(); ++k) EXPECT_EQ(block->charAt(k)->charWidth, widths[size_t(k)]) << k;
}

} // namespace

namespace {

// Values a file may hold: the layout finishes with finite positions on the page, whatever the attributes say.
TEST_F(TextBlockLayoutTest, HostileAttributesStayOnThePage) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        double size, leading, spacing, widthScale, baseShift;
        int alignment, maxWidth;
    };
    // The extreme widths sit at the ends of int, where taking the 5-pixel margin from -2147483647
    // no longer fits.
    const Case cases[] = {
        {"not a number", nan, nan, nan, nan, nan, TextAttr::kJustifiedAll, 500},
        {"huge", 1e300, 1e300, 1e308, 1e300, -1e300, TextAttr::kCentred, 2147483647},
        {"negative", -1e9, -5, -1e12, -400, 1e9, TextAttr::kRight, -2147483647},
        {"unknown alignment", 72, -1000, 0, 100, 0, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBlock* block = makeBlock("aa bb\r cc dd ee ff gg", c.alignment, c.maxWidth);
        TextAttr* run = block->attributeAt(0);
        run->size = c.size;
        run->leading = c.leading;
        run->spacing = c.spacing;
        run->widthScale = c.widthScale;
        run->baseShift = c.baseShift;
        const DynArray<TextLine>& lines = layout(block);
        ASSERT_GE(lines.count(), 1);
        for (int k = 0; k < block->charCount(); ++k) {
            EXPECT_TRUE(std::isfinite(block->charAt(k)->posX)) << k;
            EXPECT_TRUE(std::isfinite(block->charAt(k)->posY)) << k;
            // A width that is not a number fails here too, because every comparison with NaN is
            // false.
            EXPECT_LE(std::fabs(block->charAt(k)->charWidth), double(kLargestLayoutPixels)) << k;
        }
        // Checked apart from the single widths, since many characters within the limit could still
        // add up to a line beyond it.
        EXPECT_LE(maxLineWidth(lines), kLargestLayoutPixels);
    }
}

} // namespace
