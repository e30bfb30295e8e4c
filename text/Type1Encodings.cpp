#include "text/Type1Encodings.h"

namespace orvalis {

// The reader's standard encoding: PostScript names for ASCII and the characters of Windows code page 1252
// above it, so that glyph records carry the codes the text model uses. Codes 39 and 96 answer to two names.
const std::vector<EncodingEntry>& standardEncoding()
{
    static const std::vector<EncodingEntry> table = {
    {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}, {10, ""}, {11, ""},
    {12, ""}, {13, ""}, {14, ""}, {15, ""}, {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}, {22, ""},
    {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, ""}, {30, ""}, {31, ""}, {32, "space"},
    {33, "exclam"}, {34, "quotedbl"}, {35, "numbersign"}, {36, "dollar"}, {37, "percent"}, {38, "ampersand"},
    {39, "quoteright"}, {39, "quotesingle"}, {40, "parenleft"}, {41, "parenright"}, {42, "asterisk"}, {43, "plus"},
    {44, "comma"}, {45, "hyphen"}, {46, "period"}, {47, "slash"}, {48, "zero"}, {49, "one"}, {50, "two"},
    {51, "three"}, {52, "four"}, {53, "five"}, {54, "six"}, {55, "seven"}, {56, "eight"}, {57, "nine"},
    {58, "colon"}, {59, "semicolon"}, {60, "less"}, {61, "equal"}, {62, "greater"}, {63, "question"}, {64, "at"},
    {65, "A"}, {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"}, {73, "I"}, {74, "J"},
    {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"}, {82, "R"}, {83, "S"}, {84, "T"},
    {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"}, {89, "Y"}, {90, "Z"}, {91, "bracketleft"}, {92, "backslash"},
    {93, "bracketright"}, {94, "asciicircum"}, {95, "underscore"}, {96, "quoteleft"}, {96, "grave"}, {97, "a"},
    {98, "b"}, {99, "c"}, {100, "d"}, {101, "e"}, {102, "f"}, {103, "g"}, {104, "h"}, {105, "i"}, {106, "j"},
    {107, "k"}, {108, "l"}, {109, "m"}, {110, "n"}, {111, "o"}, {112, "p"}, {113, "q"}, {114, "r"}, {115, "s"},
    {116, "t"}, {117, "u"}, {118, "v"}, {119, "w"}, {120, "x"}, {121, "y"}, {122, "z"}, {123, "braceleft"},
    {124, "bar"}, {125, "braceright"}, {126, "asciitilde"}, {127, ""}, {128, ""}, {129, ""},
    {130, "quotesinglbase"}, {131, "florin"}, {132, "quotedblbase"}, {133, "ellipsis"}, {134, "dagger"},
    {135, "daggerdbl"}, {136, "circumflex"}, {137, "perthousand"}, {138, "Scaron"}, {139, "guilsinglleft"},
    {140, "OE"}, {141, ""}, {142, ""}, {143, ""}, {144, ""}, {145, "quoteleft"}, {146, "quoteright"},
    {147, "quotedblleft"}, {148, "quotedblright"}, {149, "bullet"}, {150, "endash"}, {151, "emdash"},
    {152, "tilde"}, {153, "trademark"}, {154, "scaron"}, {155, "guilsinglright"}, {156, "oe"}, {157, ""}, {158, ""},
    {159, "Ydieresis"}, {160, "nbspace"}, {161, "exclamdown"}, {162, "cent"}, {163, "sterling"}, {164, "currency"},
    {165, "yen"}, {166, "brokenbar"}, {167, "section"}, {168, "dieresis"}, {169, "copyright"}, {170, "ordfeminine"},
    {171, "guillemotleft"}, {172, "logicalnot"}, {173, "sfthyphen"}, {174, "registered"}, {175, "macron"},
    {176, "degree"}, {177, "plusminus"}, {178, "twosuperior"}, {179, "threesuperior"}, {180, "acute"}, {181, "mu"},
    {182, "paragraph"}, {183, "periodcentered"}, {184, "cedilla"}, {185, "onesuperior"}, {186, "ordmasculine"},
    {187, "guillemotright"}, {188, "onequarter"}, {189, "onehalf"}, {190, "threequarters"}, {191, "questiondown"},
    {192, "Agrave"}, {193, "Aacute"}, {194, "Acircumflex"}, {195, "Atilde"}, {196, "Adieresis"}, {197, "Aring"},
    {198, "AE"}, {199, "Ccedilla"}, {200, "Egrave"}, {201, "Eacute"}, {202, "Ecircumflex"}, {203, "Edieresis"},
    {204, "Igrave"}, {205, "Iacute"}, {206, "Icircumflex"}, {207, "Idieresis"}, {208, "Eth"}, {209, "Ntilde"},
    {210, "Ograve"}, {211, "Oacute"}, {212, "Ocircumflex"}, {213, "Otilde"}, {214, "Odieresis"}, {215, "multiply"},
    {216, "Oslash"}, {217, "Ugrave"}, {218, "Uacute"}, {219, "Ucircumflex"}, {220, "Udieresis"}, {221, "Yacute"},
    {222, "Thorn"}, {223, "germandbls"}, {224, "agrave"}, {225, "aacute"}, {226, "acircumflex"}, {227, "atilde"},
    {228, "adieresis"}, {229, "aring"}, {230, "ae"}, {231, "ccedilla"}, {232, "egrave"}, {233, "eacute"},
    {234, "ecircumflex"}, {235, "edieresis"}, {236, "igrave"}, {237, "iacute"}, {238, "icircumflex"},
    {239, "idieresis"}, {240, "eth"}, {241, "ntilde"}, {242, "ograve"}, {243, "oacute"}, {244, "ocircumflex"},
    {245, "otilde"}, {246, "odieresis"}, {247, "divide"}, {248, "oslash"}, {249, "ugrave"}, {250, "uacute"},
    {251, "ucircumflex"}, {252, "udieresis"}, {253, "yacute"}, {254, "thorn"}, {255, "ydieresis"},
    };
    return table;
}

const std::vector<EncodingEntry>& isoLatin1Encoding()
{
    static const std::vector<EncodingEntry> table = {
    {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}, {10, ""}, {11, ""},
    {12, ""}, {13, ""}, {14, ""}, {15, ""}, {16, ""}, {17, ""}, {18, ""}, {19, ""}, {20, ""}, {21, ""}, {22, ""},
    {23, ""}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, ""}, {30, ""}, {31, ""}, {32, "space"},
    {33, "exclam"}, {34, "quotedbl"}, {35, "numbersign"}, {36, "dollar"}, {37, "percent"}, {38, "ampersand"},
    {39, "quoteright"}, {40, "parenleft"}, {41, "parenright"}, {42, "asterisk"}, {43, "plus"}, {44, "comma"},
    {45, "hyphen"}, {46, "period"}, {47, "slash"}, {48, "zero"}, {49, "one"}, {50, "two"}, {51, "three"},
    {52, "four"}, {53, "five"}, {54, "six"}, {55, "seven"}, {56, "eight"}, {57, "nine"}, {58, "colon"},
    {59, "semicolon"}, {60, "less"}, {61, "equal"}, {62, "greater"}, {63, "question"}, {64, "at"}, {65, "A"},
    {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"}, {73, "I"}, {74, "J"}, {75, "K"},
    {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"}, {82, "R"}, {83, "S"}, {84, "T"}, {85, "U"},
    {86, "V"}, {87, "W"}, {88, "X"}, {89, "Y"}, {90, "Z"}, {91, "bracketleft"}, {92, "backslash"},
    {93, "bracketright"}, {94, "asciicircum"}, {95, "underscore"}, {96, "quoteleft"}, {97, "a"}, {98, "b"},
    {99, "c"}, {100, "d"}, {101, "e"}, {102, "f"}, {103, "g"}, {104, "h"}, {105, "i"}, {106, "j"}, {107, "k"},
    {108, "l"}, {109, "m"}, {110, "n"}, {111, "o"}, {112, "p"}, {113, "q"}, {114, "r"}, {115, "s"}, {116, "t"},
    {117, "u"}, {118, "v"}, {119, "w"}, {120, "x"}, {121, "y"}, {122, "z"}, {123, "braceleft"}, {124, "bar"},
    {125, "braceright"}, {126, "asciitilde"}, {127, ""}, {128, ""}, {129, ""}, {130, ""}, {131, ""}, {132, ""},
    {133, ""}, {134, ""}, {135, ""}, {136, ""}, {137, ""}, {138, ""}, {139, ""}, {140, ""}, {141, ""}, {142, ""},
    {143, ""}, {144, ""}, {145, ""}, {146, ""}, {147, ""}, {148, ""}, {149, ""}, {150, ""}, {151, ""}, {152, ""},
    {153, ""}, {154, ""}, {155, ""}, {156, ""}, {157, ""}, {158, ""}, {159, ""}, {160, ""}, {161, ""}, {162, ""},
    {163, ""}, {164, ""}, {165, ""}, {166, ""}, {167, ""}, {168, ""}, {169, ""}, {170, ""}, {171, ""}, {172, ""},
    {173, ""}, {174, ""}, {175, ""}, {176, ""}, {177, ""}, {178, ""}, {179, ""}, {180, ""}, {181, ""}, {182, ""},
    {183, ""}, {184, ""}, {185, ""}, {186, ""}, {187, ""}, {188, ""}, {189, ""}, {190, ""}, {191, ""}, {192, ""},
    {193, ""}, {194, ""}, {195, ""}, {196, ""}, {197, ""}, {198, ""}, {199, ""}, {200, ""}, {201, ""}, {202, ""},
    {203, ""}, {204, ""}, {205, ""}, {206, ""}, {207, ""}, {208, ""}, {209, ""}, {210, ""}, {211, ""}, {212, ""},
    {213, ""}, {214, ""}, {215, ""}, {216, ""}, {217, ""}, {218, ""}, {219, ""}, {220, ""}, {221, ""}, {222, ""},
    {223, ""}, {224, ""}, {225, ""}, {226, ""}, {227, ""}, {228, ""}, {229, ""}, {230, ""}, {231, ""}, {232, ""},
    {233, ""}, {234, ""}, {235, ""}, {236, ""}, {237, ""}, {238, ""}, {239, ""}, {240, ""}, {241, ""}, {242, ""},
    {243, ""}, {244, ""}, {245, ""}, {246, ""}, {247, ""}, {248, ""}, {249, ""}, {250, ""}, {251, ""}, {252, ""},
    {253, ""}, {254, ""}, {255, ""},
    };
    return table;
}

// Adobe standard encoding codes of the characters that "seac" names as accents (and a few others).
const char* accentName(int32_t code)
{
    static const EncodingEntry names[] = {
    {169, "quotesingle"}, {170, "quotedblleft"}, {171, "guillemotleft"}, {172, "guilsinglleft"},
    {173, "guilsinglright"}, {174, "fi"}, {175, "fl"}, {177, "endash"}, {178, "dagger"}, {179, "daggerdbl"},
    {180, "periodcentered"}, {182, "paragraph"}, {183, "bullet"}, {184, "quotesinglbase"}, {185, "quotedblbase"},
    {186, "quotedblright"}, {187, "guillemotright"}, {188, "ellipsis"}, {189, "perthousand"}, {191, "questiondown"},
    {193, "grave"}, {194, "acute"}, {195, "circumflex"}, {196, "tilde"}, {197, "macron"}, {198, "breve"},
    {199, "dotaccent"}, {200, "dieresis"}, {202, "ring"}, {203, "cedilla"}, {205, "hungarumlaut"}, {206, "ogonek"},
    {207, "caron"}, {208, "emdash"}, {225, "AE"}, {227, "ordfeminine"}, {232, "Lslash"}, {233, "Oslash"},
    {234, "OE"}, {235, "ordmasculine"}, {241, "ae"}, {245, "dotlessi"}, {248, "lslash"}, {249, "oslash"},
    {250, "oe"}, {251, "germandbls"},
    };
    for (const EncodingEntry& entry : names)
        if (entry.code == code)
            return entry.name;
    return nullptr;
}

} // namespace orvalis
