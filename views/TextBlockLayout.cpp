/*
 * Lays out a text block in two passes over its characters. The first measures each glyph and
 * breaks the text into lines at separators and returns; the second aligns each line that holds
 * characters, gives every character its position and, when there is a target, draws it. The passes
 * share the line list and the width stored in each character, so breaking must come first and both
 * need the same maximum width. Justifying widens those stored widths in place, just before the
 * line is placed. Running widths and baselines are cut to whole pixels at each step.
 */
#include "views/TextBlockLayout.h"

#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/GlyphMetrics.h"
#include "views/TextBlockDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kSpace = 32;
constexpr int kReturn = 13;
// The margin the width keeps free on the right of every line.
constexpr int kRightMargin = 5;

// What breaking needs of one measured character.
struct MeasuredChar {
    int ascent = 0;
    int descent = 0; // descent + external leading
    int height = 0;  // ascent + descent + external leading
};

// Spaces and the other separators that are not returns (codes 1 and 10) join a line the same way.
bool isBlank(int code) {
    return TextChar::isSeparatorCode(code) && code != kReturn;
}

void clearMetrics(TextLine& line) {
    line.height = line.ascent = line.descent = 0;
}

// Height grows on its own and can be less than ascent plus descent: characters of 12 + 4 and 10 +
// 8 give a height of 18, an ascent of 12 and a descent of 8.
void growMetrics(TextLine& line, int height, int ascent, int descent) {
    line.height = std::max(line.height, height);
    line.ascent = std::max(line.ascent, ascent);
    line.descent = std::max(line.descent, descent);
}

// Works on the last line of the list, so the list must already hold one when run starts. All
// characters are measured on construction, because a word's full width has to be known before its
// line is chosen.
class LineBreaker {
public:
    LineBreaker(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr,
                GlyphMeasurer& measurer)
        : block_(block), lines_(lines), maxWidth_(layoutPixels(maxWidth)), defaultAttr_(defaultAttr),
          measured_(size_t(block.charCount())) {
        for (int k = 0; k < block.charCount(); ++k) measure(k, measurer);
    }

    void run() {
        const int count = block_.charCount();
        int i = 0;
        while (i < count) {
            // Blanks are added before the word, so the test for wrapping counts the gap in front
            // of it. Each round takes at least one character, which ends the loop.
            i = takeBlanks(i);
            i = takeWord(i);
            i = takeReturns(i);
        }
    }

private:
    TextChar& at(int k) const { return *block_.charAt(k); }
    const TextAttr& attrOf(int k) const {
        const TextAttr* attr = block_.attributeOf(k);
        return attr ? *attr : defaultAttr_;
    }
    TextLine& line() { return lines_[lines_.count() - 1]; }

    void measure(int k, GlyphMeasurer& measurer) {
        TextChar& character = at(k);
        const TextAttr& attr = attrOf(k);
        int advance = 0;
        GlyphMetrics metrics;
        const bool hasFont = measurer.measureGlyph(character.code, attr, &advance, &metrics);
        const double em = attr.emWidth * 0.001;
        // Spacing and kerning are in thousandths of the em width: with an em of 20, a spacing of
        // 50 adds 1 pixel. The fraction stays in the character's width.
        character.charWidth = layoutPixelsExact(advance + em * attr.spacing + em * attr.kerning);
        character.descent = metrics.descent;
        MeasuredChar& m = measured_[size_t(k)];
        m.ascent = metrics.ascent;
        m.descent = metrics.descent + metrics.externalLeading;
        m.height = hasFont ? metrics.ascent + metrics.descent + metrics.externalLeading : 0;
    }

    int takeBlanks(int i) {
        for (; i < block_.charCount() && isBlank(at(i).code); ++i) {
            TextLine& current = line();
            // A blank at the start of a line replaces the metrics the line was opened with instead
            // of growing them.
            if (current.width == 0) clearMetrics(current);
            const MeasuredChar& m = measured_[size_t(i)];
            growMetrics(current, m.height, m.ascent, m.descent);
            // The sum is cut at every step: two blanks of 7.6 make 7, then 14, not 15. Blanks are
            // never wrapped, so they may run past the limit.
            current.width = layoutPixels(current.width + at(i).charWidth);
            const double leading = attrOf(i).effectiveLeading();
            current.leading = i == current.firstChar ? leading : std::max(current.leading, leading);
        }
        return i;
    }

