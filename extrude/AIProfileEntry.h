#pragma once

#include "foundation/RGBAColor.h"

#include <cstdint>

class ProfileI;
class SceneMember;

// One profile read from an Illustrator file, with the name and colours of the object the caller makes for it.
struct AIProfileEntry {
    static constexpr int kNameSize = 260;

    ProfileI* profile = nullptr;
    char name[kNameSize] = {};
    uint8_t noFill = 1;
    RGBAColor fill;
    uint8_t noStroke = 1;
    RGBAColor stroke;
    // 2 filled and stroked, 1 filled, 0 not filled.
    int paintMode = 2;
};

// One distinct colour of the file; the caller puts the material it makes for the colour into member.
struct AIColorEntry {
    char name[32] = {};
    RGBAColor color;
    SceneMember* member = nullptr;
};
