// The settings of a gradient wipe.
#include "shading/GradientUnit.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "foundation/BlendMode.h"
#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/FiniteReads.h"

namespace {

// Reads, writes, copies and compares the settings of a gradient wipe. On reading, a shared keyword
// table leads each keyword to a small handler, which gets the unit as a CommandEnabler, parses
// into a local and stores the result, returning 0, or -1 when the value cannot be read. writeBody
// emits the same keywords, so its lines can be read back through that table. The gradient is a
// block of its own inside the unit's lines. A new setting has to be added to the table, the
// assignment, the comparison and writeBody alike.
constexpr const char* kTargetTypeNames[] = {"None",   "Alpha",       "Brightness", "BrightnessAlpha",
                                            "Circle", "CircleAlpha", "Square",     "SquareAlpha"};
// The order of the names is the numbering: a stored code is the index plus one, so "Invert" is 2.
// Moving an entry changes what existing codes mean, and adding one means raising the count passed
// by the reader and by the writer.
constexpr const char* kProcessingNames[] = {"None", "Invert", "EdgesOnly", "InnerGlow", "OuterGlow"};
constexpr const char* kOuterEdgeNames[] = {"Repeat", "Mirror", "Clamp", "None"};

// The cast is unchecked, so the handlers below may only be run on a GradientUnit; they are
// registered in this class's table alone.
GradientUnit* unitOf(CommandEnabler* object) {
    return static_cast<GradientUnit*>(object);
}

// 1-based code of an exact name, or the fallback.
int codeOf(const char* name, const char* const* names, int count, int fallback) {
    // The match is case-sensitive: among the outer edges "Mirror" gives 2, while "mirror" gives
    // the fallback.
    for (int i = 0; i < count; ++i)
        if (std::strcmp(name, names[i]) == 0) return i + 1;
    return fallback;
}

// The reverse of codeOf. A code outside 1..count takes the fallback's name, so outer edges of 0 or
// 9 come out as "Repeat". fallbackCode is used as an index unchecked and must itself lie in
// 1..count.
const char* nameOf(int code, const char* const* names, int count, int fallbackCode) {
    return code >= 1 && code <= count ? names[code - 1] : names[fallbackCode - 1];
}

int readName(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    unitOf(object)->setName(name);
    return 0;
}

// An unknown name is no error: the field takes the fallback and reading goes on. Only a token that
// cannot be read gives -1, and the field then keeps its old value.
int readNamedCode(CommandIO* io, int32_t& field, const char* const* names, int count, int fallback) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    field = codeOf(name, names, count, fallback);
    return 0;
}

int readTargetType(CommandIO* io, CommandEnabler* o) {
    // An unknown target becomes code 2, "Alpha", not "None"; writeBody uses the same fallback, so
    // the two agree.
    return readNamedCode(io, unitOf(o)->TargetType, kTargetTypeNames, 8, 2);
}
int readProcessing(CommandIO* io, CommandEnabler* o) {
    return readNamedCode(io, unitOf(o)->TargetProcessing, kProcessingNames, 5, 1);
}
int readOuterEdges(CommandIO* io, CommandEnabler* o) {
    return readNamedCode(io, unitOf(o)->OuterEdges, kOuterEdgeNames, 4, 1);
}

int readTransferMode(CommandIO* io, CommandEnabler* o) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0) return -1;
    unitOf(o)->TransferMode = parseBlendMode(name);
    return 0;
}

// Handlers of the unit's plain fields, one instance per field.
template <double GradientUnit::*Field>
int readReal(CommandIO* io, CommandEnabler* o) {
    // The member pointer is a template argument, so each field gets an ordinary function with the
    // handler signature. Reading into a local keeps the field unchanged when the read fails.
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    unitOf(o)->*Field = v;
    return 0;
}

// Cut-offs were once stored in 8-bit steps: a value above 1 is read as such, and one beyond the last step is the
// full cut-off, so that what is written reads back the same.
template <double GradientUnit::*Field>
int readCutoff(CommandIO* io, CommandEnabler* o) {
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    // 128 becomes 128 / 255, about 0.502, and 300 is held to 1.0. Exactly 1.0 is not above 1 and
    // stays the full cut-off rather than one step of 255; 0.5 and negative values pass unchanged.
    unitOf(o)->*Field = v > 1.0 ? std::min(v / 255.0, 1.0) : v;
    return 0;
}

