#pragma once

#include <cstdint>

#include "foundation/AString.h"
#include "foundation/RGBAColor.h"

// The settings of a grid pattern: two families of lines (horizontal and vertical, or rings and spokes) over a
// fill colour, turned by one rotation. Also the record of a grid preset.
struct GridSettings {
    enum Style : int32_t { kGridPaper = 1, kRadialCircles = 2, kRadialSquares = 3, kRadialTriangles = 4 };

    AString presetName;
    double canvasWidth = 100.0;
    double canvasHeight = 100.0;
    int32_t Style = kGridPaper;
    bool HVisible = true;
    RGBAColor HColor{0.2f, 0.2f, 0.62f, 1.0f};
    double HWidth = 2.0;
    double HLineSpacing = 10.0;
    double HCenter = 0.0;
    double HShift = 0.0;
    bool VVisible = true;
    RGBAColor VColor{0.2f, 0.2f, 0.62f, 1.0f};
    double VWidth = 2.0;
    double VLineSpacing = 10.0;
    double VCenter = 0.0;
    double VShift = 0.0;
    double LineRotation = 0.0;
    RGBAColor FillColor{0.5f, 0.5f, 1.0f, 1.0f};

    // Every field but the preset name.
    void copyValuesFrom(const GridSettings& other);
};

const char* gridStyleName(int style);
int parseGridStyle(const char* name);
