// The warp instance's keyword text: the names of its enumerated fields, its keyword table and its writer.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "scene/WarpInstance.h"

namespace {

// The position in each of these tables is the code minus one, so the order must follow the enum:
// "Bulge" stands at index 7 and has code 8. Inserting a name in the middle would change the
// meaning of all codes after it.
constexpr const char* kStyleNames[] = {"None",           "BendFromCenter", "BendOneSide",
                                       "FoldFromCenter", "FoldOneSide",    "TwistFromCenter",
                                       "TwistOneSide",   "Bulge",          "Hump",
                                       "Flatten",        "Taper",          "LinearWave",
                                       "RadialWave",     "Spherify",       "Spherify_800x600",
                                       "SpherifyCustom", "Adventure"};
constexpr const char* kAxisNames[] = {"X", "Y", "Z"};
// Only two of the three spaces have a name. For kWarpSpaceAsUnit, code 3, nameOf takes its
// fallback and yields "Local".
constexpr const char* kSpaceNames[] = {"Local", "Global"};
constexpr const char* kTargetKindNames[] = {"Geo", "Pos", "PosRot", "PosRotScale"};

// Enumerated names are read as one token of up to 64 bytes.
constexpr int kNameTokenSize = 64;

// What the warp controls offer; a value from a file is held to these. The limits have no upper bound of the
// controls because fitting a warp to a large object sets them beyond the slider, and such a file must read back
// as it was written; the bound below only keeps the arithmetic finite.
struct Range {
    double low, high;
};
constexpr Range kAmountRange{-100.0, 100.0};
constexpr Range kLimitsRange{0.0, 1e7};
constexpr Range kSmoothingRange{-1.0, 1.0};
constexpr Range kWaveLengthRange{1.0, 500.0};
constexpr Range kPropagationRange{-10.0, 10.0};
// Shared by Direction and Rotation, in degrees of either sign up to one full turn.
constexpr Range kAngleRange{-360.0, 360.0};
constexpr Range kSpherifySizeRange{1.0, 2000.0};
constexpr Range kCenterRange{-1e7, 1e7};
constexpr int kMaxWaves = 10;

// The cast is unchecked; it holds because the handlers below are registered only in the table that
// WarpInstance itself returns.
WarpInstance* warpOf(CommandEnabler* object) {
    return static_cast<WarpInstance*>(object);
}

// An unknown name is no error but gives code 1, the first entry of the table. The comparison
// respects case, so "bulge" reads as 1, which is "None" among the styles.
template <size_t N>
int codeOf(const char* name, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(name, names[i]) == 0) return static_cast<int>(i) + 1;
    return 1;
}

// The fallback is a code like the first argument, hence the same step down by one. A code outside
// 1 to N never indexes the table.
template <size_t N>
const char* nameOf(int code, const char* const (&names)[N], int fallback) {
    return code >= 1 && code <= static_cast<int>(N) ? names[code - 1] : names[fallback - 1];
}

// Rejects infinities and NaN before a caller clamps, since clamping cannot bring a NaN into a
// range. The caller's variable is written only on success.
int readFinite(CommandIO* io, double* value) {
    double v;
    if (io->readDouble(&v) != 0 || !std::isfinite(v)) return -1;
    *value = v;
    return 0;
}

// Field and lookup are template arguments, so each keyword gets a plain function of its own that
// fits the keyword table without extra data. A token that cannot be read leaves the field alone,
// while an unknown name is accepted and stores code 1.
template <int WarpInstance::*Field, int (*Code)(const char*)>
int readNamed(CommandIO* io, CommandEnabler* object) {
    char name[kNameTokenSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    warpOf(object)->*Field = Code(name);
    return 0;
}

// Out-of-range numbers are pulled to the nearest bound and the read succeeds: an amount of 250 is
// stored as 100. Only an unreadable or non-finite number fails, and the field then keeps its
// value.
template <double WarpInstance::*Field, const Range& Limits>
int readClamped(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFinite(io, &v) != 0) return -1;
    warpOf(object)->*Field = std::clamp(v, Limits.low, Limits.high);
    return 0;
}