template <double (GradientUnit::*Field)[2]>
int readPair(CommandIO* io, CommandEnabler* o) {
    double v[2] = {0.0, 0.0};
    if (readFiniteVector(io, v, 2) != 0) return -1;
    // Both numbers have been read by now, so a failed read never leaves one half of the pair
    // replaced.
    double* field = unitOf(o)->*Field;
    field[0] = v[0], field[1] = v[1];
    return 0;
}

template <bool GradientUnit::*Field>
int readFlag(CommandIO* io, CommandEnabler* o) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    unitOf(o)->*Field = v != 0;
    return 0;
}

int readOversampling(CommandIO* io, CommandEnabler* o) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    // Unlike in readFlag, the number itself is kept rather than reduced to true or false;
    // writeBody prints it with %d.
    unitOf(o)->Oversampling = v;
    return 0;
}

// The unit's gradient reads its own block and pops itself at "end Gradient".
int readBegin(CommandIO* io, CommandEnabler* o) {
    char name[64];
    // "Gradient" is the only block a unit accepts; any other name fails the read.
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "Gradient") != 0) return -1;
    Gradient& gradient = unitOf(o)->gradient;
    // The constructor has already filled the gradient with the centre band, so it is reset before
    // the block's own stops are read.
    gradient.reset();
    // The pushed pointer is to a member of the unit, so the unit must stay alive and in place
    // until the gradient has popped itself.
    io->pushObject(&gradient);
    return 0;
}

// Each keyword writeBody emits must be here under the same spelling. Cut-offs go through
// readCutoff, not readReal, because of their older scale.
void fillGradientUnitKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Name", readName);
    CommandEnabler::registerKeywordIn(table, "TargetType", readTargetType);
    CommandEnabler::registerKeywordIn(table, "TargetProcessing", readProcessing);
    CommandEnabler::registerKeywordIn(table, "TargetBrightCutoff", readCutoff<&GradientUnit::TargetBrightCutoff>);
    CommandEnabler::registerKeywordIn(table, "TargetDarkCutoff", readCutoff<&GradientUnit::TargetDarkCutoff>);
    CommandEnabler::registerKeywordIn(table, "TargetThickness", readReal<&GradientUnit::TargetThickness>);
    CommandEnabler::registerKeywordIn(table, "TargetFeather", readReal<&GradientUnit::TargetFeather>);
    CommandEnabler::registerKeywordIn(table, "TargetSizeH", readReal<&GradientUnit::TargetSizeH>);
    CommandEnabler::registerKeywordIn(table, "TargetSizeV", readReal<&GradientUnit::TargetSizeV>);
    CommandEnabler::registerKeywordIn(table, "TargetShear", readReal<&GradientUnit::TargetShear>);
    CommandEnabler::registerKeywordIn(table, "TargetPosition", readPair<&GradientUnit::TargetPosition>);
    CommandEnabler::registerKeywordIn(table, "TargetShowTarget", readFlag<&GradientUnit::TargetShowTarget>);
    CommandEnabler::registerKeywordIn(table, "StartPosition", readPair<&GradientUnit::StartPosition>);
    CommandEnabler::registerKeywordIn(table, "Size", readReal<&GradientUnit::Size>);
    CommandEnabler::registerKeywordIn(table, "Rotation", readReal<&GradientUnit::Rotation>);
    CommandEnabler::registerKeywordIn(table, "Angle", readReal<&GradientUnit::Angle>);
    CommandEnabler::registerKeywordIn(table, "Stretch", readReal<&GradientUnit::Stretch>);
    CommandEnabler::registerKeywordIn(table, "OuterEdges", readOuterEdges);
    CommandEnabler::registerKeywordIn(table, "ScaleRepeats", readReal<&GradientUnit::ScaleRepeats>);
    CommandEnabler::registerKeywordIn(table, "AsymDirection", readReal<&GradientUnit::AsymDirection>);
    CommandEnabler::registerKeywordIn(table, "AsymAmount", readReal<&GradientUnit::AsymAmount>);
    CommandEnabler::registerKeywordIn(table, "Flip", readFlag<&GradientUnit::Flip>);
    CommandEnabler::registerKeywordIn(table, "Shift", readReal<&GradientUnit::Shift>);
    CommandEnabler::registerKeywordIn(table, "Oversampling", readOversampling);
    CommandEnabler::registerKeywordIn(table, "Boost", readReal<&GradientUnit::Boost>);
    CommandEnabler::registerKeywordIn(table, "TransferMode", readTransferMode);
    CommandEnabler::registerKeywordIn(table, "CompositeOnOriginal", readFlag<&GradientUnit::CompositeOnOriginal>);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    // This closes the unit's own block; the "end Gradient" line goes to the gradient, which is on
    // top of the stack by then.
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

