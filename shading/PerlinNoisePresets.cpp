// The Perlin noise settings' defaults, presets and type names.
#include "shading/PerlinNoiseSettings.h"

#include <cstring>

namespace {

// Holds the built-in noise presets as a constant table of plain rows and turns them, on the first
// request, into a list of full settings that later calls share. The rows are filled by position,
// so the field order here and the column order of the table have to change together. The same type
// numbers, 1 to 3, link the rows, the type names and the two functions that translate between
// number and name.
struct PresetRow {
    const char* name;
    int type;
    float color1[4];
    float color2[4];
    double size, complexity, stretch, gamma, blackPoint, whitePoint, narrow, numStripes;
    unsigned long seed;
};

// Short aliases that keep the rows below to one line each.
constexpr int C = PerlinNoiseSettings::kCloud;
constexpr int M = PerlinNoiseSettings::kMarble;
constexpr int L = PerlinNoiseSettings::kLava;

// The last nine numbers are size, complexity, stretch, gamma, black point, white point, narrow,
// stripes and seed; "Flames" has size 14.5, gamma 0.7, 3 stripes and seed 49. Row order becomes
// list order. The black point may lie above the white point, as in "Scratches" with 0.77 and 0.63,
// so readers of these values must accept that.
const PresetRow kRows[] = {
    {"Anxiety", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 19, 5, 6.7, 0, 0.49, 0.51, 1, 5, 52},
    {"Camo", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 6.8, 1, 1, 0, 0.52, 0.53, 1, 5, 57},
    {"Cloud Cover", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 5, 1, 0, 0, 1, 1, 5, 50},
    {"Clouds", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 5, 1, 0, 0.49, 0.76, 1, 5, 50},
    {"Clouds-Sparse", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 5, 1, 0, 0.58, 0.76, 1, 5, 72},
    {"Dense Brushing", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 16.8, 6, 21.1, 0.23, 0, 1, 1, 5, 50},
    {"Drips", L, {0, 0, 0, 1}, {1, 1, 1, 1}, 25.7, 1, 13.3, 0, 0.67, 0.71, 1, 5, 47},
    {"Erosion", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 5, 1, 0, 0.49, 0.51, 1, 5, 50},
    {"Flames", M, {0.72549f, 0, 0.05098f, 1}, {0.976471f, 0.901961f, 0, 1}, 14.5, 1, 0, 0.7, 0, 1, 1, 3, 49},
    {"Fluffy", L, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 5, 1, 0, 0, 1, 1, 5, 50},
    {"Grainy", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 92.5, 1, 1, 0, 0.37, 0.71, 1, 5, 48},
    {"Marble Veins", L, {0, 0, 0, 1}, {1, 1, 1, 1}, 6.3, 2, -4.4, 0.56, 0.33, 0.63, 1, 5, 62},
    {"Random Dots", L, {0, 0, 0, 1}, {1, 1, 1, 1}, 16.8, 1, 0, 0, 0.67, 0.71, 1, 5, 50},
    {"Scratches", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 68.1, 4, -22.2, 0.39, 0.77, 0.63, 1, 5, 54},
    {"Sparse Speckles", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 53.4, 5, 1.1, -0.32, 1, 0.75, 1, 5, 50},
    {"Speckles", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 118.9, 5, 1.1, 0.03, 1, 0.61, 1, 5, 50},
    {"Streaks-Smooth", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 5.7, 5, 100, 0.18, 0, 1, 1, 5, 50},
    {"Streaks-Sparse", C, {0, 0, 0, 1}, {1, 1, 1, 1}, 16.8, 6, 21.1, 0.69, 0.31, 0.38, 1, 5, 38},
    {"Torn", M, {0, 0, 0, 1}, {1, 1, 1, 1}, 4.1, 5, 1, 0, 0.52, 0.85, 0.64, 10, 50},
    {"Torn Frosting", M, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 5, 1, 0, 0, 1, 1, 5, 50},
};

// Indexed by type - 1, so the order has to follow the enum values.
constexpr const char* kTypeNames[] = {"Cloud", "Marble", "Lava"};

} // namespace

PerlinNoiseSettings::PerlinNoiseSettings() {
    color1.set(RGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
    // A default colour pair is opaque black, so the second colour has to be set to white here.
    color2.set(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
}

const DynArray<PerlinNoiseSettings>& perlinNoisePresets() {
    // The function-local static runs the lambda once, even when several threads make the first
    // call together.
    static const DynArray<PerlinNoiseSettings> presets = [] {
        DynArray<PerlinNoiseSettings> table(0, 10);
        for (const PresetRow& row : kRows) {
            PerlinNoiseSettings s;
            s.name = AString::fromCString(row.name);
            s.type = row.type;
            // Going through the setter keeps the premultiplied copy in step with the straight
            // colour.
            s.setColor1(RGBAColor{row.color1[0], row.color1[1], row.color1[2], row.color1[3]});
            s.setColor2(RGBAColor{row.color2[0], row.color2[1], row.color2[2], row.color2[3]});
            s.size = row.size;
            s.complexity = row.complexity;
            s.stretch = row.stretch;
            // The rows have no persistence column; all presets share this value.
            s.persistence = 0.5;
            s.gamma = row.gamma;
            s.blackPoint = row.blackPoint;
            s.whitePoint = row.whitePoint;
            s.narrow = row.narrow;
            s.numStripes = row.numStripes;
            s.seed = row.seed;
            table.append(s);
        }
        return table;
    }();
    return presets;
}

const char* perlinNoiseTypeName(int type) {
    // Type 2 reads entry 1, "Marble"; a number outside 1..3 falls back to "Cloud" instead of
    // reading past the table.
    return type >= 1 && type <= 3 ? kTypeNames[type - 1] : "Cloud";
}

int parsePerlinNoiseType(const char* name) {
    // The match is exact, including case. A null or unknown name ends as type 1, the same fallback
    // as in perlinNoiseTypeName.
    for (int i = 0; i < 3; ++i)
        if (name != nullptr && std::strcmp(name, kTypeNames[i]) == 0) return i + 1;
    return 1;
}