template <bool WarpInstance::*Field>
int readSwitch(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    warpOf(object)->*Field = v != 0;
    return 0;
}

// Counts are held to 0 through kMaxWaves, so one read as 25 is stored as 10.
template <int WarpInstance::*Field>
int readWaveCount(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    warpOf(object)->*Field = std::clamp(v, 0, kMaxWaves);
    return 0;
}

int readCenter(CommandIO* io, CommandEnabler* object) {
    double v[3];
    if (io->readVector3(v) != 0) return -1;
    // All three coordinates are checked and clamped in the local array first; a bad third one
    // leaves the old centre whole.
    for (double& c : v) {
        if (!std::isfinite(c)) return -1;
        c = std::clamp(c, kCenterRange.low, kCenterRange.high);
    }
    warpOf(object)->center = Vector3(v[0], v[1], v[2]);
    return 0;
}

int readTargetFrame(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFinite(io, &v) != 0) return -1;
    WarpInstance* warp = warpOf(object);
    warp->targetFrame = v;
    // The frame alone already marks the target as present, even before a matrix has been read.
    warp->hasTargetMatrix = true;
    return 0;
}

int readTargetMatrix(CommandIO* io, CommandEnabler* object) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i)
        if (readFinite(io, &m.m[i / 4][i % 4]) != 0) return -1;
    WarpInstance* warp = warpOf(object);
    // Goes through setTargetMatrix so that the inverse, which the text does not contain, is
    // computed again. The present frame is handed back in, so a frame read earlier is kept, and
    // one that follows the matrix can still replace it.
    warp->setTargetMatrix(m, warp->targetFrame);
    return 0;
}

