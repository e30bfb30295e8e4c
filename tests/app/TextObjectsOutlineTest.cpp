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
