#pragma once

class TextAttr;
class TextBlock;

// The 3D text editor's layout: breaks the block's characters into lines no wider than the width (at the last
// blank before the edge, else before the character that passes it; returns always break) and gives every
// character its pen position (CharPosX, CharPosY on the baseline, y growing downwards) and its width. The lines
// are set inside a box of the width centred on x = 0: left-aligned lines start at its left edge, right-aligned
// ones end at its right edge, centred ones are centred on 0. Characters without a run of their own take the
// default attributes. The block's line-start table is replaced.
void layoutTextBlockLines(TextBlock& block, int maxWidth, const TextAttr& defaults);
