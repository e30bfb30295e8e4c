// The installed-font list: menu names, families and their grouping, the faces against fc-list, and the metrics of
// an installed face against FreeType's.
#include "tests/text/FreeTypeReference.h"
#include "text/FontFamilyNames.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace {

// Checks the installed-font list from name to pixel. Plain string functions first split a full
// name into menu name, family and style. The list is then built from hand-made faces, where order,
// grouping and lookups can be pinned exactly, and from the machine's own fonts, where fc-list says
// which faces belong in it. The last tests take a face from that list and compare the pixel
// metrics of a text attribute with FreeType's. The list is static state that the tests share, so
// one that replaces its content has to build it again for those that follow.
TEST(FontNames, FamiliesStylesAndMenuNames) {
    struct Case {
        const char* fullName;
        const char* sortName;
        const char* family;
        const char* style;
    } cases[] = {
        {"Arial Bold Italic", "Arial Bold Italic", "Arial", "Bold Italic"},
        {"Arial Regular", "Arial", "Arial", "Plain"},
        {"Times New Roman", "Times New", "Times", "New"},
        {"Futura-Bold Condensed", "Futura-Bold Condensed", "Futura", "Bold Condensed"},
        {"Helvetica BoldOblique", "Helvetica BoldOblique", "Helvetica", "BoldOblique"},
        {"Gill SansMT", "Gill SansMT", "Gill SansMT", "Plain"},
        {"Copperplate33BC", "Copperplate33BC", "Copperplate", "33BC"},
        {"Nimbus Sans Narrow Roman", "Nimbus Sans Narrow", "Nimbus Sans", "Narrow"},
        {"Regular", "Regular", "Regular", "Plain"},
        {"", "[Unknown]", "[Unknown]", "Plain"},
    };
    for (const Case& c : cases) {
        // A closing "Regular" or "Roman" is dropped: "Arial Regular" sorts as "Arial". A name that
        // is nothing but "Regular" stays, and an empty one becomes "[Unknown]", so a face is not
        // left without a menu name.
        std::string sortName = sortNameOf(c.fullName);
        EXPECT_EQ(sortName, c.sortName) << c.fullName;
        // The family is cut from the sort name, not from the full name. "Times New Roman" is first
        // shortened to "Times New", then gives "Times" and leaves "New" as the style.
        std::string family = familyOf(sortName, true);
        EXPECT_EQ(family, c.family) << c.fullName;
        // The style is what follows the family without the separator: "Futura-Bold Condensed" less
        // "Futura" gives "Bold Condensed". "Copperplate33BC" splits with no separator at all, and
        // an empty rest reads "Plain".
        EXPECT_EQ(styleAfterFamily(sortName, family), c.style) << c.fullName;
    }
    EXPECT_EQ(familyOf("Futura-Bold", false), "Futura");
    EXPECT_EQ(familyOf("Futura-Bold", true), "Futura");
    EXPECT_EQ(familyOf("Zapf-Dingbats", false), "Zapf");
}

InstalledFace face(const char* fullName, int kind, const char* file = "/fonts/a.ttf") {
    InstalledFace result;
    result.fullName = fullName;
    result.kind = kind;
    result.file = file;
    return result;
}

TEST(InstalledFontList, FacesAreSortedAndGroupedByFamilyAndKind) {
    // Given out of order, with two kinds inside the Foo family and one face without a name, so
    // sorting, grouping and the substitute name are exercised together.
    InstalledFontList::buildFrom({face("Foo Italic", 1), face("Bar", 1), face("Foo Bold", 1),
                                  face("Foo Bold Italic", 2), face("Foo", 2), face("", 1),
                                  face("Arial Bold Italic", 1, "/fonts/arialbi.ttf")});
    ASSERT_EQ(InstalledFontList::count(), 7);
    std::string order;
    for (int i = 0; i < InstalledFontList::count(); ++i) {
        const FontEntry* entry = InstalledFontList::entryAt(i);
        order += entry->sortName + ":" + std::to_string(entry->kind) + ":" + std::to_string(entry->followers) + "|";
    }
    // "Foo Bold Italic" (OpenType) moves up into the OpenType group that "Foo" heads.
    EXPECT_EQ(order, "Arial Bold Italic:1:0|Bar:1:0|Foo:2:1|Foo Bold Italic:2:0|Foo Bold:1:1|Foo Italic:1:0|"
                     "[Unknown]:1:0|");
    EXPECT_EQ(InstalledFontList::indexOfFullName("[Unknown]"), 6);
    EXPECT_EQ(InstalledFontList::findFont("Arial Bold Italic"), 0);
    EXPECT_EQ(InstalledFontList::entryAt(0)->file, "/fonts/arialbi.ttf");
    // The sequence is the one-based place in the input, which sorting leaves alone: this face was
    // given seventh and now stands at index 0.
    EXPECT_EQ(InstalledFontList::entryAt(0)->sequence, 7);
    EXPECT_EQ(InstalledFontList::findFont("Missing"), -1);
    EXPECT_EQ(InstalledFontList::entryAt(7), nullptr);
    // Puts the machine's own faces back, since the tests below look up installed fonts by name.
    InstalledFontList::build(true);
}

