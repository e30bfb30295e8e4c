// The pose settings block: defaults, the copy rule, names and its keyword lines.
#include "animation/AnimPoseSettings.h"

#include <algorithm>
#include <cstring>

#include "animation/BlockVersion.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

namespace {

// Pairs a distribution code with its text in files. The table is searched both ways, by code when
// writing and by name when reading.
struct TypeName {
    int code;
    const char* name;
};

// Written names; the two unnamed codes write "None".
constexpr TypeName kTypeNames[] = {
    {AnimPoseSettings::None, "None"},
    {AnimPoseSettings::HorizontalLine, "HorizontalLine"},
    {AnimPoseSettings::VerticalLine, "VerticalLine"},
    {AnimPoseSettings::CircleX, "CircleX"},
    {AnimPoseSettings::CircleY, "CircleY"},
    {AnimPoseSettings::CircleZ, "CircleZ"},
    {AnimPoseSettings::Square, "Square"},
    {AnimPoseSettings::SphereVolume, "SphereVolume"},
    {AnimPoseSettings::SphereShell, "SphereShell"},
    {AnimPoseSettings::PushOut, "PushOut"},
    {AnimPoseSettings::Cylinder, "Cylinder"},
    {AnimPoseSettings::DepthLine, "DepthLine"},
};

// The cast is unchecked: object must be an AnimPoseSettings. The handlers here are registered in
// that class's own table.
AnimPoseSettings* asSettings(CommandEnabler* object) {
    return static_cast<AnimPoseSettings*>(object);
}

// Only the exact text "false" turns the flag off; any other token, "False" or "0" included, turns
// it on. If no token can be read, the miss is noted and the flag keeps its value.
int readMoveToCenter(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("moveToCenter");
        return 0;
    }
    asSettings(object)->moveToCenter = std::strcmp(token, "false") != 0;
    return 0;
}

// The field is a template argument, so each keyword's wrapper only names its field and keyword.
// The value goes through a local and reaches the field only when the read reports success.
template <int32_t AnimPoseSettings::*Field>
int readWhole(CommandIO* io, CommandEnabler* object, const char* keyword) {
    int value = 0;
    if (readSwitchOrNote(io, keyword, &value)) asSettings(object)->*Field = value;
    return 0;
}

// Any nonzero number counts as true, so 2 reads as true and is written back as 1. A failed read
// leaves the flag as it was.
template <bool AnimPoseSettings::*Field>
int readFlag(CommandIO* io, CommandEnabler* object, const char* keyword) {
    int value = 0;
    if (readSwitchOrNote(io, keyword, &value)) asSettings(object)->*Field = value != 0;
    return 0;
}

// Sizes and shapes are stored as read, whatever the panel's sliders offer: a project must read back as it was
// written. The layout bounds what would cost memory or time where it uses a value.
int readReal(CommandIO* io, CommandEnabler* object, const char* keyword, double AnimPoseSettings::*field) {
    // Read into a local first, so a failed read cannot disturb the default or the value of an
    // earlier line.
    double value = 0.0;
    if (readRealOrNote(io, keyword, &value)) asSettings(object)->*field = value;
    return 0;
}

template <Vector3 AnimPoseSettings::*Field>
int readVector(CommandIO* io, CommandEnabler* object, const char* keyword) {
    // The three components are gathered before the field is touched: the vector is replaced as a
    // whole or not at all.
    double values[3];
    if (readRealsOrNote(io, keyword, values, 3)) asSettings(object)->*Field = Vector3(values[0], values[1], values[2]);
    return 0;
}

