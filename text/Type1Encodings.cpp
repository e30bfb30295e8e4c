// Type1Encodings: the glyph names under which a Type 1 font may hold a character, in order of preference.
#include "text/Type1Encodings.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace orvalis {

namespace {

// Pairs a number with a glyph name. Two tables use it with different meanings for the number:
// Unicode in kCharacterNames, a standard encoding code in accentName, so the tables cannot be
// merged or searched for one another.
struct CharacterName {
    uint32_t character;
    // Points at a string literal, which lives as long as the program. The map below and the
    // encoding functions can therefore hand the pointer on without copying or freeing it.
    const char* name;
};

// The glyph names of the Adobe Glyph List for the characters of ASCII and Windows code page 1252, the
// preferred name of each first.
const CharacterName kCharacterNames[] = {
    {0x0020, "space"},
    {0x0021, "exclam"},
    {0x0022, "quotedbl"},
    {0x0023, "numbersign"},
    {0x0024, "dollar"},
    {0x0025, "percent"},
    {0x0026, "ampersand"},
    {0x0027, "quotesingle"},
    {0x0028, "parenleft"},
    {0x0029, "parenright"},
    {0x002A, "asterisk"},
    {0x002B, "plus"},
    {0x002C, "comma"},
    {0x002D, "hyphen"},
    {0x002E, "period"},
    {0x002F, "slash"},
    {0x0030, "zero"},
    {0x0031, "one"},
    {0x0032, "two"},
    {0x0033, "three"},
    {0x0034, "four"},
    {0x0035, "five"},
    {0x0036, "six"},
    {0x0037, "seven"},
    {0x0038, "eight"},
    {0x0039, "nine"},
    {0x003A, "colon"},
    {0x003B, "semicolon"},
    {0x003C, "less"},
    {0x003D, "equal"},
    {0x003E, "greater"},
    {0x003F, "question"},
    {0x0040, "at"},
    {0x0041, "A"},
    {0x0042, "B"},
    {0x0043, "C"},
    {0x0044, "D"},
    {0x0045, "E"},
    {0x0046, "F"},
    {0x0047, "G"},
    {0x0048, "H"},
    {0x0049, "I"},
    {0x004A, "J"},
    {0x004B, "K"},
    {0x004C, "L"},
    {0x004D, "M"},
    {0x004E, "N"},
    {0x004F, "O"},
    {0x0050, "P"},
    {0x0051, "Q"},
    {0x0052, "R"},
    {0x0053, "S"},
    {0x0054, "T"},
    {0x0055, "U"},
    {0x0056, "V"},
    {0x0057, "W"},
    {0x0058, "X"},
    {0x0059, "Y"},
    {0x005A, "Z"},
    {0x005B, "bracketleft"},
    {0x005C, "backslash"},
    {0x005D, "bracketright"},
    {0x005E, "asciicircum"},
    {0x005F, "underscore"},
    {0x0060, "grave"},
    {0x0061, "a"},
    {0x0062, "b"},
    {0x0063, "c"},
    {0x0064, "d"},
    {0x0065, "e"},
    {0x0066, "f"},
    {0x0067, "g"},
    {0x0068, "h"},
    {0x0069, "i"},
    {0x006A, "j"},
    {0x006B, "k"},
    {0x006C, "l"},
    {0x006D, "m"},
    {0x006E, "n"},
    {0x006F, "o"},
    {0x0070, "p"},
    {0x0071, "q"},
    {0x0072, "r"},
    {0x0073, "s"},
    {0x0074, "t"},
    {0x0075, "u"},
    {0x0076, "v"},
    {0x0077, "w"},
    {0x0078, "x"},
    {0x0079, "y"},
    {0x007A, "z"},
    {0x007B, "braceleft"},
    {0x007C, "bar"},
    {0x007D, "braceright"},
    {0x007E, "asciitilde"},
    {0x201A, "quotesinglbase"},
    {0x0192, "florin"},
    {0x201E, "quotedblbase"},
    {0x2026, "ellipsis"},
    {0x2020, "dagger"},
    {0x2021, "daggerdbl"},
    {0x02C6, "circumflex"},
    {0x2030, "perthousand"},
    {0x0160, "Scaron"},
    {0x2039, "guilsinglleft"},
    {0x0152, "OE"},
    {0x017D, "Zcaron"},
    {0x2018, "quoteleft"},
    {0x2019, "quoteright"},
    {0x201C, "quotedblleft"},
    {0x201D, "quotedblright"},
    {0x2022, "bullet"},
    {0x2013, "endash"},
    {0x2014, "emdash"},
    {0x02DC, "tilde"},
    {0x2122, "trademark"},
    {0x0161, "scaron"},
    {0x203A, "guilsinglright"},
    {0x0153, "oe"},
    {0x017E, "zcaron"},
    {0x0178, "Ydieresis"},
    {0x00A0, "nbspace"},
    {0x00A1, "exclamdown"},
    {0x00A2, "cent"},
    {0x00A3, "sterling"},
    {0x00A4, "currency"},
    {0x00A5, "yen"},
    {0x00A6, "brokenbar"},
    {0x00A7, "section"},
    {0x00A8, "dieresis"},
    {0x00A9, "copyright"},
    {0x00AA, "ordfeminine"},
    {0x00AB, "guillemotleft"},
    {0x00AC, "logicalnot"},
    {0x00AD, "sfthyphen"},
    {0x00AE, "registered"},
    {0x00AF, "macron"},
    {0x00B0, "degree"},
    {0x00B1, "plusminus"},
    {0x00B2, "twosuperior"},
    {0x00B3, "threesuperior"},
    {0x00B4, "acute"},
    {0x00B5, "mu"},
    {0x00B6, "paragraph"},
    {0x00B7, "periodcentered"},
    {0x00B8, "cedilla"},
    {0x00B9, "onesuperior"},
    {0x00BA, "ordmasculine"},
    {0x00BB, "guillemotright"},
    {0x00BC, "onequarter"},
    {0x00BD, "onehalf"},
    {0x00BE, "threequarters"},
    {0x00BF, "questiondown"},
    {0x00C0, "Agrave"},
    {0x00C1, "Aacute"},
    {0x00C2, "Acircumflex"},
    {0x00C3, "Atilde"},
    {0x00C4, "Adieresis"},
    {0x00C5, "Aring"},
    {0x00C6, "AE"},
    {0x00C7, "Ccedilla"},
    {0x00C8, "Egrave"},
    {0x00C9, "Eacute"},
    {0x00CA, "Ecircumflex"},
    {0x00CB, "Edieresis"},
    {0x00CC, "Igrave"},
    {0x00CD, "Iacute"},
    {0x00CE, "Icircumflex"},
    {0x00CF, "Idieresis"},
    {0x00D0, "Eth"},
    {0x00D1, "Ntilde"},
    {0x00D2, "Ograve"},
    {0x00D3, "Oacute"},
    {0x00D4, "Ocircumflex"},
    {0x00D5, "Otilde"},
    {0x00D6, "Odieresis"},
    {0x00D7, "multiply"},
    {0x00D8, "Oslash"},
    {0x00D9, "Ugrave"},
    {0x00DA, "Uacute"},
    {0x00DB, "Ucircumflex"},
    {0x00DC, "Udieresis"},
    {0x00DD, "Yacute"},
    {0x00DE, "Thorn"},
    {0x00DF, "germandbls"},
    {0x00E0, "agrave"},
    {0x00E1, "aacute"},
    {0x00E2, "acircumflex"},
    {0x00E3, "atilde"},
    {0x00E4, "adieresis"},
    {0x00E5, "aring"},
    {0x00E6, "ae"},
    {0x00E7, "ccedilla"},
    {0x00E8, "egrave"},
    {0x00E9, "eacute"},
    {0x00EA, "ecircumflex"},
    {0x00EB, "edieresis"},
    {0x00EC, "igrave"},
    {0x00ED, "iacute"},
    {0x00EE, "icircumflex"},
    {0x00EF, "idieresis"},
    {0x00F0, "eth"},
    {0x00F1, "ntilde"},
    {0x00F2, "ograve"},
    {0x00F3, "oacute"},
    {0x00F4, "ocircumflex"},
    {0x00F5, "otilde"},
    {0x00F6, "odieresis"},
    {0x00F7, "divide"},
    {0x00F8, "oslash"},
    {0x00F9, "ugrave"},
    {0x00FA, "uacute"},
    {0x00FB, "ucircumflex"},
    {0x00FC, "udieresis"},
    {0x00FD, "yacute"},
    {0x00FE, "thorn"},
    {0x00FF, "ydieresis"},
    {0x20AC, "Euro"},
    {0x00A0, "nonbreakingspace"},
    {0x00AD, "softhyphen"},
    {0x00AF, "overscore"},
    {0x00B7, "middot"},
};

// Groups kCharacterNames by character so that a lookup does not scan the table. A character listed
// twice gets both names in one vector: 0x00B7 holds "periodcentered", then "middot".
const std::unordered_map<uint32_t, std::vector<const char*>>& namesByCharacter() {
    // Built on the first call and only read afterwards; the language makes this initialization
    // happen once even when threads arrive together.
    static const std::unordered_map<uint32_t, std::vector<const char*>> table = [] {
        std::unordered_map<uint32_t, std::vector<const char*>> byCharacter;
        // Appending keeps the table's order, and that order is the preference. A second name must
        // therefore stand below the first one in kCharacterNames, as the four entries at its end
        // do.
        for (const CharacterName& entry : kCharacterNames) byCharacter[entry.character].push_back(entry.name);
        return byCharacter;
    }();
    return table;
}

} // namespace

