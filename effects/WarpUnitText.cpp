// The warp unit's keyword text: its keyword table, the nested warp blocks and its writer.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/WarpUnit.h"
#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/LastErrorText.h"
#include "foundation/NameTable.h"
#include "foundation/NameEntry.h"

namespace {

// Translates a warp unit to and from lines of a keyword followed by its values. For reading,
// keywordTable maps a keyword to a handler, which parses the values, checks or clamps them and
// stores them in the unit; handlers return 0 to go on and -1 on failure. For writing, writeBody
// prints the settings in a fixed order through small formatting helpers. Both directions share the
// name tables below, and a keyword must be spelled alike in the table and in the writer to survive
// a round trip.
constexpr const char* kLinesVisibleNames[] = {"All", "U", "V", "None"};
// The position of a name is its enum code in WarpUnit.h, so "Circle" at index 1 is kLayoutCircle.
// Reordering a table or its enum alone would change the meaning of saved files. Entry 0 also
// serves as the fallback for unknown names and codes.
constexpr const char* kLineLayoutNames[] = {"Grid", "Circle", "Square", "Triangle"};
constexpr const char* kRenderingStyleNames[] = {"Solid",           "SolidWithLines", "Wireframe",
                                                "FilledWireframe", "HiddenLine",     "FilledHiddenLine"};
constexpr const char* kRenderingShadingNames[] = {"Absolute", "Shaded", "Highlights"};
constexpr const char* kDisplacementChannelNames[] = {"RGB", "R", "G", "B", "A"};
constexpr const char* kCameraModeNames[] = {"Orbit", "Handheld", "LookAt"};

constexpr int kNameTokenSize = 64;
// Upper bound for both NumWaves and FadeWaves; larger counts are lowered to it on reading.
constexpr int kMaxWaves = 10;
// Bounds that keep the arithmetic of the warps finite: sizes are extents of the layer, never negative.
constexpr double kSizeLow = 0.0;
constexpr double kSizeHigh = 1e7;
// A lower bound above zero keeps the half sizes positive. warpSpherify moves nothing when a half
// size is 0.
constexpr double kSpherifySizeLow = 1.0;
constexpr double kSpherifySizeHigh = 2000.0;
// The old detail setting chose among three grid finenesses.
constexpr double kFineDetail = 10.0;
constexpr double kMediumDetail = 7.0;

// The cast is unchecked, so the handlers here may run only on a WarpUnit. That holds because they
// are registered in the table that WarpUnit::keywordTable returns.
WarpUnit* unitOf(CommandEnabler* object) {
    return static_cast<WarpUnit*>(object);
}

// Refuses infinities and NaN as well as unreadable text, and writes *value only on success, so a
// failed read leaves the setting as it was.
int readFinite(CommandIO* io, double* value) {
    double v;
    if (io->readDouble(&v) != 0 || !std::isfinite(v)) return -1;
    *value = v;
    return 0;
}

// The field is a template argument, so every instantiation is a plain function with the handler
// signature, and the table needs to store nothing besides its address.
template <double WarpUnit::*Field>
int readReal(CommandIO* io, CommandEnabler* object) {
    return readFinite(io, &(unitOf(object)->*Field));
}

// A value out of range is pulled to the nearest bound instead of failing the read: -50 becomes 0
// and 2e7 becomes 1e7. The finiteness test has to come first, because clamp would let NaN through.
template <double WarpUnit::*Field>
int readSize(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFinite(io, &v) != 0) return -1;
    unitOf(object)->*Field = std::clamp(v, kSizeLow, kSizeHigh);
    return 0;
}

// As readSize with the narrower bounds: 0 becomes 1 and 5000 becomes 2000.
template <double WarpUnit::*Field>
int readSpherifySize(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFinite(io, &v) != 0) return -1;
    unitOf(object)->*Field = std::clamp(v, kSpherifySizeLow, kSpherifySizeHigh);
    return 0;
}

// Nonzero numbers count as on, although the writer prints just 0 or 1.
template <bool WarpUnit::*Field>
int readSwitch(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(object)->*Field = v != 0;
    return 0;
}

