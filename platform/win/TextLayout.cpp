// TextLayout: breaks text into the lines the text functions draw.
#include "platform/win/TextLayout.h"

#include <algorithm>

namespace kinemora::win {

// Turns text into measured lines: layOutText splits it at line breaks, takes out the & prefixes
// and, if asked, wraps it at spaces. Widths come from tabbedWidth, which calls next() at each tab
// for the first stop right of x. A tab's width thus depends on what precedes it, so each wrapped
// line is measured from its own start. With no stops, origin 0 and interval 40, x 40 leads to 80.
int TabStops::next(int x) const {
    for (int stop : stops)
        if (stop + origin > x) return stop + origin;
    // A single stop repeats as the distance between tabs, while several stops are followed by
    // steps of interval. The minimum of 1 prevents a division by zero.
    const int step = std::max(1, stops.empty() ? interval : (stops.size() == 1 ? stops[0] : interval));
    const int base = stops.size() > 1 ? stops.back() + origin : origin;
    // Division rounds toward zero, so without this x -5 with base 0 and step 40 would give 40 and
    // miss the stop at 0.
    if (x < base) return base;
    return base + ((x - base) / step + 1) * step;
}

int tabbedWidth(const ResolvedFont& font, std::string_view text, const TabStops& tabs) {
    int x = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = text.find('\t', start);
        x += font.textWidth(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return x;
        x = tabs.next(x);
        start = tab + 1;
    }
}

namespace {

// The underlined index counts in the stripped text: "Save && E&xit" becomes "Save & Exit" with
// index 8. Of several prefixes the last one counts, and a lone & at the end is dropped.
LaidOutLine stripPrefixes(std::string_view raw, bool prefixes) {
    LaidOutLine line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (prefixes && raw[i] == '&') {
            if (i + 1 < raw.size() && raw[i + 1] == '&') {
                line.text += '&';
                ++i;
            } else if (i + 1 < raw.size()) {
                line.underlined = static_cast<int>(line.text.size());
            }
            continue;
        }
        line.text += raw[i];
    }
    return line;
}

std::vector<std::string_view> paragraphs(std::string_view text, bool singleLine) {
    std::vector<std::string_view> out;
    if (singleLine) {
        out.push_back(text);
        return out;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The rest is added even when empty, so "a\n" gives two paragraphs and empty text gives one.
    out.push_back(text.substr(start));
    return out;
}

} // namespace

std::vector<LaidOutLine> layOutText(const ResolvedFont& font, std::string_view text, const TextLayoutOptions& options,
                                    const TabStops& tabs) {
    std::vector<LaidOutLine> lines;
    for (std::string_view paragraph : paragraphs(text, options.singleLine)) {
        LaidOutLine whole = stripPrefixes(paragraph, options.prefixes);
        if (options.singleLine) {
            // Line breaks of a single line show as nothing rather than as boxes.
            std::replace_if(
                whole.text.begin(), whole.text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        }
        if (!options.wordBreak || options.singleLine) {
            whole.width = tabbedWidth(font, whole.text, tabs);
            lines.push_back(std::move(whole));
            continue;
        }
        // Greedy word wrap; a word wider than the line stays whole on a line of its own.
        const std::string& s = whole.text;
        std::size_t lineStart = 0;
        while (true) {
            std::size_t end = lineStart, fitted = std::string::npos;
            while (end < s.size()) {
                std::size_t wordEnd = s.find(' ', end);
                if (wordEnd == std::string::npos) wordEnd = s.size();
                // The whole candidate line is measured again for each word because tabs depend on
                // position. If 7 characters fit, "one two three" accepts "one" and "one two", then
                // breaks before "three".
                if (tabbedWidth(font, std::string_view(s).substr(lineStart, wordEnd - lineStart), tabs) >
                        options.wrapWidth &&
                    fitted != std::string::npos)
                    break;
                fitted = wordEnd;
                end = wordEnd < s.size() ? wordEnd + 1 : wordEnd;
            }
            // Only an empty paragraph arrives here with nothing fitted, and it still yields one
            // empty line.
            if (fitted == std::string::npos) fitted = s.size();
            LaidOutLine line;
            line.text = s.substr(lineStart, fitted - lineStart);
            // The index moves to the line that holds the character: index 8 on a line starting at
            // 8 becomes 0.
            if (whole.underlined >= static_cast<int>(lineStart) && whole.underlined < static_cast<int>(fitted))
                line.underlined = whole.underlined - static_cast<int>(lineStart);
            line.width = tabbedWidth(font, line.text, tabs);
            lines.push_back(std::move(line));
            lineStart = fitted;
            while (lineStart < s.size() && s[lineStart] == ' ') ++lineStart;
            // Trailing spaces were skipped above, so they do not open another line.
            if (lineStart >= s.size()) break;
        }
    }
    return lines;
}

} // namespace kinemora::win