const char* outerEdgesName(int code) {
    return nameOf(code, kOuterEdgeNames, 4, 1);
}

// Null is treated like an unknown name: both give 1, "Repeat", which is also what outerEdgesName
// falls back to.
int parseOuterEdges(const char* name) {
    return name ? codeOf(name, kOuterEdgeNames, 4, 1) : 1;
}

GradientUnit::GradientUnit() {
    gradient.setCentreBand();
}

// Delegating first gives a named unit the same centre band as an unnamed one.
GradientUnit::GradientUnit(const char* name) : GradientUnit() {
    setName(name);
}

// The name is copied here because the assignment that does the rest leaves it out. The base is
// default-constructed, so nothing of the other unit's base part is taken over.
GradientUnit::GradientUnit(const GradientUnit& other) : CommandEnabler() {
    std::memcpy(Name, other.Name, sizeof Name);
    *this = other;
}

// Null gives an empty name, and a name too long for the buffer is cut, still terminated. The
// argument must not point into Name itself, since snprintf does not allow its source and target to
// overlap.
void GradientUnit::setName(const char* name) {
    std::snprintf(Name, sizeof Name, "%s", name ? name : "");
}

// Copies the settings but not the name: after a = b, a has b's values under its own name. Two such
// units can therefore still differ in sameSettings, which compares names too.
GradientUnit& GradientUnit::operator=(const GradientUnit& other) {
    if (this == &other) return *this;
    TargetType = other.TargetType;
    TargetProcessing = other.TargetProcessing;
    TargetBrightCutoff = other.TargetBrightCutoff;
    TargetDarkCutoff = other.TargetDarkCutoff;
    TargetThickness = other.TargetThickness;
    TargetFeather = other.TargetFeather;
    TargetSizeH = other.TargetSizeH;
    TargetSizeV = other.TargetSizeV;
    TargetShear = other.TargetShear;
    TargetPosition[0] = other.TargetPosition[0], TargetPosition[1] = other.TargetPosition[1];
    TargetShowTarget = other.TargetShowTarget;
    StartPosition[0] = other.StartPosition[0], StartPosition[1] = other.StartPosition[1];
    Size = other.Size;
    Rotation = other.Rotation;
    Angle = other.Angle;
    Stretch = other.Stretch;
    OuterEdges = other.OuterEdges;
    ScaleRepeats = other.ScaleRepeats;
    AsymDirection = other.AsymDirection;
    AsymAmount = other.AsymAmount;
    gradient = other.gradient;
    Flip = other.Flip;
    Shift = other.Shift;
    Oversampling = other.Oversampling;
    Boost = other.Boost;
    TransferMode = other.TransferMode;
    CompositeOnOriginal = other.CompositeOnOriginal;
    return *this;
}

// Compares everything the assignment copies, and the name as well. Doubles are compared exactly,
// so 0.1234567, written with %f and read back as 0.123457, counts as a difference.
bool GradientUnit::sameSettings(const GradientUnit& other) const {
    auto sameStops = [](const DynArray<ColorStop>& a, const DynArray<ColorStop>& b) {
        // Comparing the counts first also keeps b[i] within its list in the loop below.
        if (a.count() != b.count()) return false;
        // The midpoint is tested on its own, so two stops that differ only there count as
        // different whatever their != covers.
        for (int i = 0; i < a.count(); ++i)
            if (a[i] != b[i] || a[i].midPoint != b[i].midPoint) return false;
        return true;
    };
    return std::strcmp(Name, other.Name) == 0 && TargetType == other.TargetType &&
           TargetProcessing == other.TargetProcessing && TargetBrightCutoff == other.TargetBrightCutoff &&
           TargetDarkCutoff == other.TargetDarkCutoff && TargetThickness == other.TargetThickness &&
           TargetFeather == other.TargetFeather && TargetSizeH == other.TargetSizeH &&
           TargetSizeV == other.TargetSizeV && TargetShear == other.TargetShear &&
           TargetPosition[0] == other.TargetPosition[0] && TargetPosition[1] == other.TargetPosition[1] &&
           TargetShowTarget == other.TargetShowTarget && StartPosition[0] == other.StartPosition[0] &&
           StartPosition[1] == other.StartPosition[1] && Size == other.Size && Rotation == other.Rotation &&
           Angle == other.Angle && Stretch == other.Stretch && OuterEdges == other.OuterEdges &&
           ScaleRepeats == other.ScaleRepeats && AsymDirection == other.AsymDirection &&
           AsymAmount == other.AsymAmount && Flip == other.Flip && Shift == other.Shift &&
           Oversampling == other.Oversampling && Boost == other.Boost && TransferMode == other.TransferMode &&
           CompositeOnOriginal == other.CompositeOnOriginal && gradient.type == other.gradient.type &&
           gradient.interpType == other.gradient.interpType &&
           gradient.interpSmoothness == other.gradient.interpSmoothness &&
           sameStops(gradient.colorStops, other.gradient.colorStops) &&
           sameStops(gradient.opacityStops, other.gradient.opacityStops);
}