// readSwitch serves here as the integer reader. The count is clamped, so 15 is stored as 10 and -3
// as 0.
template <int WarpUnit::*Field>
int readWaveCount(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(object)->*Field = std::clamp(v, 0, kMaxWaves);
    return 0;
}

int readMotionBlurPasses(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(object)->numMotionBlurPasses = v;
    return 0;
}

// The text holds a whole number while the field is a double. The writer casts back to int, so a
// value read here is written again unchanged.
template <double WarpUnit::*Field>
int readDivisions(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(object)->*Field = v;
    return 0;
}

// Turns the old detail number into a division count: 10 or more gives 6, 8.5 gives 4 and 5 gives
// 3. It fills the same field as the divisions keyword, so if a file has both, the later one wins.
template <double WarpUnit::*Field>
int readDetail(CommandIO* io, CommandEnabler* object) {
    double d;
    if (readFinite(io, &d) != 0) return -1;
    unitOf(object)->*Field = d >= kFineDetail ? 6.0 : (d >= kMediumDetail ? 4.0 : 3.0);
    return 0;
}

// Checks the three components before it stores them, so a damaged line cannot leave a vector half
// old and half new.
template <Vector3 WarpUnit::*Field>
int readVector(CommandIO* io, CommandEnabler* object) {
    double v[3];
    if (io->readVector3(v) != 0 || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return -1;
    unitOf(object)->*Field = Vector3(v[0], v[1], v[2]);
    return 0;
}

// Handles a two-element array the same way: both numbers must be finite before either is stored.
template <double (WarpUnit::*Field)[2]>
int readPair(CommandIO* io, CommandEnabler* object) {
    double v[2];
    if (io->readVector2(v) != 0 || !std::isfinite(v[0]) || !std::isfinite(v[1])) return -1;
    double* field = unitOf(object)->*Field;
    field[0] = v[0], field[1] = v[1];
    return 0;
}

// Accepts a token only if the whole of it is a finite number, so "1.0x", "inf" and a keyword are
// refused and *value keeps its content.
bool parseFloat(const char* token, float* value) {
    // strtof would stop at the end of an empty token at once and return 0, which the test below
    // could not tell from a real number.
    if (token[0] == 0) return false;
    char* end = nullptr;
    const float v = std::strtof(token, &end);
    if (*end != 0 || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// Three or four floats: older files wrote colours without alpha, which then reads as 0. The token after the
// third value is either the alpha or already the next keyword, whose handler is then run here.
template <float (WarpUnit::*Field)[4]>
int readColor(CommandIO* io, CommandEnabler* object) {
    // The alpha starts at 0 and keeps that value when parseFloat refuses the fourth token.
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (io->readFloats(v, 3) != 0) return -1;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i])) return -1;
    char token[CommandIO::tokenSize];
    // Three outcomes follow: a number is the alpha, another token is taken as the next keyword,
    // and a nonzero r means that no token came.
    const int r = io->readToken(token, sizeof token);
    const bool hasAlpha = r == 0 && parseFloat(token, &v[3]);
    float* field = unitOf(object)->*Field;
    // The colour is stored before the following keyword is handled, so it stands even if that
    // keyword fails.
    for (int i = 0; i < 4; ++i) field[i] = v[i];
    // Without a further token the colour is complete. Only r == -1 is passed on as a failure;
    // other nonzero results end the read normally.
    if (hasAlpha || r != 0 || token[0] == 0) return r == -1 ? -1 : 0;
    // The token has already been taken from the input, so its keyword must be run here or it would
    // be lost. In "LineUColor 1 1 1" followed by "LineVColor 0 0 0", the first handler finds
    // "LineVColor" and starts the second. Several such colours in a row nest one call inside the
    // other.
    const NameEntry* entry = object->keywordTable()->lookup(token);
    if (entry == nullptr || entry->value == nullptr) return -1;
    // The table keeps handlers as untyped values, hence the cast back. The result of the following
    // keyword becomes the result of this one.
    return reinterpret_cast<CommandHandler>(entry->value)(io, object);
}