// The TrueType and OpenType faces fc-list shows, as "file|index" lines.
std::set<std::string> facesOfFcList() {
    std::set<std::string> faces;
    // The single quotes keep the shell from taking the bars as pipes. The doubled backslash hands
    // fc-list the two characters \n, which it turns into the line end itself.
    FILE* pipe = popen("fc-list --format '%{fontformat}|%{file}|%{index}\\n'", "r");
    if (!pipe) return faces;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // The first bar ends the format and the last one starts the index, so a bar inside the
        // path does no harm. "TrueType|/fonts/a.ttc|1" gives "TrueType", "/fonts/a.ttc" and 1.
        size_t bar = text.find('|');
        std::string format = text.substr(0, bar), rest = text.substr(bar + 1);
        std::string file = rest.substr(0, rest.rfind('|'));
        auto endsWith = [&](const char* tail) {
            std::string t(tail);
            // The length test has to come first: for a path shorter than the tail the unsigned
            // subtraction would wrap and compare would throw.
            return file.size() >= t.size() && file.compare(file.size() - t.size(), t.size(), t) == 0;
        };
        bool sfnt = endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc") || endsWith(".otc");
        // Fontconfig keeps the named instance of a variable font in the upper 16 bits of the
        // index, so 65537 is instance 1 of face 1 and is left out.
        if ((format == "TrueType" || format == "CFF") && sfnt && std::stoi(rest.substr(rest.rfind('|') + 1)) < 65536)
            faces.insert(rest);
    }
    pclose(pipe);
    return faces;
}

TEST(InstalledFontList, AgreesWithFcList) {
    std::set<std::string> expected = facesOfFcList();
    // Without this stop, a missing fc-list and an empty font list would agree with each other and
    // the test would pass on nothing.
    ASSERT_FALSE(expected.empty()) << "fc-list shows no TrueType or OpenType face";
    InstalledFontList::build(true);
    std::set<std::string> listed;
    for (int i = 0; i < InstalledFontList::count(); ++i) {
        const FontEntry* entry = InstalledFontList::entryAt(i);
        listed.insert(entry->file + "|" + std::to_string(entry->faceIndex));
        EXPECT_TRUE(entry->kind == 1 || entry->kind == 2);
    }
    EXPECT_EQ(listed, expected);
    int serif = InstalledFontList::findFont("DejaVu Serif");
    // A failed lookup gives -1, and the lines below dereference the entry, so the test must end
    // here in that case.
    ASSERT_GE(serif, 0);
    EXPECT_EQ(InstalledFontList::entryAt(serif)->weight, 400);
    EXPECT_FALSE(InstalledFontList::entryAt(serif)->italic);
    int bold = InstalledFontList::findFont("DejaVu Serif Bold Italic");
    ASSERT_GE(bold, 0);
    EXPECT_EQ(InstalledFontList::entryAt(bold)->weight, 700);
    EXPECT_TRUE(InstalledFontList::entryAt(bold)->italic);
}

TEST(TextAttrMetrics, DejaVuSerifAt72PixelsMatchesFreeType) {
    InstalledFontList::build(false);
    int index = InstalledFontList::findFont("DejaVu Serif");
    ASSERT_GE(index, 0);
    ReferenceFace reference(InstalledFontList::entryAt(index)->file);
    ASSERT_NE(reference.face, nullptr);
    // A width of 0 means the same as the height, which makes the em 72 pixels both ways.
    ASSERT_EQ(FT_Set_Pixel_Sizes(reference.face, 0, 72), 0);
    ASSERT_EQ(FT_Load_Char(reference.face, 'M', FT_LOAD_NO_HINTING), 0);
    const FT_Size_Metrics& metrics = reference.face->size->metrics;

    TextAttr attribute;
    attribute.setFontName("DejaVu Serif");
    attribute.size = 72;
    ASSERT_TRUE(attribute.rebuildFont());
    EXPECT_EQ(attribute.ascent(), metrics.ascender / 64);
    // FreeType counts 64 units to the pixel and gives the descender as negative below the
    // baseline, while descent is positive: -1088 becomes 17.
    EXPECT_EQ(attribute.descent(), -metrics.descender / 64);
    EXPECT_EQ(attribute.maxCharWidth(), metrics.max_advance / 64);
    // The linear advance is in 65536ths of a pixel. Dividing by a floating-point number keeps the
    // fraction, so that lround rounds to the nearest pixel instead of cutting off.
    EXPECT_EQ(attribute.measureEmWidth(), int(std::lround(reference.face->glyph->linearHoriAdvance / 65536.0)));
}

// Sizes from a damaged file (huge, negative, not a number) give metrics of a size a face can have, never an
// integer conversion out of range.
TEST(TextAttrMetrics, SizesFromDamagedFilesStayWithinWholePixels) {
    InstalledFontList::build(false);
    TextAttr attribute;
    attribute.setFontName("DejaVu Serif");
    for (const double size : {6.66667e124, -1e300, std::nan(""), -72.0}) {
        attribute.size = size;
        // Refusing such a size is allowed. If a font is built all the same, its metrics must not
        // be negative.
        if (!attribute.rebuildFont()) continue;
        EXPECT_GE(attribute.ascent(), 0) << size;
        EXPECT_GE(attribute.measureEmWidth(), 0) << size;
    }
    attribute.size = -72.0;
    // Here a refusal is not accepted: a size of -72 has to build, and with the same ascent as 72.
    ASSERT_TRUE(attribute.rebuildFont());
    TextAttr positive;
    positive.setFontName("DejaVu Serif");
    positive.size = 72.0;
    ASSERT_TRUE(positive.rebuildFont());
    EXPECT_EQ(attribute.ascent(), positive.ascent());
}

} // namespace
