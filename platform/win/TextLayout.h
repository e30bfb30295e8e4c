// Breaks text into the lines the text functions draw: line breaks, word wrapping, tab stops and
// '&' prefixes, measured in one resolved font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/FontResolver.h"

namespace kinemora::win {

struct TabStops {
    std::vector<int> stops; // explicit stops; empty: every `interval` pixels
    int interval = 0;
    int origin = 0;
    int next(int x) const;
};

struct LaidOutLine {
    std::string text;    // without prefixes; tabs kept
    int underlined = -1; // byte index of the character a '&' prefix marks
    int width = 0;
};

// Width of text whose tabs advance to the given stops, starting at x = 0.
int tabbedWidth(const ResolvedFont& font, std::string_view text, const TabStops& tabs);

struct TextLayoutOptions {
    bool singleLine = false;
    bool wordBreak = false;
    bool prefixes = true;
    int wrapWidth = 0;
};

std::vector<LaidOutLine> layOutText(const ResolvedFont& font, std::string_view text, const TextLayoutOptions& options,
                                    const TabStops& tabs);

} // namespace kinemora::win
