// The outlines a rebuild places are FreeType's own outline points of the same glyphs, scaled by the size and
// moved to the character's layout position (tests/data/app/text_outline_points.txt, made by
// tools/dump_text_outline_points.cpp).
#include "TextObjectsFixture.h"
#include "TextOutlineReference.h"

#include "text/Font.h"

using namespace textobjects;

TEST_F(TextObjectsTest, OutlinePointsAreFreeTypesPlacedByTheLayout) {
    const auto reference = readOutlineReference();
    const double origin[3] = {40.0, -15.0, 0.0};
    for (const auto& [family, font] :
         {std::pair{std::string("DejaVu Sans Book"), kSans}, std::pair{std::string("DejaVu Serif Book"), kSerif}}) {
        SCOPED_TRACE(family);
        const std::vector<ReferenceGlyph>& expected = reference.at(family);
        TextBlock* block = makeBlock(font, "Kinemora", font);
        block->setOrigin(origin);
        ASSERT_EQ(build(block), 0);
        const std::vector<Object*> objects = glyphs(block);
        ASSERT_EQ(objects.size(), expected.size());
        const double size = block->attributeAt(0)->size;
        const double shift = block->maxWidth() / 2.0;
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(expected[k].code);
            const TextChar* character = block->charAt(int(k));
            // The layout sets characters on whole pixels: each advance truncated, as screen text measures it.
            EXPECT_EQ(character->charWidth, int(expected[k].advance * size + 1e-6));
            if (k > 0) {
                EXPECT_EQ(character->posX - block->charAt(int(k) - 1)->posX,
                          int(expected[k - 1].advance * size + 1e-6));
            }
            const double x = origin[0] + shift + character->posX;
            const double y = origin[1] + block->topBaseline() - character->posY;
            expectPlacedGlyph(piecesOf(*profileOf(objects[k])->inputProfile()), expected[k], x, y, size);
        }
    }
}

// A title repeats its glyphs at more than one size: every repeat is the glyph at its own run's size, at its own
// place, however many letters before it had the same glyph.
TEST_F(TextObjectsTest, RepeatedGlyphsInTwoSizesAreEachFreeTypesAtTheirSize) {
    const auto reference = readOutlineReference();
    const std::vector<ReferenceGlyph>& sans = reference.at("DejaVu Sans Book");
    const std::string word = "Kinemora";
    TextBlock* block = makeBlock("Repeats", word + word + word, kSans);
    TextAttr* large = block->appendAttribute(nullptr);
    large->setFontName(kSans);
    large->size = 2.5 * block->attributeAt(0)->size;
    // The middle word is set large: the same glyphs before, in and after it.
    for (size_t k = word.size(); k < 2 * word.size(); ++k) block->charAt(int(k))->attrIndex = 1;
    ASSERT_EQ(build(block), 0);
    const std::vector<Object*> objects = glyphs(block);
    ASSERT_EQ(objects.size(), 3 * word.size());
    const double shift = block->maxWidth() / 2.0;
    for (size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(k);
        const TextChar* character = block->charAt(int(k));
        const double size = block->attributeOf(int(k))->size;
        const double x = block->origin()[0] + shift + character->posX;
        const double y = block->origin()[1] + block->topBaseline() - character->posY;
        expectPlacedGlyph(piecesOf(*profileOf(objects[k])->inputProfile()), sans[k % word.size()], x, y, size);
    }
}