    int takeWord(int i) {
        const int count = block_.charCount();
        const int start = i;
        int width = 0, height = 0, ascent = 0, descent = 0;
        double leading = 0;
        for (; i < count && !TextChar::isSeparatorCode(at(i).code); ++i) {
            const MeasuredChar& m = measured_[size_t(i)];
            width = layoutPixels(width + at(i).charWidth);
            leading = std::max(leading, attrOf(i).effectiveLeading());
            height = std::max(height, m.height);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
        }
        leading = layoutPixels(leading);
        const bool empty = i == start;
        bool startsLine = start == line().firstChar;
        // With a maximum width of 200 the limit is 195: on a line of 150, a word of 45 stays and
        // one of 46 wraps. A word that starts its line is never moved, however long, since that
        // would only leave an empty line behind.
        if (!empty && !startsLine && line().width + width > maxWidth_ - kRightMargin) {
            dropTrailingSeparators(start);
            TextLine wrapped;
            wrapped.firstChar = start;
            wrapped.leading = leading;
            lines_.append(wrapped);
            startsLine = true;
        }
        TextLine& current = line();
        if (lines_.count() == 1 && start == 0 && empty && count > 0 && at(0).code != kReturn) clearMetrics(current);
        current.width = layoutPixels(double(current.width) + width);
        growMetrics(current, height, ascent, descent);
        if (!empty)
            current.leading = startsLine ? leading : std::max(current.leading, leading);
        else if (startsLine && start < count && at(start).code == kReturn)
            // An empty line keeps the height its return gives it.
            current.leading = attrOf(start).effectiveLeading();
        return i;
    }

    int takeReturns(int i) {
        for (; i < block_.charCount() && at(i).code == kReturn; ++i) {
            at(i).charWidth = 0;
            dropTrailingSeparators(i);
            const MeasuredChar& m = measured_[size_t(i)];
            TextLine next;
            // The return remains the last character of the line it ends. After a return at the
            // very end of the text, this index equals the character count and the new line holds
            // no characters, but it keeps the return's metrics and leading.
            next.firstChar = i + 1;
            next.height = m.height;
            next.ascent = m.ascent;
            next.descent = m.descent;
            next.leading = attrOf(i).effectiveLeading();
            next.paragraphStart = 1;
            lines_.append(next);
        }
        return i;
    }

    // The separators that end the current line before index do not count in its width.
    void dropTrailingSeparators(int index) {
        TextLine& current = line();
        for (int k = index - 1; k >= current.firstChar && TextChar::isSeparatorCode(at(k).code); --k)
            current.width = layoutPixels(current.width - at(k).charWidth);
    }

    TextBlock& block_;
    DynArray<TextLine>& lines_;
    int maxWidth_;
    const TextAttr& defaultAttr_;
    std::vector<MeasuredChar> measured_;
};

// The attribute that speaks for a line: its first character's, else the last character's, else the default.
const TextAttr& lineAttribute(const TextBlock& block, int first, const TextAttr& defaultAttr) {
    const int count = block.charCount();
    if (count == 0) return defaultAttr;
    // An empty last line starts at the character count, so the index is held to the last
    // character.
    const TextAttr* attr = block.attributeOf(std::min(first, count - 1));
    return attr ? *attr : defaultAttr;
}

// Walks the characters once, carrying the line index, baseline and x along. It relies on the
// lines' first characters rising in text order.
class CharacterPlacer {
public:
    CharacterPlacer(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr)
        : block_(block), lines_(lines), maxWidth_(layoutPixels(maxWidth)), defaultAttr_(defaultAttr) {}