int readSpread(CommandIO* io, CommandEnabler* o) {
    return readReal(io, o, "spread", &AnimPoseSettings::spread);
}
int readShuffleSeed(CommandIO* io, CommandEnabler* o) {
    return readWhole<&AnimPoseSettings::shuffleSeed>(io, o, "shuffleSeed");
}
int readShuffleType(CommandIO* io, CommandEnabler* o) {
    return readWhole<&AnimPoseSettings::shuffleType>(io, o, "shuffleType");
}
// A name that is not in the table selects None, while a token that cannot be read leaves the
// current type in place.
int readDistributeType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("distributeType");
        return 0;
    }
    asSettings(object)->distributeType = AnimPoseSettings::distributeTypeCode(token);
    return 0;
}
int readDistributeSize(CommandIO* io, CommandEnabler* o) {
    return readReal(io, o, "distributeSize", &AnimPoseSettings::distributeSize);
}
int readDistributeParam1(CommandIO* io, CommandEnabler* o) {
    return readReal(io, o, "distributeParam1", &AnimPoseSettings::distributeParam1);
}
int readDistributeParam2(CommandIO* io, CommandEnabler* o) {
    return readReal(io, o, "distributeParam2", &AnimPoseSettings::distributeParam2);
}
int readDistributeParam2b(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (!readRealOrNote(io, "distributeParam2b", &value)) return 0;
    // At or below the mark the angle stays unset; the end line fills it in.
    asSettings(object)->distributeParam2b = value;
    return 0;
}
// Only the exact text "YAxis" selects the Y axis; every other token selects X, the same fallback
// writeBody uses for codes other than YAxis.
int readDistributeMenu1(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("distributeMenu1");
        return 0;
    }
    asSettings(object)->distributeMenu1 =
        std::strcmp(token, "YAxis") == 0 ? AnimPoseSettings::YAxis : AnimPoseSettings::XAxis;
    return 0;
}
int readDistributeCheck1(CommandIO* io, CommandEnabler* o) {
    return readFlag<&AnimPoseSettings::distributeCheck1>(io, o, "distributeCheck1");
}
int readRandomizeSeed(CommandIO* io, CommandEnabler* o) {
    return readWhole<&AnimPoseSettings::randomizeSeed>(io, o, "randomizeSeed");
}
int readRandomizeDistance(CommandIO* io, CommandEnabler* o) {
    return readReal(io, o, "randomizeDistance", &AnimPoseSettings::randomizeDistance);
}
int readMoveXYZ(CommandIO* io, CommandEnabler* o) {
    return readFlag<&AnimPoseSettings::moveXYZ>(io, o, "moveXYZ");
}
int readMoveDistance(CommandIO* io, CommandEnabler* o) {
    return readReal(io, o, "moveDistance", &AnimPoseSettings::moveDistance);
}
int readMoveDirection(CommandIO* io, CommandEnabler* o) {
    return readVector<&AnimPoseSettings::moveDirection>(io, o, "moveDirection");
}
int readMoveDirectionVector(CommandIO* io, CommandEnabler* o) {
    return readVector<&AnimPoseSettings::moveDirectionVector>(io, o, "moveDirectionVector");
}
int readGlobalScale(CommandIO* io, CommandEnabler* o) {
    return readVector<&AnimPoseSettings::globalScale>(io, o, "globalScale");
}
int readLocalScale(CommandIO* io, CommandEnabler* o) {
    return readVector<&AnimPoseSettings::localScale>(io, o, "localScale");
}
int readGlobalCenterRotation(CommandIO* io, CommandEnabler* o) {
    return readVector<&AnimPoseSettings::globalCenterRotation>(io, o, "globalCenterRotation");
}
int readLocalCenterRotation(CommandIO* io, CommandEnabler* o) {
    return readVector<&AnimPoseSettings::localCenterRotation>(io, o, "localCenterRotation");
}

// Hooked to the end line rather than to distributeParam2b, because the filled-in angle depends on
// distributeParam2, and by then both lines have been read in whatever order they came.
void completeSettings(CommandEnabler* object) {
    asSettings(object)->completeEndAngle();
}