// The keywords must stay spelled as in writeBody, or a written warp would not read back.
void fillWarpInstanceKeywords(NameTable& table) {
    using W = WarpInstance;
    CommandEnabler::registerKeywordIn(table, "WarpTargetFrame", readTargetFrame);
    CommandEnabler::registerKeywordIn(table, "WarpTargetMatrix", readTargetMatrix);
    CommandEnabler::registerKeywordIn(table, "Style", readNamed<&W::style, warpStyleCode>);
    CommandEnabler::registerKeywordIn(table, "Axis", readNamed<&W::axis, warpAxisCode>);
    CommandEnabler::registerKeywordIn(table, "Amount", readClamped<&W::amount, kAmountRange>);
    CommandEnabler::registerKeywordIn(table, "Limits", readClamped<&W::limits, kLimitsRange>);
    CommandEnabler::registerKeywordIn(table, "Smoothing", readClamped<&W::smoothing, kSmoothingRange>);
    CommandEnabler::registerKeywordIn(table, "WaveLength", readClamped<&W::waveLength, kWaveLengthRange>);
    CommandEnabler::registerKeywordIn(table, "Propagation", readClamped<&W::propagation, kPropagationRange>);
    CommandEnabler::registerKeywordIn(table, "Center", readCenter);
    CommandEnabler::registerKeywordIn(table, "Direction", readClamped<&W::direction, kAngleRange>);
    CommandEnabler::registerKeywordIn(table, "Rotation", readClamped<&W::rotation, kAngleRange>);
    CommandEnabler::registerKeywordIn(table, "OverrideWarpUnitValues", readSwitch<&W::overrideUnitValues>);
    CommandEnabler::registerKeywordIn(table, "GlobLoc", readNamed<&W::globLoc, warpSpaceCode>);
    CommandEnabler::registerKeywordIn(table, "WhatToWarp", readNamed<&W::whatToWarp, warpTargetKindCode>);
    CommandEnabler::registerKeywordIn(table, "UseRippleControls", readSwitch<&W::useRippleControls>);
    CommandEnabler::registerKeywordIn(table, "NumWaves", readWaveCount<&W::numWaves>);
    CommandEnabler::registerKeywordIn(table, "FadeWaves", readWaveCount<&W::fadeWaves>);
    CommandEnabler::registerKeywordIn(table, "SpherifyCustomWidth",
                                      readClamped<&W::spherifyCustomWidth, kSpherifySizeRange>);
    CommandEnabler::registerKeywordIn(table, "SpherifyCustomHeight",
                                      readClamped<&W::spherifyCustomHeight, kSpherifySizeRange>);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

// These pairs translate between codes and text. A code outside its table is written as the first
// name, so the writer always has a valid name to put down.
const char* warpStyleName(int style) {
    return nameOf(style, kStyleNames, kWarpNone);
}
int warpStyleCode(const char* name) {
    return codeOf(name, kStyleNames);
}
const char* warpAxisName(int axis) {
    return nameOf(axis, kAxisNames, kWarpAxisX);
}
int warpAxisCode(const char* name) {
    return codeOf(name, kAxisNames);
}
const char* warpSpaceName(int globLoc) {
    return nameOf(globLoc, kSpaceNames, kWarpSpaceLocal);
}
int warpSpaceCode(const char* name) {
    return codeOf(name, kSpaceNames);
}
const char* warpTargetKindName(int whatToWarp) {
    return nameOf(whatToWarp, kTargetKindNames, kWarpGeometry);
}
int warpTargetKindCode(const char* name) {
    return codeOf(name, kTargetKindNames);
}

NameTable* WarpInstance::keywordTable() {
    // Built on the first call and shared by all instances from then on. The handlers keep no state
    // and receive the warp as an argument, which is what makes one table enough.
    static KeywordTable keywords(fillWarpInstanceKeywords, kKeywordTableBuckets);
    return keywords.table();
}

// Fields with a keyword are written in the form their handlers read. The %g format keeps six
// significant digits, so 123.4567 is written as 123.457.
int WarpInstance::writeBody(CommandIO* io) {
    // Without a target nothing is written for it, because reading either keyword would switch
    // hasTargetMatrix on.
    if (hasTargetMatrix) {
        io->writeFormattedLine("WarpTargetFrame %g\n", targetFrame);
        io->writeFormattedLine("WarpTargetMatrix\n");
        // One line per row, in the order in which readTargetMatrix fills the matrix.
        for (const auto& row : targetMatrix.m)
            io->writeFormattedLine("\t %g %g %g %g\n", row[0], row[1], row[2], row[3]);
    }
    io->writeFormattedLine("Style \"%s\"\n", warpStyleName(style));
    io->writeFormattedLine("Axis \"%s\"\n", warpAxisName(axis));
    io->writeFormattedLine("Amount %g\n", amount);
    io->writeFormattedLine("Limits %g\n", limits);
    io->writeFormattedLine("Smoothing %g\n", smoothing);
    io->writeFormattedLine("WaveLength %g\n", waveLength);
    io->writeFormattedLine("Propagation %g\n", propagation);
    io->writeFormattedLine("Center %g %g %g\n", center.x, center.y, center.z);
    io->writeFormattedLine("Direction %g\n", direction);
    io->writeFormattedLine("Rotation %g\n", rotation);
    // Switches are written as 1 or 0; readSwitch<> takes any nonzero value as on.
    io->writeFormattedLine("OverrideWarpUnitValues %d\n", overrideUnitValues ? 1 : 0);
    io->writeFormattedLine("GlobLoc \"%s\"\n", warpSpaceName(globLoc));
    io->writeFormattedLine("WhatToWarp \"%s\"\n", warpTargetKindName(whatToWarp));
    io->writeFormattedLine("UseRippleControls %d\n", useRippleControls ? 1 : 0);
    io->writeFormattedLine("NumWaves %d\n", numWaves);
    io->writeFormattedLine("FadeWaves %d\n", fadeWaves);
    io->writeFormattedLine("SpherifyCustomWidth %g\n", spherifyCustomWidth);
    io->writeFormattedLine("SpherifyCustomHeight %g\n", spherifyCustomHeight);
    return 0;
}