// The table is built on the first call and then shared by all units; C++ makes the initialisation
// of a local static happen once even when threads arrive together.
NameTable* GradientUnit::keywordTable() {
    static KeywordTable keywords(fillGradientUnitKeywords, kKeywordTableBuckets);
    return keywords.table();
}

int GradientUnit::writeBody(CommandIO* io) {
    // Quotes inside the name are escaped so that the name cannot end its token early.
    char escaped[256];
    // Escaping works on a copy, so Name keeps its plain form.
    std::snprintf(escaped, sizeof escaped, "%s", Name);
    io->writeFormattedLine("Name \"%s\"\n", CommandEnabler::escapeQuotes(escaped, sizeof escaped));
    // The gradient's lines stand between begin and end at the unit's level: it is not pushed.
    io->writeFormattedLine("begin Gradient\n");
    // This writes only the gradient's inner lines; the begin line before it is what makes
    // readBegin push the gradient to take them.
    gradient.writeBody(io);
    io->writeFormattedLine("end Gradient\n");
    // The fallbacks match those of the readers: a TargetType of 0 is written as "Alpha" and comes
    // back as 2.
    io->writeFormattedLine("TargetType \"%s\"\n", nameOf(TargetType, kTargetTypeNames, 8, 2));
    io->writeFormattedLine("TargetProcessing \"%s\"\n", nameOf(TargetProcessing, kProcessingNames, 5, 1));
    // Cut-offs are written on the 0 to 1 scale, which readCutoff takes as it stands: 0.5 goes out
    // as 0.500000 and is not divided by 255.
    io->writeFormattedLine("TargetBrightCutoff %f\n", TargetBrightCutoff);
    io->writeFormattedLine("TargetDarkCutoff %f\n", TargetDarkCutoff);
    io->writeFormattedLine("TargetThickness %f\n", TargetThickness);
    io->writeFormattedLine("TargetFeather %f\n", TargetFeather);
    io->writeFormattedLine("TargetSizeH %f\n", TargetSizeH);
    io->writeFormattedLine("TargetSizeV %f\n", TargetSizeV);
    io->writeFormattedLine("TargetShear %f\n", TargetShear);
    io->writeFormattedLine("TargetPosition %f %f\n", TargetPosition[0], TargetPosition[1]);
    io->writeFormattedLine("TargetShowTarget %d\n", TargetShowTarget ? 1 : 0);
    io->writeFormattedLine("StartPosition %f %f\n", StartPosition[0], StartPosition[1]);
    io->writeFormattedLine("Size %f\n", Size);
    io->writeFormattedLine("Rotation %f\n", Rotation);
    io->writeFormattedLine("Angle %f\n", Angle);
    io->writeFormattedLine("Stretch %f\n", Stretch);
    io->writeFormattedLine("OuterEdges \"%s\"\n", outerEdgesName(OuterEdges));
    io->writeFormattedLine("ScaleRepeats %f\n", ScaleRepeats);
    io->writeFormattedLine("AsymDirection %f\n", AsymDirection);
    io->writeFormattedLine("AsymAmount %f\n", AsymAmount);
    io->writeFormattedLine("Flip %d\n", Flip ? 1 : 0);
    io->writeFormattedLine("Shift %f\n", Shift);
    io->writeFormattedLine("Oversampling %d\n", Oversampling);
    io->writeFormattedLine("Boost %f\n", Boost);
    // Written by name, since readTransferMode passes the token to parseBlendMode.
    io->writeFormattedLine("TransferMode \"%s\"\n", blendModeName(TransferMode));
    io->writeFormattedLine("CompositeOnOriginal %d\n", CompositeOnOriginal ? 1 : 0);
    return 0;
}
