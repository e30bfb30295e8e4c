#pragma once

#include <cstdint>

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "shading/NoiseTone.h"

// Everything the user sets on a cellular noise layer; also the record of one named preset.
struct WorleyNoiseSettings {
    WorleyNoiseSettings();

    void setColor1(const RGBAColor& c) { color1.set(c); }
    void setColor2(const RGBAColor& c) { color2.set(c); }

    NoiseColorPair color1;
    NoiseColorPair color2;
    AString name;
    int32_t type = 1;   // 1 Soft, 2 Hard, 3 Rings, 4 Flat
    int32_t method = 1; // 1 Euclidean, 2 Manhattan, 3 Chebyshev, 4 Minkovsky
    double size = 5.0;
    double stretch = 1.0;
    double gamma = 0.0;
    double blackPoint = 0.0;
    double whitePoint = 1.0;
    unsigned long seed = 50;
    int32_t ringComplexity = 5;
    double exponent = 5.0;
    int32_t flatQuality = 1;
};

// The presets offered by the editor, in menu order; built once, on first use, and never changed.
const DynArray<WorleyNoiseSettings>& worleyNoisePresets();

const char* worleyNoiseTypeName(int type);
int parseWorleyNoiseType(const char* name);
const char* worleyNoiseMethodName(int method);
int parseWorleyNoiseMethod(const char* name);