// The result is never empty, since the two numeric forms are added for every character. For 0x00AD
// it is "sfthyphen", "softhyphen", "uni00AD", "u00AD", "hyphen". Type1FontParser::glyphNameFor
// takes the first of these that the font holds, so reordering the steps here changes which glyph
// is drawn.
std::vector<std::string> glyphNamesOf(uint32_t character) {
    std::vector<std::string> names;
    const auto& table = namesByCharacter();
    // A character outside the table is no error: it just starts with an empty list and is looked
    // for under its numeric names alone.
    if (auto found = table.find(character); found != table.end())
        names.assign(found->second.begin(), found->second.end());
    char text[16];
    // The mask leaves 16 bits, so exactly four digits are written, padded with zeros: 0x41 gives
    // "uni0041". With the terminating null that takes 8 of the 16 bytes.
    std::snprintf(text, sizeof text, "uni%04X", unsigned(character & 0xFFFF));
    names.emplace_back(text);
    // The buffer can be used again because the line before copied its text into a std::string.
    std::snprintf(text, sizeof text, "u%04X", unsigned(character & 0xFFFF));
    names.emplace_back(text);
    // Fonts often draw these two characters with the glyphs of their everyday twins only.
    if (character == 0x00A0)
        names.emplace_back("space");
    else if (character == 0x00AD)
        names.emplace_back("hyphen");
    return names;
}