// Each keyword must be spelt exactly as writeBody writes it. A new setting needs its field, a
// reader, an entry here, a line in writeBody and a term in sameSettings.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "animVersion", readBlockAnimVersion);
    CommandEnabler::registerKeywordIn(table, "moveToCenter", readMoveToCenter);
    CommandEnabler::registerKeywordIn(table, "spread", readSpread);
    CommandEnabler::registerKeywordIn(table, "shuffleSeed", readShuffleSeed);
    CommandEnabler::registerKeywordIn(table, "shuffleType", readShuffleType);
    CommandEnabler::registerKeywordIn(table, "distributeType", readDistributeType);
    CommandEnabler::registerKeywordIn(table, "distributeSize", readDistributeSize);
    CommandEnabler::registerKeywordIn(table, "distributeParam1", readDistributeParam1);
    CommandEnabler::registerKeywordIn(table, "distributeParam2", readDistributeParam2);
    CommandEnabler::registerKeywordIn(table, "distributeParam2b", readDistributeParam2b);
    CommandEnabler::registerKeywordIn(table, "distributeMenu1", readDistributeMenu1);
    CommandEnabler::registerKeywordIn(table, "distributeCheck1", readDistributeCheck1);
    CommandEnabler::registerKeywordIn(table, "randomizeSeed", readRandomizeSeed);
    CommandEnabler::registerKeywordIn(table, "randomizeDistance", readRandomizeDistance);
    CommandEnabler::registerKeywordIn(table, "moveXYZ", readMoveXYZ);
    CommandEnabler::registerKeywordIn(table, "moveDistance", readMoveDistance);
    CommandEnabler::registerKeywordIn(table, "moveDirection", readMoveDirection);
    CommandEnabler::registerKeywordIn(table, "moveDirectionVector", readMoveDirectionVector);
    CommandEnabler::registerKeywordIn(table, "globalScale", readGlobalScale);
    CommandEnabler::registerKeywordIn(table, "localScale", readLocalScale);
    CommandEnabler::registerKeywordIn(table, "globalCenterRotation", readGlobalCenterRotation);
    CommandEnabler::registerKeywordIn(table, "localCenterRotation", readLocalCenterRotation);
    // The end keyword carries completeSettings along as its finishing step, which is how a block
    // without an end angle gets one.
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<completeSettings>);
}

// Writes x, y and z on one line, the order in which readVector takes them back.
void writeVector(CommandIO* io, const char* keyword, const Vector3& v) {
    io->writeFormattedLine("%s %f %f %f\n", keyword, v.x, v.y, v.z);
}

} // namespace

