#pragma once

#include <string>
#include <vector>

// One installed font face as fontconfig knows it: the faces the text windows offer for 3D text.
struct InstalledFace {
    enum Kind { kTrueType = 1, kOpenType = 2 };
    int kind = kTrueType;
    std::string file;
    int faceIndex = 0;    // the face's position in a collection file, 0 for a single font
    std::string family;   // the font's own family name
    std::string fullName; // the font's own full name of the face
    std::string style;    // the font's own style name ("Bold Italic")
    int weight = 400;     // 100 .. 900 on the OS/2 scale
    bool italic = false;  // italic or oblique
};

// The TrueType and OpenType faces installed on this machine, in fontconfig's order (fontconfig's font cache makes
// this cheap). Faces of other formats (Type 1, bitmap fonts) and the named instances of variable fonts, which
// the font readers cannot open as faces of their own, are left out. Empty when fontconfig cannot start.
std::vector<InstalledFace> listInstalledFaces();

// The OS/2 weight class (100 .. 900) of a fontconfig weight.
int weightFromFontConfig(int fontConfigWeight);