// Type1FontParser::glyphNameFor asks this before it trusts a font's own encoding: a name found
// here already belongs to a character, so the custom encoding may not place it at another code.
// The match is exact and respects case, and numeric forms such as "uni0041" do not count.
bool namesWindowsCharacter(const std::string& name) {
    // Holds std::string rather than const char*, so that names are compared by their text and not
    // by their address.
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> set;
        // Second names go in as well, so "middot" is recognized just like "periodcentered".
        for (const CharacterName& entry : kCharacterNames) set.insert(entry.name);
        return set;
    }();
    return names.count(name) != 0;
}

// The quotes are tested before the ASCII range because kCharacterNames would answer "quotesingle"
// for 39 and "grave" for 96. In this encoding those two glyphs sit at 169 and 193, which
// accentName covers.
const char* standardEncodingName(int32_t code) {
    // Adobe's standard encoding agrees with ASCII but for the two quotes.
    if (code == 39) return "quoteright";
    if (code == 96) return "quoteleft";
    // Indexes by position, not by search: the first 95 entries of kCharacterNames must stay the
    // characters 32 to 126 in order, without gaps. Code 65 reads entry 33, "A". An entry inserted
    // among them would shift every later name.
    if (code >= 32 && code < 127) return kCharacterNames[code - 32].name;
    // Receives everything outside 32 to 126, negative codes included, and yields null for those it
    // does not list.
    return accentName(code);
}

// Adobe standard encoding codes of the characters that "seac" names as accents (and a few others).
const char* accentName(int32_t code) {
    // The first number is the encoding's code, not Unicode: 193 is "grave" here, while 0x00C1, the
    // same number, is "Aacute" in kCharacterNames.
    static const CharacterName names[] = {
        {169, "quotesingle"},
        {170, "quotedblleft"},
        {171, "guillemotleft"},
        {172, "guilsinglleft"},
        {173, "guilsinglright"},
        {174, "fi"},
        {175, "fl"},
        {177, "endash"},
        {178, "dagger"},
        {179, "daggerdbl"},
        {180, "periodcentered"},
        {182, "paragraph"},
        {183, "bullet"},
        {184, "quotesinglbase"},
        {185, "quotedblbase"},
        {186, "quotedblright"},
        {187, "guillemotright"},
        {188, "ellipsis"},
        {189, "perthousand"},
        {191, "questiondown"},
        {193, "grave"},
        {194, "acute"},
        {195, "circumflex"},
        {196, "tilde"},
        {197, "macron"},
        {198, "breve"},
        {199, "dotaccent"},
        {200, "dieresis"},
        {202, "ring"},
        {203, "cedilla"},
        {205, "hungarumlaut"},
        {206, "ogonek"},
        {207, "caron"},
        {208, "emdash"},
        {225, "AE"},
        {227, "ordfeminine"},
        {232, "Lslash"},
        {233, "Oslash"},
        {234, "OE"},
        {235, "ordmasculine"},
        {241, "ae"},
        {245, "dotlessi"},
        {248, "lslash"},
        {249, "oslash"},
        {250, "oe"},
        {251, "germandbls"},
    };
    // A plain scan is enough for so short a table, and the order of its entries does not matter
    // because no code occurs twice. The cast makes the comparison signed, like the code passed in;
    // 200 finds "dieresis".
    for (const CharacterName& entry : names)
        if (int32_t(entry.character) == code) return entry.name;
    // Callers must test for null before making a std::string of the result, as
    // Type1FontParser::addAccentParts does by skipping such a part.
    return nullptr;
}

} // namespace orvalis
