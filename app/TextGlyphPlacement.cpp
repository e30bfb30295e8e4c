// Where the characters of a laid-out text block put their outlines.
#include "app/TextGlyphPlacement.h"

#include "text/Font.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <bit>
#include <cstdint>

namespace {

constexpr int kLineBreak = 13;
constexpr double kDefaultSize = 72.0;
constexpr double kPercent = 100.0;

} // namespace

// Gives half the block's width with a sign. For a width of 200, alignment 1 gives 100, alignment 2
// gives -100 and any other value gives 0.
double textBlockShift(const TextBlock& block) {
    switch (block.uniformAlignment()) {
    case 1: return block.maxWidth() / 2.0;
    case 2: return -block.maxWidth() / 2.0;
    default: return 0.0;
    }
}

// Without a run the character counts as 72 high at 100 percent in both directions. With a run of
// size 36, a width scale of 50 and a height scale of 100, a glyph gets scaleX 18 and scaleY 36.
GlyphPlacement placeCharacter(const TextChar& character, const TextAttr* run, const orvalis::Font* font, double shift,
                              double topBaseline) {
    const int code = character.code;
    const double size = run ? run->size : kDefaultSize;
    const double widthScale = run ? run->widthScale / kPercent : 1.0;
    const double heightScale = run ? run->heightScale / kPercent : 1.0;
    const double advance = font ? font->advanceFor(uint16_t(code)) : 0.0;
    GlyphPlacement place;
    place.lineBreak = code == kLineBreak;
    // A character counts as present only when its advance is above zero. A null font gives an
    // advance of 0, so glyph being true also means that the font pointer can be used.
    place.glyph = advance > 0.0 && !place.lineBreak;
    // The stand-in box of a missing character is as wide as the layout made room for.
    const double f = !place.glyph && !place.lineBreak && size != 0.0 ? character.charWidth / size : 1.0;
    place.x = shift + character.posX;
    // posY is subtracted, so it grows downwards while y grows upwards: a top baseline of 10 and a
    // posY of 24 give y = -14.
    place.y = topBaseline - character.posY;
    // For a missing glyph f turns the size into the layout width: charWidth 30 at size 60 gives f
    // = 0.5, and 0.5 * 60 is 30 again before the width scale. At size 0 f stays 1, which avoids
    // the division.
    place.scaleX = f * size * widthScale;
    place.scaleY = size * heightScale;
    return place;
}

// The placement must come from placeCharacter with the same character and font, since the font is
// used without a null test whenever place.glyph is set.
InputProfile2 scaledCharacterOutline(const TextChar& character, const orvalis::Font* font,
                                     const GlyphPlacement& place) {
    if (place.lineBreak) return InputProfile2();
    InputProfile2 outline =
        place.glyph ? font->outlineFor(uint16_t(character.code)) : InputProfile2::makeMissingGlyphBox();
    outline.scale(place.scaleX, place.scaleY);
    return outline;
}

InputProfile2 placedCharacterOutline(const TextChar& character, const orvalis::Font* font,
                                     const GlyphPlacement& place) {
    // Scaling comes before the move, so that the x and y of the placement are not scaled as well.
    InputProfile2 outline = scaledCharacterOutline(character, font, place);
    if (!place.lineBreak) outline.translate(place.x, place.y);
    return outline;
}

// The reference stays valid while this object lives, because a std::map does not move its entries
// on insertion. Fonts are told apart by address, so they must stay alive as long as the map is
// used. A line break must not come here: its key has the form of a missing glyph's, and its empty
// outline could be stored in place of the box.
const InputProfile2& ScaledGlyphOutlines::outlineOf(const TextChar& character, const orvalis::Font* font,
                                                    const GlyphPlacement& place) {
    // A missing glyph's box is the same whatever the character, so all of them share one key.
    const Key key{place.glyph ? font : nullptr, place.glyph ? uint16_t(character.code) : uint16_t(0), place.glyph,
                  std::bit_cast<uint64_t>(place.scaleX), std::bit_cast<uint64_t>(place.scaleY)};
    auto found = outlines_.find(key);
    if (found == outlines_.end()) found = outlines_.emplace(key, scaledCharacterOutline(character, font, place)).first;
    return found->second;
}
