// The flag settings record on file: its keyword lines and their handlers.
#include <algorithm>
#include <cmath>

#include "effects/FlagUnit.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

namespace {

// Sizes no title reaches: a pole, a cap or a mass past them would only make meshes whose numbers overflow. The
// cloth's own settings are kept as read and bounded where the cloth takes them.
struct RealRange {
    // Both ends are inclusive, and a value outside is moved to the nearer end instead of being
    // refused.
    double low, high;
};
// These ranges are passed to readRealWithin as reference template arguments, which needs objects
// with static storage; plain locals inside a function would not compile there.
constexpr RealRange kPoleLengthRange{0.0, 1e6};
constexpr RealRange kPoleRadiusRange{0.0, 1e5};
constexpr RealRange kCapScaleRange{0.0, 1e3};
constexpr RealRange kWindVariationRange{-1e6, 1e6};
constexpr RealRange kEdgeMassRange{0.0, 1e3};
constexpr int kSelfCollisionTokenSize = 64;
constexpr int32_t kMeshTypeStoredForThree = 6;

// The cast is unchecked, so the handlers here may only be registered in a table that serves
// FlagUnit objects.
FlagUnit* unitOf(CommandEnabler* object) {
    return static_cast<FlagUnit*>(object);
}

// Parses into a local and stores only a finite result, so on failure the caller's value is
// untouched and no NaN or infinity reaches a field through here.
int readFinite(CommandIO* io, double& value) {
    double v;
    if (io->readDouble(&v) != 0 || !std::isfinite(v)) return -1;
    value = v;
    return 0;
}

// The field is a template argument, so each instantiation is a plain function that fits the
// handler table. Nothing is bounded: any finite number, negative ones included, is stored.
template <double FlagUnit::*Field>
int readReal(CommandIO* io, CommandEnabler* o) {
    return readFinite(io, unitOf(o)->*Field);
}

// Finiteness is tested before clamping, because std::clamp would let a NaN through. With
// kCapScaleRange, 5000 is stored as 1000 and -2 as 0, and both lines count as read successfully.
template <double FlagUnit::*Field, const RealRange& Range>
int readRealWithin(CommandIO* io, CommandEnabler* o) {
    double v;
    if (readFinite(io, v) != 0) return -1;
    unitOf(o)->*Field = std::clamp(v, Range.low, Range.high);
    return 0;
}

// Width and height are whole numbers.
template <double FlagUnit::*Field>
int readWhole(CommandIO* io, CommandEnabler* o) {
    double v;
    if (readFinite(io, v) != 0) return -1;
    // Truncation goes toward zero: 12.9 becomes 12 and -3.7 becomes -3. No lower bound is applied
    // here; applyQuickSize raises small sides itself.
    unitOf(o)->*Field = std::trunc(v);
    return 0;
}

// Stores the integer without a range check, so code that uses such a field must cope with any
// value.
template <int32_t FlagUnit::*Field>
int readInteger(CommandIO* io, CommandEnabler* o) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(o)->*Field = v;
    return 0;
}

// A value stored as read that the cloth will not take in full: the note says what it does instead, and why.
template <int32_t FlagUnit::*Field, int32_t (FlagUnit::*Used)() const>
int readIntegerBoundInUse(CommandIO* io, CommandEnabler* o, const char* keyword, const char* why) {
    // The store has to come first: Used takes no argument and works from the unit, so it can
    // answer for the new value only once that is in the field.
    if (readInteger<Field>(io, o) != 0) return -1;
    const FlagUnit& unit = *unitOf(o);
    const int32_t used = (unit.*Used)();
    // Only a lowered value is reported; one the cloth takes unchanged, or raises, passes silently.
    // The note does not alter the field or the result, so reading goes on and a later save writes
    // the number from the file.
    if (used < unit.*Field)
        io->noteRecovery("Note: %s %d is kept, but the flag simulates with %d: %s.", keyword, int(unit.*Field),
                         int(used), why);
    return 0;
}

// Doubling the particles per side, for example, gives four times as many particles. Both grid
// keywords share this text.
constexpr const char* kGridReason = "the cloth's memory and time grow with the square of its particles per side";

