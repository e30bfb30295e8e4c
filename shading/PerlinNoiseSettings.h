#pragma once

#include <cstdint>

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "shading/NoiseTone.h"

// Everything the user sets on a cloudy noise layer; also the record of one named preset.
struct PerlinNoiseSettings {
    enum Type : int32_t { kCloud = 1, kMarble = 2, kLava = 3 };

    PerlinNoiseSettings();

    void setColor1(const RGBAColor& c) { color1.set(c); }
    void setColor2(const RGBAColor& c) { color2.set(c); }

    NoiseColorPair color1;
    NoiseColorPair color2;
    AString name;
    int32_t type = kCloud;
    double size = 5.0;
    double complexity = 5.0;
    double stretch = 1.0;
    double persistence = 0.5;
    double gamma = 0.0;
    double blackPoint = 0.0;
    double whitePoint = 1.0;
    double narrow = 1.0;
    double numStripes = 5.0;
    unsigned long seed = 50;
};

// The presets offered by the editor, in menu order; built once, on first use, and never changed.
const DynArray<PerlinNoiseSettings>& perlinNoisePresets();

const char* perlinNoiseTypeName(int type);
int parsePerlinNoiseType(const char* name);