NameTable& AnimPoseSettings::table() {
    // A function-local static: fillKeywords runs once, and every later call, keywordTable's
    // included, returns the same table.
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimPoseSettings::keywordTable() {
    return &table();
}

const char* AnimPoseSettings::className() const {
    return "AnimPoseSettings";
}

const char* AnimPoseSettings::distributeTypeName(int code) {
    for (const TypeName& entry : kTypeNames)
        if (entry.code == code) return entry.name;
    // Reached by codes without an entry, such as 10203 and 10207. They are written as "None", so
    // such a block reads back with 10196.
    return "None";
}

AnimPoseSettings::DistributeType AnimPoseSettings::distributeTypeCode(const char* name) {
    // The older name is tested apart from the table so that it can be read but is never written:
    // "Circle" becomes CircleZ, and the next save writes "CircleZ".
    if (std::strcmp(name, "Circle") == 0) return CircleZ;
    for (const TypeName& entry : kTypeNames)
        if (std::strcmp(entry.name, name) == 0) return static_cast<DistributeType>(entry.code);
    return None;
}

void AnimPoseSettings::completeEndAngle() {
    // The mark itself counts as unset, so -10000 is filled in and -9999.5 is kept. Once filled in,
    // a further call changes nothing for ordinary start angles.
    if (distributeParam2b > kUnsetEndAngle) return;
    // The sum test amounts to asking whether the start angle is 0 or below. Start 0 gives end 360
    // and start -90 gives 270, both a turn forwards; start 90 would reach 450, so it goes a turn
    // backwards to -270.
    distributeParam2b = distributeParam2 + 360.0 <= 360.0 ? distributeParam2 + 360.0 : distributeParam2 - 360.0;
}

void AnimPoseSettings::assignFrom(const AnimPoseSettings& source, TickClock clock) {
    // Copying a block onto itself does nothing at all: even zero seeds stay zero.
    if (&source == this) return;
    // Must be saved before the whole-object copy below overwrites it.
    const int ownType = distributeType;
    *this = source;
    // None is 10196 and therefore copied like any other type; only a code of 0 or below keeps this
    // block's own.
    if (source.distributeType <= 0) distributeType = ownType;
    // Runs after the copy, so it tests the seed that came from the source. The source keeps its
    // zero, which means that each further copy asks the clock again, and that sameSettings between
    // the two normally reports a difference.
    if (shuffleSeed == 0) shuffleSeed = static_cast<int32_t>(clock());
    if (randomizeSeed == 0) randomizeSeed = static_cast<int32_t>(clock());
}

bool AnimPoseSettings::sameSettings(const AnimPoseSettings& o) const {
    // Components are compared exactly, with no tolerance, so the smallest change to a number
    // counts as a change of settings.
    auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    // Every field is listed by hand. A field left out of this chain could change without the two
    // blocks being reported as different.
    return moveToCenter == o.moveToCenter && spread == o.spread && shuffleSeed == o.shuffleSeed &&
           shuffleType == o.shuffleType && distributeType == o.distributeType && distributeSize == o.distributeSize &&
           distributeParam1 == o.distributeParam1 && distributeParam2 == o.distributeParam2 &&
           distributeParam2b == o.distributeParam2b && distributeMenu1 == o.distributeMenu1 &&
           distributeCheck1 == o.distributeCheck1 && randomizeSeed == o.randomizeSeed &&
           randomizeDistance == o.randomizeDistance && moveXYZ == o.moveXYZ && moveDistance == o.moveDistance &&
           same(moveDirection, o.moveDirection) && same(moveDirectionVector, o.moveDirectionVector) &&
           same(localScale, o.localScale) && same(globalScale, o.globalScale) &&
           same(globalCenterRotation, o.globalCenterRotation) && same(localCenterRotation, o.localCenterRotation);
}

// Writes the values in the form the readers expect: moveToCenter, the type and the axis as quoted
// words, the other flags as 0 or 1, reals with six decimals. It writes neither the animVersion nor
// the end line, though the keyword table knows both.
int AnimPoseSettings::writeBody(CommandIO* io) {
    io->writeFormattedLine("moveToCenter \"%s\"\n", moveToCenter ? "true" : "false");
    io->writeFormattedLine("spread %f\n", spread);
    // The cast matches the %ld in the format, since int32_t need not be a long.
    io->writeFormattedLine("shuffleSeed %ld\n", static_cast<long>(shuffleSeed));
    io->writeFormattedLine("shuffleType %d\n", shuffleType);
    // Written as a name, so the numeric codes do not appear in the file.
    io->writeFormattedLine("distributeType \"%s\"\n", distributeTypeName(distributeType));
    io->writeFormattedLine("distributeSize %f\n", distributeSize);
    io->writeFormattedLine("distributeParam1 %f\n", distributeParam1);
    io->writeFormattedLine("distributeParam2 %f\n", distributeParam2);
    // An end angle that was never filled in goes out as -10000.000000. It reads back at the mark,
    // and the end line then completes it.
    io->writeFormattedLine("distributeParam2b %f\n", distributeParam2b);
    io->writeFormattedLine("distributeMenu1 \"%s\"\n", distributeMenu1 == YAxis ? "YAxis" : "XAxis");
    io->writeFormattedLine("distributeCheck1 %d\n", distributeCheck1 ? 1 : 0);
    io->writeFormattedLine("randomizeSeed %ld\n", static_cast<long>(randomizeSeed));
    io->writeFormattedLine("randomizeDistance %f\n", randomizeDistance);
    io->writeFormattedLine("moveXYZ %d\n", moveXYZ ? 1 : 0);
    io->writeFormattedLine("moveDistance %f\n", moveDistance);
    writeVector(io, "moveDirection", moveDirection);
    writeVector(io, "moveDirectionVector", moveDirectionVector);
    writeVector(io, "localScale", localScale);
    writeVector(io, "globalScale", globalScale);
    writeVector(io, "globalCenterRotation", globalCenterRotation);
    writeVector(io, "localCenterRotation", localCenterRotation);
    return 0;
}