    void run(const TextDrawTarget* target) {
        if (lines_.isEmpty()) return;
        TextBlockPainter painter(target);
        int lineIndex = 0;
        alignLine(0);
        // A baseline is the sum of the leadings down to its line: two lines of 14 have baselines
        // 14 and 28.
        int baseline = layoutPixels(lines_[0].leading);
        double x = 0;
        for (int k = 0; k < block_.charCount(); ++k) {
            while (lineIndex + 1 < lines_.count() && lines_[lineIndex + 1].firstChar == k) {
                ++lineIndex;
                baseline = layoutPixels(baseline + lines_[lineIndex].leading);
                x = 0;
                // Must come before the line's characters are placed, as justifying changes the
                // widths that x advances by.
                alignLine(lineIndex);
            }
            const TextLine& line = lines_[lineIndex];
            TextChar& character = *block_.charAt(k);
            const TextAttr* own = block_.attributeOf(k);
            const TextAttr& attr = own ? *own : defaultAttr_;
            // For a width of 200 and a line of 95 this is 100, so a centred character shifts by 50
            // and a right-aligned one by 100. It is negative for an overlong line.
            const double free = maxWidth_ - line.width - kRightMargin;
            double shifted = x;
            if (attr.alignment == TextAttr::kCentred)
                shifted = layoutPixels(x + free * 0.5);
            else if (attr.alignment == TextAttr::kRight)
                shifted = x + free;
            // The shift is a percentage of the line height, upwards: 50 on a height of 20 lifts a
            // baseline of 40 to 30.
            const int y = layoutPixels(baseline - line.height * attr.baseShift * 0.01);
            // Puts the origin in the middle of the usable width: at 200, a full line of 195 runs
            // from -97.5 to 97.5.
            character.posX = shifted + 2.5 - maxWidth_ * 0.5;
            character.posY = y;
            character.baseY = baseline - line.leading;
            character.baseShift = baseline - y;
            character.profileOffset[0] = character.posX;
            // Here y points up and counts from the line's leading: with leadings of 14, the first
            // baseline gives 0 and the second -14.
            character.profileOffset[1] = line.leading - character.posY;
            character.profileOffset[2] = 0;
            character.profileScale[0] = attr.size * attr.widthScale * 0.01;
            character.profileScale[1] = attr.size * attr.heightScale * 0.01;
            character.profileScale[2] = 1;
            // A return gets a position but is neither drawn nor advances x.
            if (character.code == kReturn) continue;
            painter.draw(character, attr, layoutPixels(shifted), y);
            x = layoutPixels(x + character.charWidth);
        }
    }

private:
    int lastCharOf(int lineIndex) const {
        // For a line without characters the result is one less than its first character.
        const int end = lineIndex + 1 < lines_.count() ? lines_[lineIndex + 1].firstChar : block_.charCount();
        return end - 1;
    }

    void alignLine(int lineIndex) {
        TextLine& line = lines_[lineIndex];
        const int last = lastCharOf(lineIndex);
        const TextAttr& attr = lineAttribute(block_, line.firstChar, defaultAttr_);
        const int free = maxWidth_ - line.width - kRightMargin;
        switch (attr.alignment) {
        case TextAttr::kCentred: line.xOffset = layoutPixels(free * 0.5); break;
        case TextAttr::kRight: line.xOffset = free; break;
        case TextAttr::kJustified: {
            // The last line of the text and a line ended by a return keep their natural spacing;
            // the other justified mode below stretches these too.
            const bool ragged =
                lineIndex + 1 == lines_.count() || (last >= line.firstChar && block_.charAt(last)->code == kReturn);
            if (!ragged) justifyCharacters(maxWidth_, block_, line.firstChar, last, false);
            line.xOffset = 0;
            break;
        }
        case TextAttr::kJustifiedAll:
            justifyCharacters(maxWidth_, block_, line.firstChar, last, true);
            line.xOffset = 0;
            break;
        default: line.xOffset = 0; break;
        }
    }

    TextBlock& block_;
    DynArray<TextLine>& lines_;
    int maxWidth_;
    const TextAttr& defaultAttr_;
};

} // namespace

int layoutPixels(double pixels) {
    return int(layoutPixelsExact(pixels));
}

double layoutPixelsExact(double pixels) {
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(pixels)) return 0;
    return std::clamp(pixels, -double(kLargestLayoutPixels), double(kLargestLayoutPixels));
}

