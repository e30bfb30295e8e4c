#pragma once

#include "foundation/DynArray.h"
#include "platform/win/WinTypes.h"

class GlyphMeasurer;
class TextAttr;
class TextBlock;
struct TextLine;

// The layout of 3D text: the block's characters are broken into lines at word boundaries within the width, each
// measured in its attribute's font, and every line is aligned and justified; the results go back into the
// characters (position, width, baseline and the placement of the 3D outline). Positions are pixels of a flat page,
// x to the right and y downwards, inside a box of the width centred on x = 0. The default attribute stands in
// for the attribute of an empty block.

// Breaking and placing together, without drawing: what object creation and the 3D Text window call.
void layoutTextBlockLines(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr);
// The same into the block's own line list.
void layoutTextBlockLines(TextBlock& block, int maxWidth, const TextAttr& defaultAttr);

// Rebuilds the line list and every character's width.
void breakTextBlockLines(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr,
                         GlyphMeasurer& measurer);

// Where the placed characters are drawn (the editor's view), when they are.
struct TextDrawTarget {
    HDC dc = nullptr;
    bool focused = true;
    int topOffset = 0;
    int scrollX = 0;
    int scrollY = 0;
};

// Aligns and justifies the broken lines and writes the characters' positions; with a target, draws them at their
// position less the scroll, 5 pixels in from the top left.
void placeTextBlockCharacters(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr,
                              const TextDrawTarget* target);

// Widens the characters first..last (inclusive) of one line so that it fills the width: the word gaps, or with
// spreadLetters and no gaps the letters. Trailing separators are left as they are.
void justifyCharacters(int maxWidth, TextBlock& block, int first, int last, bool spreadLetters);

// Page pixels as the layout counts them: whole pixels, held within a page no text reaches (values read from a
// file can be anything), NaN as 0.
constexpr int kLargestLayoutPixels = 1 << 22;
int layoutPixels(double pixels);
double layoutPixelsExact(double pixels);

// The widest line; the height of the text (the leadings, then the deepest descent).
int maxLineWidth(const DynArray<TextLine>& lines);
int textHeight(const DynArray<TextLine>& lines);
