// Where the characters of a laid-out text block put their outlines: the one rule the character objects and the
// text outlines of the vector canvas share.
#pragma once

#include "geometry/InputProfile2.h"

#include <cstdint>
#include <map>
#include <tuple>

class TextAttr;
class TextBlock;
class TextChar;
namespace orvalis {
class Font;
}

// One character's outline place in the block's plane, measured from the block's origin.
struct GlyphPlacement {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    // The font has the character; otherwise a box stands in, as wide as the character's layout width.
    bool glyph = false;
    // A line break has no outline at all.
    bool lineBreak = false;
};

// Left-aligned text moves right by half the block's width, right-aligned text left; mixed alignments stay.
double textBlockShift(const TextBlock& block);

GlyphPlacement placeCharacter(const TextChar& character, const TextAttr* run, const orvalis::Font* font, double shift,
                              double topBaseline);

// The character's outline at its place in the block's plane (not yet moved to the block's origin).
InputProfile2 placedCharacterOutline(const TextChar& character, const orvalis::Font* font, const GlyphPlacement& place);

// The character's outline scaled to its size but not yet moved to its place.
InputProfile2 scaledCharacterOutline(const TextChar& character, const orvalis::Font* font, const GlyphPlacement& place);

// Scaled outlines of the glyphs one rebuild has met: a title repeats few glyphs at few sizes, and each repeat
// copies the outline scaled once instead of copying and scaling the font's glyph again.
class ScaledGlyphOutlines {
public:
    // The outline of a character that is no line break, as scaledCharacterOutline makes it.
    const InputProfile2& outlineOf(const TextChar& character, const orvalis::Font* font, const GlyphPlacement& place);

private:
    // The scales by their bits: a size of -0 scales otherwise than 0, and a NaN scale would break the order.
    using Key = std::tuple<const orvalis::Font*, uint16_t, bool, uint64_t, uint64_t>;
    std::map<Key, InputProfile2> outlines_;
};