// The match is exact and case-sensitive: "Wireframe" among the rendering styles gives 2, while
// "wireframe" gives 0.
template <size_t N>
int codeOf(const char* name, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(name, names[i]) == 0) return static_cast<int>(i);
    return 0;
}

// The fields are plain ints that can hold a code outside the enum. The range test keeps such a
// code from indexing past the table.
template <size_t N>
const char* nameOf(int code, const char* const (&names)[N]) {
    return code >= 0 && code < static_cast<int>(N) ? names[code] : names[0];
}

// The name table is a template argument too, so a field is tied to its names at registration. An
// unknown name is no error: the field takes code 0 and reading goes on.
template <int WarpUnit::*Field, auto& Names>
int readEnum(CommandIO* io, CommandEnabler* object) {
    char name[kNameTokenSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    unitOf(object)->*Field = codeOf(name, Names);
    return 0;
}

// The space names are not in the tables above; warpSpaceCode here and warpSpaceName in writeBody
// translate them.
int readGlobLoc(CommandIO* io, CommandEnabler* object) {
    char name[kNameTokenSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    unitOf(object)->globLoc = warpSpaceCode(name);
    return 0;
}

// The field holds three letters; a longer token from a damaged file is cut to them. The order is written
// unquoted, so a token that is not all letters would not read back as one token: it is reported and the order
// stays.
int readRotOrder(CommandIO* io, CommandEnabler* object) {
    char name[kNameTokenSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    // Ends the token after three characters, so "xyzw" becomes "xyz". A shorter token already ends
    // earlier and is not changed.
    name[WarpUnit::kRotOrderSize - 1] = 0;
    bool letters = name[0] != 0;
    // isalpha is undefined for negative values, which a plain char can have, hence the cast to
    // unsigned char.
    for (const char* c = name; *c; ++c) letters = letters && std::isalpha(static_cast<unsigned char>(*c));
    if (!letters) {
        setLastErrorText("Warning: rotation order <<%s>> is not a run of axis letters at byte %d.", name,
                         io->bytePosition());
        // Returning 0 lets the rest of the unit load after the warning.
        return 0;
    }
    char* field = unitOf(object)->rotOrder;
    std::memcpy(field, name, WarpUnit::kRotOrderSize); // name was cut to the field above
    return 0;
}

// "begin WarpInstance <i>" for the warps 0, 1 and 2. Another index must not reach past the three: its block is
// read into a spare instance and dropped, with a warning.
int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[kNameTokenSize];
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "WarpInstance") != 0) return -1;
    char index[kNameTokenSize];
    if (io->readToken(index, sizeof index) != 0) return -1;
    WarpUnit* unit = unitOf(object);
    // Digits are consecutive in the character set, so '2' gives 2. An empty token or a minus sign
    // gives a negative number, which the range test sends to the spare instance like a 7.
    const int i = index[0] - '0';
    if (i >= 0 && i < WarpUnit::kInstanceCount) {
        // The address of the unit's own member is pushed, so the settings of the block land
        // directly in this warp and need no copying back.
        io->pushObject(&unit->instances[i]);
        return 0;
    }
    setLastErrorText("Warning: warp number <<%s>> is not 0, 1 or 2; its settings are dropped at byte %d.", index,
                     io->bytePosition());
    // Resets the spare so that nothing from an earlier dropped block remains in it. The block is
    // still read through, which keeps its keywords from being applied to the unit.
    unit->discardedInstance() = WarpInstance();
    io->pushObject(&unit->discardedInstance());
    return 0;
}

