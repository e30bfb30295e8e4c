// Where the characters of a laid-out text block put their outlines: the one rule the character objects and the
// text outlines of the vector canvas share.
#pragma once

#include "geometry/InputProfile2.h"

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
