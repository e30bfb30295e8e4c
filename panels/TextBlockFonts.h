#pragma once

class TextBlock;
class ovWindow;

// Looks the font of every run of the block up among the installed faces. With substitute set a run whose font
// is missing takes an installed face instead; with report set and fonts missing the user is told which
// (at most three names) and may cancel. False only when the user chose Cancel.
bool checkTextBlockFonts(TextBlock* block, ovWindow* parent, bool report, bool substitute);
// Drops the block's loaded fonts and loads the font of every run again, each for the codes its characters use.
void reloadTextBlockFonts(TextBlock* block);