// Ties each keyword to the handler for its field and value type. The handler decides about
// clamping, so a keyword moved from readSize to readReal would lose its bounds.
void fillWarpUnitKeywords(NameTable& table) {
    using U = WarpUnit;
    auto reg = [&table](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    reg("GlobLoc", readGlobLoc);
    reg("CullFront", readSwitch<&U::cullFront>);
    reg("CullBack", readSwitch<&U::cullBack>);
    reg("UseRippleControls", readSwitch<&U::useRippleControls>);
    reg("NumWaves", readWaveCount<&U::numWaves>);
    reg("FadeWaves", readWaveCount<&U::fadeWaves>);
    reg("ClipLinesWithAlpha", readSwitch<&U::clipLinesWithAlpha>);
    reg("LinesOverlaySurfaces", readSwitch<&U::linesOverlaySurfaces>);
    reg("LinesAreGlassy", readSwitch<&U::linesAreGlassy>);
    reg("FillsAreGlassy", readSwitch<&U::fillsAreGlassy>);
    reg("SpherifyCustomWidth", readSpherifySize<&U::spherifyCustomWidth>);
    reg("SpherifyCustomHeight", readSpherifySize<&U::spherifyCustomHeight>);
    reg("ZClipNear", readReal<&U::zClipNear>);
    reg("ZClipFar", readReal<&U::zClipFar>);
    reg("NumMotionBlurPasses", readMotionBlurPasses);
    reg("UseBackAlpha", readSwitch<&U::useBackAlpha>);
    reg("RotOrder", readRotOrder);
    reg("TransCenter", readVector<&U::transCenter>);
    reg("TransPos", readVector<&U::transPos>);
    reg("TransRot", readVector<&U::transRot>);
    reg("TransScale", readVector<&U::transScale>);
    reg("SizeLeft", readSize<&U::sizeLeft>);
    reg("SizeRight", readSize<&U::sizeRight>);
    reg("SizeTop", readSize<&U::sizeTop>);
    reg("SizeBottom", readSize<&U::sizeBottom>);
    reg("DraftGeometryDivisions", readDivisions<&U::draftGeometryDivisions>);
    reg("BestGeometryDivisions", readDivisions<&U::bestGeometryDivisions>);
    // The two detail keywords are understood for reading only; writeBody prints the divisions
    // keywords for these fields.
    reg("DraftDetail", readDetail<&U::draftGeometryDivisions>);
    reg("BestDetail", readDetail<&U::bestGeometryDivisions>);
    reg("LinesVisible", readEnum<&U::linesVisible, kLinesVisibleNames>);
    reg("LineLayout", readEnum<&U::lineLayout, kLineLayoutNames>);
    reg("LineWidth", readPair<&U::lineWidth>);
    reg("LineSpacing", readPair<&U::lineSpacing>);
    reg("LineCenter", readPair<&U::lineCenter>);
    reg("LinePhaseShift", readPair<&U::linePhaseShift>);
    reg("LineRotation", readReal<&U::lineRotation>);
    reg("RenderingStyle", readEnum<&U::renderingStyle, kRenderingStyleNames>);
    reg("RenderingShading", readEnum<&U::renderingShading, kRenderingShadingNames>);
    reg("LineUColor", readColor<&U::lineUColor>);
    reg("LineVColor", readColor<&U::lineVColor>);
    reg("FillColor", readColor<&U::fillColor>);
    reg("Reflectivity", readReal<&U::reflectivity>);
    reg("Displacement", readReal<&U::displacement>);
    reg("DisplacementOffset", readReal<&U::displacementOffset>);
    reg("DisplacementSmoothness", readReal<&U::displacementSmoothness>);
    reg("DisplacementChannel", readEnum<&U::displacementChannel, kDisplacementChannelNames>);
    reg("DisplacementRemovePixels", readSwitch<&U::displacementRemovePixels>);
    reg("DisplacementRemoveTolerance", readReal<&U::displacementRemoveTolerance>);
    reg("SpecularSharpness", readReal<&U::specularSharpness>);
    reg("SpecularBrightness", readReal<&U::specularBrightness>);
    reg("UseCompCamera", readSwitch<&U::useCompCamera>);
    reg("UseCompLights", readSwitch<&U::useCompLights>);
    reg("ShowLights", readSwitch<&U::showLights>);
    reg("CameraMode", readEnum<&U::cameraMode, kCameraModeNames>);
    reg("CameraLens", readReal<&U::cameraLens>);
    reg("CameraTumbleLR", readReal<&U::cameraTumbleLR>);
    reg("CameraTumbleUD", readReal<&U::cameraTumbleUD>);
    reg("CameraDistance", readReal<&U::cameraDistance>);
    reg("CameraTarget", readVector<&U::cameraTarget>);
    reg("CameraEye", readVector<&U::cameraEye>);
    reg("CameraRoll", readReal<&U::cameraRoll>);
    reg("Light1Color", readColor<&U::light1Color>);
    reg("Light2Color", readColor<&U::light2Color>);
    reg("Light1Intensity", readReal<&U::light1Intensity>);
    reg("Light2Intensity", readReal<&U::light2Intensity>);
    reg("Light1Direction", readReal<&U::light1Direction>);
    reg("Light1Elevation", readReal<&U::light1Elevation>);
    reg("Light2Direction", readReal<&U::light2Direction>);
    reg("Light2Elevation", readReal<&U::light2Elevation>);
    // Nested warp blocks and the end of the unit's own block are ordinary keywords in this table,
    // which is why readColor can also meet them as the token after a colour.
    reg("begin", readBegin);
    reg("end", CommandEnabler::handleEnd);
}

// Prints the alpha every time, so readColor finds a fourth number in these lines and does not have
// to run the next keyword itself.
void writeColor(CommandIO* io, const char* keyword, const float (&c)[4]) {
    io->writeFormattedLine("%s %f %f %f %f\n", keyword, c[0], c[1], c[2], c[3]);
}

void writeVector(CommandIO* io, const char* keyword, const Vector3& v) {
    io->writeFormattedLine("%s %f %f %f\n", keyword, v.x, v.y, v.z);
}

void writePair(CommandIO* io, const char* keyword, const double (&v)[2]) {
    io->writeFormattedLine("%s %f %f\n", keyword, v[0], v[1]);
}

void writeSwitch(CommandIO* io, const char* keyword, bool on) {
    io->writeFormattedLine("%s %d\n", keyword, on ? 1 : 0);
}

// %f keeps six decimals: 0.1234567 is written as 0.123457, and an amount below 0.0000005 as zero.
void writeReal(CommandIO* io, const char* keyword, double v) {
    io->writeFormattedLine("%s %f\n", keyword, v);
}

// A code outside the table is written as the first name and therefore reads back as 0.
template <size_t N>
void writeEnum(CommandIO* io, const char* keyword, int code, const char* const (&names)[N]) {
    io->writeFormattedLine("%s \"%s\"\n", keyword, nameOf(code, names));
}

} // namespace

