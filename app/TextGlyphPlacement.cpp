// Where the characters of a laid-out text block put their outlines.
#include "app/TextGlyphPlacement.h"

#include "text/Font.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <cstdint>

namespace {

constexpr int kLineBreak = 13;
constexpr double kDefaultSize = 72.0;
constexpr double kPercent = 100.0;

} // namespace

double textBlockShift(const TextBlock& block) {
    switch (block.uniformAlignment()) {
    case 1: return block.maxWidth() / 2.0;
    case 2: return -block.maxWidth() / 2.0;
    default: return 0.0;
    }
}

GlyphPlacement placeCharacter(const TextChar& character, const TextAttr* run, const orvalis::Font* font, double shift,
                              double topBaseline) {
    const int code = character.code;
    const double size = run ? run->size : kDefaultSize;
    const double widthScale = run ? run->widthScale / kPercent : 1.0;
    const double heightScale = run ? run->heightScale / kPercent : 1.0;
    const double advance = font ? font->advanceFor(uint16_t(code)) : 0.0;
    GlyphPlacement place;
    place.lineBreak = code == kLineBreak;
    place.glyph = advance > 0.0 && !place.lineBreak;
    // The stand-in box of a missing character is as wide as the layout made room for.
    const double f = !place.glyph && !place.lineBreak && size != 0.0 ? character.charWidth / size : 1.0;
    place.x = shift + character.posX;
    place.y = topBaseline - character.posY;
    place.scaleX = f * size * widthScale;
    place.scaleY = size * heightScale;
    return place;
}

InputProfile2 placedCharacterOutline(const TextChar& character, const orvalis::Font* font,
                                     const GlyphPlacement& place) {
    if (place.lineBreak) return InputProfile2();
    InputProfile2 outline =
        place.glyph ? font->outlineFor(uint16_t(character.code)) : InputProfile2::makeMissingGlyphBox();
    outline.scale(place.scaleX, place.scaleY);
    outline.translate(place.x, place.y);
    return outline;
}