int readNu(CommandIO* io, CommandEnabler* o) {
    return readIntegerBoundInUse<&FlagUnit::Nu, &FlagUnit::simulatedColumns>(io, o, "Nu", kGridReason);
}
int readNv(CommandIO* io, CommandEnabler* o) {
    return readIntegerBoundInUse<&FlagUnit::Nv, &FlagUnit::simulatedRows>(io, o, "Nv", kGridReason);
}
int readAccuracySteps(CommandIO* io, CommandEnabler* o) {
    return readIntegerBoundInUse<&FlagUnit::AccuracySteps, &FlagUnit::simulatedAccuracySteps>(
        io, o, "AccuracySteps", "every pass walks the whole cloth at every simulated frame");
}
int readPreRollFrames(CommandIO* io, CommandEnabler* o) {
    return readIntegerBoundInUse<&FlagUnit::PreRollFrames, &FlagUnit::simulatedPreRollFrames>(
        io, o, "PreRollFrames", "every pre-roll frame is simulated before the first frame shows");
}

// Follows the same pattern as readIntegerBoundInUse, store first and then compare, but for a
// double, which that template cannot take.
int readSloMo(CommandIO* io, CommandEnabler* o) {
    if (readReal<&FlagUnit::SloMo>(io, o) != 0) return -1;
    const FlagUnit& unit = *unitOf(o);
    if (unit.simulatedSloMo() < unit.SloMo)
        io->noteRecovery("Note: SloMo %g is kept, but the flag simulates with %g: every simulated frame of one "
                         "animation frame is run in turn.",
                         unit.SloMo, unit.simulatedSloMo());
    return 0;
}

// The unit keeps the scale it was made with: the cloth's size in simulation units is the object's to choose.
int readIgnoredScale(CommandIO* io, CommandEnabler*) {
    // The number is still parsed, so the line is consumed and a malformed value is still an error.
    // writeBody does write both scales, but reading them back changes nothing in the unit.
    double ignored;
    return readFinite(io, ignored);
}

// Mesh type 3 is the older code of the split now numbered 6.
int readMeshType(CommandIO* io, CommandEnabler* o) {
    if (readInteger<&FlagUnit::MeshType>(io, o) != 0) return -1;
    // The replacement happens right after the read, so a 3 on file is held as 6 and the next save
    // writes 6.
    if (unitOf(o)->MeshType == FlagUnit::kMeshFoldTest) unitOf(o)->MeshType = kMeshTypeStoredForThree;
    return 0;
}

// Any non-zero number counts as true; writeBody normalises the flag to 1 or 0.
template <bool FlagUnit::*Field>
int readFlag(CommandIO* io, CommandEnabler* o) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(o)->*Field = v != 0;
    return 0;
}

// The token goes into a local buffer first, so a failed read keeps the old name. Buffer and field
// are both kNameSize long, which is what makes the whole-array copy fit.
template <char (FlagUnit::*Field)[FlagUnit::kNameSize]>
int readText(CommandIO* io, CommandEnabler* o) {
    char text[FlagUnit::kNameSize];
    if (io->readToken(text, sizeof text) != 0) return -1;
    std::copy(text, text + sizeof text, unitOf(o)->*Field);
    return 0;
}

