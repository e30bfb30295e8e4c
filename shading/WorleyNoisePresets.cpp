// The Worley noise settings' defaults, presets and the names of its types and methods.
#include "shading/WorleyNoiseSettings.h"

#include <cstring>

namespace {

// Holds the built-in presets as plain rows and turns them into settings records, and maps type and
// method numbers to names and back. The rows are converted once, on the first call of
// worleyNoisePresets(), and every caller then shares that array. Type and method numbers count
// from 1, so each name table is indexed with the number less one, and unknown input falls back to
// the first entry in both directions.
struct PresetRow {
    const char* name;
    int type, method;
    float color1[4];
    float color2[4];
    double size, stretch, gamma, blackPoint, whitePoint;
    int ringComplexity;
    double exponent;
    int flatQuality;
    unsigned long seed;
};

// Values are matched to PresetRow by position, so a new field must be added at the same place in
// each row. "Trippy Squares" differs from "Trippy Circles" only in its method, 3 instead of 1,
// which turns round contours into square ones.
const PresetRow kRows[] = {
    {"Cellular", 1, 1, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 1, 0, 0, 1, 5, 5, 1, 50},
    {"Spots", 1, 1, {1, 1, 0, 1}, {0, 0, 0, 1}, 10, 1, 0, 0, 0.3, 5, 5, 1, 50},
    {"Gravel", 2, 1, {0.07f, 0.07f, 0.07f, 1}, {0.7f, 0.7f, 0.7f, 1}, 20, 1, 1, 0, 0.3, 5, 5, 1, 72},
    {"Tile", 2, 1, {0, 0, 0, 1}, {0.9f, 0.9f, 0.9f, 1}, 5, 1, 1, 0, 0.08, 5, 5, 1, 56},
    {"Multi-Tile", 4, 1, {0, 0, 0, 1}, {1, 1, 1, 1}, 5, 1, 0, 0, 1, 5, 5, 1, 50},
    {"Trippy Circles", 3, 1, {0, 0, 1, 1}, {1, 1, 0, 1}, 4, 1, 0, 0, 1, 20, 5, 1, 50},
    {"Trippy Squares", 3, 3, {0, 0, 1, 1}, {1, 1, 0, 1}, 4, 1, 0, 0, 1, 20, 5, 1, 50},
    {"Starry Night", 1, 4, {1, 1, 0.9f, 1}, {0, 0, 0, 1}, 10, 1, -0.75, 0.5, 1, 20, 2, 1, 50},
};

// The position gives the stored number: "Rings" at index 2 is type 3. Reordering would change the
// meaning of stored numbers.
constexpr const char* kTypeNames[] = {"Soft", "Hard", "Rings", "Flat"};
constexpr const char* kMethodNames[] = {"Euclidean", "Manhattan", "Chebyshev", "Minkovsky"};

// Compares exactly, including case, and returns the 1-based position; null or an unknown name
// gives 1.
int parseName(const char* name, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (name != nullptr && std::strcmp(name, names[i]) == 0) return i + 1;
    return 1;
}

} // namespace

// Sets only the colours, black to white; the other fields take the defaults of their declarations.
WorleyNoiseSettings::WorleyNoiseSettings() {
    color1.set(RGBAColor{0.0f, 0.0f, 0.0f, 1.0f});
    color2.set(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
}

const DynArray<WorleyNoiseSettings>& worleyNoisePresets() {
    // Initialisation of a local static runs once even when several threads make the first call
    // together.
    static const DynArray<WorleyNoiseSettings> presets = [] {
        DynArray<WorleyNoiseSettings> table(0, 10);
        for (const PresetRow& row : kRows) {
            // A fresh record for each row, so nothing carries over from the previous preset.
            WorleyNoiseSettings s;
            s.name = AString::fromCString(row.name);
            s.type = row.type;
            s.method = row.method;
            s.setColor1(RGBAColor{row.color1[0], row.color1[1], row.color1[2], row.color1[3]});
            s.setColor2(RGBAColor{row.color2[0], row.color2[1], row.color2[2], row.color2[3]});
            s.size = row.size;
            s.stretch = row.stretch;
            s.gamma = row.gamma;
            s.blackPoint = row.blackPoint;
            s.whitePoint = row.whitePoint;
            s.ringComplexity = row.ringComplexity;
            s.exponent = row.exponent;
            s.flatQuality = row.flatQuality;
            s.seed = row.seed;
            table.append(s);
        }
        return table;
    }();
    return presets;
}

const char* worleyNoiseTypeName(int type) {
    // The bound 4 must follow the table's length. Number 0 gives "Soft", which parses back as 1.
    return type >= 1 && type <= 4 ? kTypeNames[type - 1] : "Soft";
}
int parseWorleyNoiseType(const char* name) {
    return parseName(name, kTypeNames, 4);
}
const char* worleyNoiseMethodName(int method) {
    return method >= 1 && method <= 4 ? kMethodNames[method - 1] : "Euclidean";
}
int parseWorleyNoiseMethod(const char* name) {
    return parseName(name, kMethodNames, 4);
}
