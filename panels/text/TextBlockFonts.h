#pragma once

#include "foundation/DynArray.h"

#include <string>

class TextAttr;
class TextBlock;
class ovWindow;

// Looks the font of every run of the block up in the installed-font list and leaves the run's index at its
// position there (0 when it is not found). With substitute set a run whose font is missing is set in the
// substitute of the default face instead; with the notice set and fonts missing the user is told how many and
// which (at most three names) and may cancel. False only when the user chose Cancel; a refused alert confirms.
bool checkMissingFonts(TextBlock* block, ovWindow* window, bool showNotice, bool substitute);

// Rebuilds the block's list of fonts used from its runs, one font per distinct font name, each for the character
// codes the runs of that font need. Expects each run's index at its installed-font position (as the check leaves
// it) and leaves it at the position of its font in the block's own list. A run whose index lies outside the
// installed-font list counts as missing and is set in the substitute face.
void rebuildTextBlockFonts(TextBlock* block);

// The name a missing font is replaced by: the default attribute's face when it is installed, else the installed
// face fontconfig matches it with; empty when no face is installed.
std::string substituteFontName();

// The favourites' arrays: count default attributes, and the release of every element.
DynArray<TextAttr*> newTextAttrArray(int count);
void freeTextAttrArray(DynArray<TextAttr*>& array);

// Gives each character its position in the block as its original index; the number of characters.
int renumberTextChars(TextBlock* block);
// Sets each run's index to the installed-font position of its font name (0 when not found).
void refreshRunFontIndexes(TextBlock* block);