// Turns a word into its numeric code with the lookup given as a template argument. A word the
// lookup does not know is no error here: whatever code it returns is stored. TokenSize sets the
// longest word that can be read and differs from the default for SelfCollision alone.
template <int32_t FlagUnit::*Field, int32_t (*Code)(const char*), int TokenSize = FlagUnit::kNameSize>
int readCode(CommandIO* io, CommandEnabler* o) {
    char name[TokenSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    unitOf(o)->*Field = Code(name);
    return 0;
}

// The older form of the mesh type: on splits along the main diagonal, off along the other.
int readShearLR(CommandIO* io, CommandEnabler* o) {
    // Writes the same field as the MeshType keyword, so if a record holds both lines the later one
    // decides.
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(o)->MeshType = v != 0 ? FlagUnit::kMeshMainDiagonal : FlagUnit::kMeshOtherDiagonal;
    return 0;
}

// The unsigned long matches the %lu that writeBody uses for the seed.
int readSeed(CommandIO* io, CommandEnabler* o) {
    unsigned long v;
    if (io->readUnsignedLong(&v) != 0) return -1;
    unitOf(o)->SpeedGeneratorSeed = v;
    return 0;
}

int readNudge(CommandIO* io, CommandEnabler* o) {
    double v[3];
    // All three components are checked before the store, so the nudge is replaced whole or not at
    // all.
    if (io->readVector3(v) != 0 || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return -1;
    unitOf(o)->FlagNudge = Vector3(v[0], v[1], v[2]);
    return 0;
}

// Pairs each keyword with its handler. A field added to the record needs a line here and one in
// writeBody under the same spelling, or saved files will not read back.
void fillFlagUnitKeywords(NameTable& table) {
    auto add = [&](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    using U = FlagUnit;
    add("Name", readText<&U::Name>);
    add("Width", readWhole<&U::Width>);
    add("Height", readWhole<&U::Height>);
    add("ScaleX", readIgnoredScale);
    add("ScaleY", readIgnoredScale);
    add("Nu", readNu);
    add("Nv", readNv);
    // Accepted on reading only; writeBody expresses the split through MeshType.
    add("ShearLR", readShearLR);
    add("MeshType", readMeshType);
    add("LockEdge", readCode<&U::LockEdge, lockEdgeCode>);
    add("LockPoints", readCode<&U::LockPoints, lockPointsCode>);
    add("Mass", readReal<&U::Mass>);
    add("EdgeMassPercent", readRealWithin<&U::EdgeMassPercent, kEdgeMassRange>);
    add("Stretch", readReal<&U::Stretch>);
    add("Bend", readReal<&U::Bend>);
    add("Shear", readReal<&U::Shear>);
    add("AirFriction", readReal<&U::AirFriction>);
    add("AccuracySteps", readAccuracySteps);
    add("MotionBlurPasses", readInteger<&U::MotionBlurPasses>);
    add("SloMo", readSloMo);
    add("WindVariation", readRealWithin<&U::WindVariation, kWindVariationRange>);
    add("UseLocalForces", readFlag<&U::UseLocalForces>);
    add("FlagpoleName", readText<&U::FlagpoleName>);
    add("FlagpoleNameIndex", readInteger<&U::FlagpoleNameIndex>);
    add("ShowFlagpole", readFlag<&U::ShowFlagpole>);
    add("FlagpoleType", readCode<&U::FlagpoleType, poleTypeCode>);
    add("FlagpoleLength", readRealWithin<&U::FlagpoleLength, kPoleLengthRange>);
    add("FlagpoleRadius", readRealWithin<&U::FlagpoleRadius, kPoleRadiusRange>);
    add("ShowFlagpoleCap", readFlag<&U::ShowFlagpoleCap>);
    add("FlagpoleTopCapStyle", readCode<&U::FlagpoleTopCapStyle, capStyleCode>);
    add("FlagpoleTopCapScale", readRealWithin<&U::FlagpoleTopCapScale, kCapScaleRange>);
    add("FlagpoleBottomCapStyle", readCode<&U::FlagpoleBottomCapStyle, capStyleCode>);
    add("FlagpoleBottomCapScale", readRealWithin<&U::FlagpoleBottomCapScale, kCapScaleRange>);
    add("SpeedGeneratorSeed", readSeed);
    add("SpeedGeneratorType", readInteger<&U::SpeedGeneratorType>);
    // PreRollTime and PreRollFrames are read independently. Neither goes through setPreRoll, so
    // the stored frame count is not recomputed from the seconds.
    add("PreRollTime", readReal<&U::PreRollTime>);
    add("PreRollFrames", readPreRollFrames);
    add("SelfCollision", readCode<&U::SelfCollision, selfCollisionCode, kSelfCollisionTokenSize>);
    add("FlagNudge", readNudge);
    // writeBody emits no end line itself; the keyword is handled by the shared CommandEnabler
    // code.
    add("end", CommandEnabler::handleEnd);
}

} // namespace

// The local static is constructed on the first call and then shared by all units, so the table
// must hold nothing that belongs to one unit.
NameTable* FlagUnit::keywordTable() {
    static KeywordTable keywords(fillFlagUnitKeywords);
    return keywords.table();
}

// Writes the stored fields, not the bounded values the cloth simulates with, so an oversized Nu
// survives a save. Reals go out with six decimals: one third comes back as 0.333333.
int FlagUnit::writeBody(CommandIO* io) {
    char name[kNameSize];
    // escapeQuotes gets a scratch copy and never the unit's own array, so saving cannot alter the
    // name.
    std::copy(Name, Name + kNameSize, name);
    io->writeFormattedLine("Name \"%s\"\n", CommandEnabler::escapeQuotes(name));
    io->writeFormattedLine("Width %f\n", Width);
    io->writeFormattedLine("Height %f\n", Height);
    io->writeFormattedLine("ScaleX %f\n", ScaleX);
    io->writeFormattedLine("ScaleY %f\n", ScaleY);
    io->writeFormattedLine("Nu %d\n", Nu);
    io->writeFormattedLine("Nv %d\n", Nv);
    io->writeFormattedLine("MeshType %d\n", MeshType);
    io->writeFormattedLine("LockEdge %s\n", lockEdgeName(LockEdge));
    io->writeFormattedLine("LockPoints %s\n", lockPointsName(LockPoints));
    io->writeFormattedLine("Mass %f\n", Mass);
    io->writeFormattedLine("EdgeMassPercent %f\n", EdgeMassPercent);
    io->writeFormattedLine("Stretch %f\n", Stretch);
    io->writeFormattedLine("Bend %f\n", Bend);
    io->writeFormattedLine("Shear %f\n", Shear);
    io->writeFormattedLine("AirFriction %f\n", AirFriction);
    io->writeFormattedLine("AccuracySteps %d\n", AccuracySteps);
    io->writeFormattedLine("MotionBlurPasses %d\n", MotionBlurPasses);
    io->writeFormattedLine("SloMo %f\n", SloMo);
    io->writeFormattedLine("WindVariation %f\n", WindVariation);
    io->writeFormattedLine("UseLocalForces %d\n", UseLocalForces ? 1 : 0);
    // The scratch buffer can be reused because the Name line has already been written.
    std::copy(FlagpoleName, FlagpoleName + kNameSize, name);
    io->writeFormattedLine("FlagpoleName \"%s\"\n", CommandEnabler::escapeQuotes(name));
    io->writeFormattedLine("FlagpoleNameIndex %d\n", FlagpoleNameIndex);
    io->writeFormattedLine("ShowFlagpole %d\n", ShowFlagpole ? 1 : 0);
    io->writeFormattedLine("FlagpoleType %s\n", poleTypeName(FlagpoleType));
    io->writeFormattedLine("FlagpoleLength %f\n", FlagpoleLength);
    io->writeFormattedLine("FlagpoleRadius %f\n", FlagpoleRadius);
    io->writeFormattedLine("ShowFlagpoleCap %d\n", ShowFlagpoleCap ? 1 : 0);
    io->writeFormattedLine("FlagpoleTopCapStyle %s\n", capStyleName(FlagpoleTopCapStyle));
    io->writeFormattedLine("FlagpoleTopCapScale %f\n", FlagpoleTopCapScale);
    io->writeFormattedLine("FlagpoleBottomCapStyle %s\n", capStyleName(FlagpoleBottomCapStyle));
    io->writeFormattedLine("FlagpoleBottomCapScale %f\n", FlagpoleBottomCapScale);
    io->writeFormattedLine("SpeedGeneratorSeed %lu\n", SpeedGeneratorSeed);
    io->writeFormattedLine("SpeedGeneratorType %d\n", SpeedGeneratorType);
    io->writeFormattedLine("PreRollTime %f\n", PreRollTime);
    io->writeFormattedLine("PreRollFrames %d\n", PreRollFrames);
    io->writeFormattedLine("SelfCollision %s\n", selfCollisionName(SelfCollision));
    io->writeFormattedLine("FlagNudge %f %f %f\n", FlagNudge.x, FlagNudge.y, FlagNudge.z);
    return 0;
}