// The table is built on the first call and then shared by all units. This works because the
// handlers get the unit as an argument and the table holds nothing that belongs to one unit.
NameTable* WarpUnit::keywordTable() {
    static KeywordTable keywords(fillWarpUnitKeywords, kKeywordTableBuckets);
    return keywords.table();
}

// Prints the settings between the block's begin and end, but not those two lines. The runtime
// settings of the unit are left out, so a loaded unit keeps its own values for them.
int WarpUnit::writeBody(CommandIO* io) {
    io->writeFormattedLine("GlobLoc \"%s\"\n", warpSpaceName(globLoc));
    writeSwitch(io, "CullFront", cullFront);
    writeSwitch(io, "CullBack", cullBack);
    writeSwitch(io, "UseRippleControls", useRippleControls);
    io->writeFormattedLine("NumWaves %d\n", numWaves);
    io->writeFormattedLine("FadeWaves %d\n", fadeWaves);
    writeSwitch(io, "ClipLinesWithAlpha", clipLinesWithAlpha);
    writeSwitch(io, "LinesOverlaySurfaces", linesOverlaySurfaces);
    writeSwitch(io, "LinesAreGlassy", linesAreGlassy);
    writeSwitch(io, "FillsAreGlassy", fillsAreGlassy);
    writeReal(io, "SpherifyCustomWidth", spherifyCustomWidth);
    writeReal(io, "SpherifyCustomHeight", spherifyCustomHeight);
    writeReal(io, "ZClipNear", zClipNear);
    writeReal(io, "ZClipFar", zClipFar);
    // The count is printed only while the runtime flag is set. Reading the keyword does not set
    // that flag, so a loaded count is not written again by itself.
    if (writeMotionBlurPasses) io->writeFormattedLine("NumMotionBlurPasses %d\n", numMotionBlurPasses);
    writeSwitch(io, "UseBackAlpha", useBackAlpha);
    io->writeFormattedLine("RotOrder %s\n", rotOrder);
    writeVector(io, "TransCenter", transCenter);
    writeVector(io, "TransPos", transPos);
    writeVector(io, "TransRot", transRot);
    writeVector(io, "TransScale", transScale);
    writeReal(io, "SizeLeft", sizeLeft);
    writeReal(io, "SizeRight", sizeRight);
    writeReal(io, "SizeTop", sizeTop);
    writeReal(io, "SizeBottom", sizeBottom);
    // The cast matches readDivisions, which takes whole numbers: 6.0 is printed as 6. A fraction
    // set elsewhere would be cut off.
    io->writeFormattedLine("DraftGeometryDivisions %d\n", static_cast<int>(draftGeometryDivisions));
    io->writeFormattedLine("BestGeometryDivisions %d\n", static_cast<int>(bestGeometryDivisions));
    writeEnum(io, "LinesVisible", linesVisible, kLinesVisibleNames);
    writeEnum(io, "LineLayout", lineLayout, kLineLayoutNames);
    writePair(io, "LineWidth", lineWidth);
    writePair(io, "LineSpacing", lineSpacing);
    writePair(io, "LineCenter", lineCenter);
    writePair(io, "LinePhaseShift", linePhaseShift);
    writeReal(io, "LineRotation", lineRotation);
    writeEnum(io, "RenderingStyle", renderingStyle, kRenderingStyleNames);
    writeEnum(io, "RenderingShading", renderingShading, kRenderingShadingNames);
    writeColor(io, "LineUColor", lineUColor);
    writeColor(io, "LineVColor", lineVColor);
    writeColor(io, "FillColor", fillColor);
    writeReal(io, "Reflectivity", reflectivity);
    writeReal(io, "Displacement", displacement);
    writeReal(io, "DisplacementOffset", displacementOffset);
    writeReal(io, "DisplacementSmoothness", displacementSmoothness);
    writeEnum(io, "DisplacementChannel", displacementChannel, kDisplacementChannelNames);
    writeSwitch(io, "DisplacementRemovePixels", displacementRemovePixels);
    writeReal(io, "DisplacementRemoveTolerance", displacementRemoveTolerance);
    writeReal(io, "SpecularSharpness", specularSharpness);
    writeReal(io, "SpecularBrightness", specularBrightness);
    // The index goes out with each block because readBegin uses it to pick the warp, so the blocks
    // find their places whatever their order in the text.
    for (int i = 0; i < kInstanceCount; ++i) instances[i].writeBlockWithIndex(io, i);
    writeSwitch(io, "UseCompCamera", useCompCamera);
    writeSwitch(io, "UseCompLights", useCompLights);
    writeSwitch(io, "ShowLights", showLights);
    writeEnum(io, "CameraMode", cameraMode, kCameraModeNames);
    writeReal(io, "CameraLens", cameraLens);
    writeReal(io, "CameraTumbleLR", cameraTumbleLR);
    writeReal(io, "CameraTumbleUD", cameraTumbleUD);
    writeReal(io, "CameraDistance", cameraDistance);
    writeVector(io, "CameraTarget", cameraTarget);
    writeVector(io, "CameraEye", cameraEye);
    writeReal(io, "CameraRoll", cameraRoll);
    writeColor(io, "Light1Color", light1Color);
    writeColor(io, "Light2Color", light2Color);
    writeReal(io, "Light1Intensity", light1Intensity);
    writeReal(io, "Light2Intensity", light2Intensity);
    writeReal(io, "Light1Direction", light1Direction);
    writeReal(io, "Light1Elevation", light1Elevation);
    writeReal(io, "Light2Direction", light2Direction);
    writeReal(io, "Light2Elevation", light2Elevation);
    return 0;
}
