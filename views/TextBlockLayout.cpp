#include "views/TextBlockLayout.h"

#include "text/Font.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <algorithm>
#include <vector>

namespace {

bool isLineBreak(int code) {
    return code == 13 || code == 10;
}

// The pen advance of a character in its run: a glyph the font lacks takes one em, so that its placeholder box
// has room.
double advanceOf(const TextBlock& block, const TextChar& character, const TextAttr& run) {
    if (isLineBreak(character.code)) return 0.0;
    const orvalis::Font* font = block.fontOfRun(run);
    double advance = font ? font->advanceFor(character.code) : 0.0;
    if (advance <= 0.0) advance = 1.0;
    return advance * run.size * run.widthScale / 100.0 + run.spacing / 1000.0 * run.size;
}

} // namespace

void layoutTextBlockLines(TextBlock& block, int maxWidth, const TextAttr& defaults) {
    const int count = block.charCount();
    std::vector<const TextAttr*> runs(count);
    std::vector<double> widths(count);
    for (int k = 0; k < count; ++k) {
        const TextAttr* run = block.attributeOf(k);
        runs[k] = run ? run : &defaults;
        widths[k] = advanceOf(block, *block.charAt(k), *runs[k]);
    }

    std::vector<int> starts{0};
    double pen = 0.0;
    int lastBlank = -1;
    for (int k = 0; k < count; ++k) {
        const int code = block.charAt(k)->code;
        if (isLineBreak(code)) {
            if (k + 1 < count) starts.push_back(k + 1);
            pen = 0.0;
            lastBlank = -1;
            continue;
        }
        if (code != 32 && pen + widths[k] > maxWidth && k > starts.back()) {
            const int start = lastBlank >= starts.back() ? lastBlank + 1 : k;
            starts.push_back(start);
            pen = 0.0;
            for (int j = start; j < k; ++j) pen += widths[j];
            lastBlank = -1;
        }
        pen += widths[k];
        if (code == 32) lastBlank = k;
    }

    block.clearLineStarts();
    double baseline = 0.0;
    for (size_t line = 0; line < starts.size(); ++line) {
        const int first = starts[line];
        const int end = line + 1 < starts.size() ? starts[line + 1] : count;
        double tallest = 0.0, leading = defaults.layoutLeading();
        double width = 0.0, visibleWidth = 0.0;
        for (int k = first; k < end; ++k) {
            tallest = std::max(tallest, runs[k]->size);
            leading = k == first ? runs[k]->layoutLeading() : std::max(leading, runs[k]->layoutLeading());
            width += widths[k];
            if (!TextChar::isSeparatorCode(block.charAt(k)->code)) visibleWidth = width;
        }
        baseline += line == 0 ? (first < end ? tallest : defaults.size) : leading;
        const int alignment = first < end ? runs[first]->alignment : defaults.alignment;
        double x = -maxWidth / 2.0;
        if (alignment == TextAttr::kCentred)
            x = -visibleWidth / 2.0;
        else if (alignment == TextAttr::kRight)
            x = maxWidth / 2.0 - visibleWidth;
        block.appendLineStart(first);
        for (int k = first; k < end; ++k) {
            TextChar* character = block.charAt(k);
            character->posX = x;
            character->posY = baseline;
            character->charWidth = widths[k];
            x += widths[k];
        }
    }
}
