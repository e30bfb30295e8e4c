// FontFamilyNames: the names under which the font menus show a face.
#include "text/FontFamilyNames.h"

#include <cstring>

namespace {

// Tested in this order at the end of a name's last word; the first that ends it is taken off.
const char* const kStyleWords[] = {
    "Bold",      "Book",    "Black",    "Plain",     "Regular",   "Condensed", "Light",       "Compressed", "Ultra",
    "Medium",    "Italic",  "Caps",     "Small",     "Roman",     "Demi",      "A",           "Allegro",    "Alt",
    "Alternate", "Andante", "Antique",  "BT",        "BE",        "Bd",        "Bdlt",        "Bld",        "CE",
    "Cn",        "Cnd",     "Cond",     "Corsiva",   "DV",        "Dfr",       "Elite",       "Exp",        "Expert",
    "Ext",       "Extra",   "Extended", "Face",      "Gothic",    "Grande",    "Handwriting", "Heavy",      "Heavyface",
    "Hvy",       "Inline",  "Kursiv",   "MT",        "Md",        "Mdm",       "Mono",        "Narrow",     "Neue",
    "New",       "Oblique", "Oldstyle", "Oldface",   "Ornaments", "OsF",       "Out",         "Outline",    "Poster",
    "Recut",     "Round",   "Rounded",  "Roundhand", "SC",        "Script",    "Semi",        "Semibold",   "Slanted",
    "Solid",     "Sorts",   "Square",   "Standard",  "Swash",     "Thick",     "Titling",     "Volante",    "Wide"};

// The match is case-sensitive, and the length test comes first so that text.size() - n cannot wrap
// when the tail is longer than the text.
bool endsWith(const std::string& text, const char* tail) {
    size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

bool isWordSeparator(char c) {
    return c == ' ' || c == '-';
}

// "Copperplate" followed by two digits and two letters is one family ("Copperplate33BC").
bool isNumberedCopperplate(const std::string& name) {
    // 15 is the 11 letters of "Copperplate" plus two digits and two letters; the size test also
    // keeps the indexes 11 to 14 in range.
    if (name.size() != 15 || name.compare(0, 11, "Copperplate") != 0) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return digit(name[11]) && digit(name[12]) && letter(name[13]) && letter(name[14]);
}

} // namespace

std::string familyOf(const std::string& name, bool keepHyphen) {
    std::string text = name;
    if (!keepHyphen) {
        size_t hyphen = text.rfind('-');
        // A hyphen in first place is no cut, since the name would become empty.
        if (hyphen != std::string::npos && hyphen >= 1) text.resize(hyphen);
    }
    // The last form that ended on a whole word; the loop may shorten text beyond it on trial.
    std::string accepted = text;
    bool provisional = false;
    for (;;) {
        size_t separator = std::string::npos;
        // Searches back from the end and stops at index 2, so at least two characters stay before
        // a separator.
        for (size_t i = text.size(); i-- > 2;)
            if (isWordSeparator(text[i])) {
                separator = i;
                break;
            }
        if (separator == std::string::npos) break;
        size_t wordLength = text.size() - separator - 1;
        const char* match = nullptr;
        // Words longer than the last word are skipped, so a match cannot reach across the
        // separator.
        for (const char* word : kStyleWords)
            if (std::strlen(word) <= wordLength && endsWith(text, word)) {
                match = word;
                break;
            }
        if (!match) break;
        // The style words used up the whole last word: it goes with its separator, and the shorter
        // name is accepted. "Foo BoldItalic" loses "Italic", then "Bold", and gives "Foo".
        if (std::strlen(match) == wordLength) {
            text.resize(separator);
            accepted = text;
            provisional = false;
        } else {
            // Only the glued end goes for now, and the next pass looks at what is left of the
            // word.
            text.resize(text.size() - std::strlen(match));
            provisional = true;
        }
    }
    // The rest of the word was no style word, so its cut ends come back: "Foo SansBold" is tried
    // as "Foo Sans" and returned whole.
    if (provisional) text = accepted;
    if (isNumberedCopperplate(text)) text.resize(11);
    return text;
}

std::string styleAfterFamily(const std::string& sortName, const std::string& family) {
    // Only lengths are compared, so the family has to be a prefix of the sort name for the style
    // to be right.
    if (sortName.size() <= family.size()) return "Plain";
    std::string style = sortName.substr(family.size());
    if (!style.empty() && isWordSeparator(style[0])) style.erase(0, 1);
    return style;
}

std::string sortNameOf(const std::string& fullName) {
    std::string name = fullName;
    for (const char* word : {"Plain", "Regular", "Standard", "Roman"}) {
        // The name must be longer than the word, so a face called just "Roman" keeps its name.
        if (name.size() > std::strlen(word) && endsWith(name, word)) {
            name.resize(name.size() - std::strlen(word));
            if (!name.empty() && isWordSeparator(name.back())) name.pop_back();
            // Without this a second word could go too: "Foo Roman Regular" stays "Foo Roman".
            break;
        }
    }
    return name.empty() ? std::string("[Unknown]") : name;
}