void breakTextBlockLines(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr,
                         GlyphMeasurer& measurer) {
    for (int i = 0; i < block.attributeCount(); ++i) {
        TextAttr* run = block.attributeAt(i);
        run->rebuildFont();
        // A negative search result becomes index 0.
        run->fontIndex = std::max(0, InstalledFontList::findFont(run->fontName()));
    }
    lines.clear();
    TextLine first;
    first.paragraphStart = 1;
    const TextAttr* firstOwn = block.charCount() > 0 ? block.attributeOf(0) : nullptr;
    const TextAttr& firstAttr = firstOwn ? *firstOwn : defaultAttr;
    int advance = 0;
    GlyphMetrics space;
    // The first line starts with the metrics of a space, so that an empty text still has a line
    // with a height. An ascent of 12, a descent of 3 and an external leading of 1 give 16.
    if (measurer.measureGlyph(kSpace, firstAttr, &advance, &space)) {
        first.ascent = space.ascent;
        first.descent = space.descent + space.externalLeading;
        first.height = first.ascent + first.descent;
        first.leading = firstAttr.effectiveLeading();
    }
    lines.append(first);
    LineBreaker(block, lines, maxWidth, defaultAttr, measurer).run();
}

void placeTextBlockCharacters(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr,
                              const TextDrawTarget* target) {
    CharacterPlacer(block, lines, maxWidth, defaultAttr).run(target);
}

void layoutTextBlockLines(TextBlock& block, DynArray<TextLine>& lines, int maxWidth, const TextAttr& defaultAttr) {
    GlyphMeasurer measurer(block);
    breakTextBlockLines(block, lines, maxWidth, defaultAttr, measurer);
    placeTextBlockCharacters(block, lines, maxWidth, defaultAttr, nullptr);
}

void layoutTextBlockLines(TextBlock& block, int maxWidth, const TextAttr& defaultAttr) {
    layoutTextBlockLines(block, block.lines(), maxWidth, defaultAttr);
}

// Widens separators if the line has any inside it; otherwise, if spreadLetters is set, every
// letter but the last. Separators at the end are left out first, so the last letter reaches the
// right margin.
void justifyCharacters(int maxWidth, TextBlock& block, int first, int last, bool spreadLetters) {
    maxWidth = layoutPixels(maxWidth);
    while (last >= first && block.charAt(last)->isSeparator()) --last;
    if (last < first) return;
    double sum = 0;
    int separators = 0;
    for (int k = first; k <= last; ++k) {
        sum += block.charAt(k)->charWidth;
        if (block.charAt(k)->isSeparator()) ++separators;
    }
    const int letters = last - first + 1 - separators;
    const double free = maxWidth - sum - kRightMargin;
    // Justifying widens; a line wider than the width (one long word) is left as it is.
    if (sum == 0 || free <= 0) return;
    const bool gaps = separators > 0;
    // Requiring more than one letter also keeps the division below from being by zero.
    if (!gaps && !(spreadLetters && letters > 1)) return;
    const double share = gaps ? free / separators : free / (letters - 1);
    // Whole pixels handed out from the running total, so that the line adds up to the free width.
    double total = 0;
    int given = 0;
    for (int k = first; k <= last; ++k) {
        TextChar& character = *block.charAt(k);
        if (gaps ? !character.isSeparator() : k == last) continue;
        total += share;
        // A free width of 15 over 4 gaps is 3.75 each: the totals 3.75, 7.5, 11.25 and 15 hand out
        // 3, 4, 4 and 4. Rounding each share alone would give only 12.
        const int add = layoutPixels(total) - given;
        given += add;
        character.charWidth += add;
    }
}

// Blanks at the end of the text still count in the last line's width; those before a wrap or a
// return do not.
int maxLineWidth(const DynArray<TextLine>& lines) {
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    return widest;
}

int textHeight(const DynArray<TextLine>& lines) {
    int height = 0, deepest = 0;
    for (const TextLine& line : lines) {
        height = layoutPixels(height + line.leading);
        // The deepest descent of any line is added, not just the last one's: two leadings of 14
        // and a largest descent of 4 give 32.
        deepest = std::max(deepest, line.descent);
    }
    return height + deepest;
}
