// The animation's element groups of a text block (block, paragraphs, lines, words) in one pass over its glyphs.
#include <algorithm>
#include <vector>

#include "scene/Object.h"
#include "text/TextBlock.h"

namespace {

constexpr int kBlockMode = 1;
constexpr int kParagraphMode = 2;
constexpr int kLineMode = 3;
constexpr int kWordMode = 4;
constexpr int kReturnCode = 13;

} // namespace

// Each rule answers whether glyph k opens a new group after glyph k - 1; the rules are those of the step-by-step
// forms (nextParagraphGroup, nextLineGroup, nextWordGroup), whose groups always start right after the previous
// one, so one pass splitting at the breaks gives the same groups without a scan of the scene per group.
void TextBlock::collectElementGroups(int mode, std::vector<std::vector<Object*>>& groups) const {
    groups.clear();
    if (mode < kBlockMode || mode > kWordMode) return;
    DynArray<Object*> glyphs;
    collectGlyphObjects(glyphs);
    if (glyphs.isEmpty()) return;
    if (mode == kBlockMode) {
        groups.emplace_back(glyphs.begin(), glyphs.end());
        return;
    }
    std::vector<int> lineStarts;
    if (mode == kLineMode) {
        lineStarts.reserve(size_t(lines_.count()));
        for (const TextLine& line : lines_) lineStarts.push_back(line.firstChar);
        std::sort(lineStarts.begin(), lineStarts.end());
    }
    bool afterReturn = false; // paragraph: the group holds a return
    bool closed = false;      // word: the group holds a separator
    int previous = 0;
    for (int k = 0; k < glyphs.count(); ++k) {
        Object* glyph = glyphs[k];
        const int index = glyph->glyphCharIndex();
        const int code = codeOfGlyph(glyph);
        bool opens = groups.empty();
        if (!opens && mode == kParagraphMode) {
            bool returnBetween = false;
            for (int c = previous + 1; c < index && !returnBetween; ++c)
                returnBetween = charAt(c) && charAt(c)->code == kReturnCode;
            opens = (afterReturn && code != kReturnCode) || returnBetween;
        } else if (!opens && mode == kLineMode) {
            // A line that starts at a character without an object (a space) still ends the line before it.
            auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), previous);
            opens = next != lineStarts.end() && *next <= index;
        } else if (!opens) {
            opens = index != previous + 1 || (closed && !TextChar::isSeparatorCode(code));
        }
        if (opens) {
            groups.emplace_back();
            afterReturn = false;
            closed = false;
        }
        groups.back().push_back(glyph);
        afterReturn = afterReturn || code == kReturnCode;
        closed = closed || TextChar::isSeparatorCode(code);
        previous = index;
    }
}
