// The path action's settings: defaults, copies, names and its keyword lines.
#include "animation/AnimPathAction.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "animation/ValueReads.h"
#include "foundation/AnimSmoothingParams.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"

namespace {

// Reads the settings of a path action from keyword lines, writes them back, and resets, copies and
// compares them. A keyword's reader stores into one field of the action, apart from the version
// line, which stores nothing and returns -1 for a file that is too new. Reader and writer share
// the name lists, which are indexed by the enums, so a name's position here must equal its
// ActionType value.
constexpr const char* kActionTypeNames[] = {
    "None",
    "Pitch",
    "Spin",
    "Twirl",
    "FreeTumble",
    "Follow2D",
    "Follow3D",
    "Follow3DTwirl",
    "FaceCamera",
    "PathWander",
    "PathFreeWander",
    "PathFreeWanderTumble",
    "PathFreeWanderTumble2",
    "PoseNone",
    "PoseTitleRollUp",
    "PoseTitleRollDown",
    "PoseTitleCrawlRight",
    "PoseTitleCrawlLeft",
    "PosePitch",
    "PoseSpin",
    "PoseTwirl",
    "PoseFreeTumble",
    "PoseWander",
    "PoseFreeWander",
    "PoseFreeWanderTumble",
    "PoseFreeWanderTumble2",
};
// Catches a missing or extra name but not two swapped ones, which would give stored files another
// motion.
static_assert(sizeof kActionTypeNames / sizeof *kActionTypeNames == AnimPathAction::kActionTypeCount);

// Indexed by FaceValue, so a new face needs its name added here at the same position.
constexpr const char* kFaceValueNames[] = {"Front", "Back", "Top", "Bottom", "Left", "Right"};

// The text of entry 271 of the string table, for when the table is not there.
constexpr const char* kIncompatibleAnimation =
    "The animation information in this file is incompatible with this version of the software.";

AnimPathAction* asAction(CommandEnabler* object) {
    return static_cast<AnimPathAction*>(object);
}

int readAnimVersion(CommandIO* io, CommandEnabler*) {
    double version = 0.0;
    if (!readRealOrNote(io, "animVersion", &version)) return 0;
    int major = 0;
    // A version beyond the range of whole numbers is newer than any this program knows.
    const bool known = truncateToInt(version, &major);
    // The fraction is scaled to tenths and truncated: 5.5 gives 5 and passes, 5.75 gives 7 and
    // counts as newer, and 6.0 already fails on the major part. The test of known comes first
    // because major means nothing when the conversion failed.
    const bool newer = !known || major > 5 || (major == 5 && static_cast<int>((version - 5.0) * 10.0) > 5);
    if (!newer) return 0;
    const char* text = uiString(AnimSmoothingParams::kIncompatibleVersionText);
    showUserAlert(text != nullptr ? text : kIncompatibleAnimation);
    // The other value readers here return 0 even for a value they can't read; only a version that
    // is too new gives -1.
    return -1;
}

int readBlendingRange(CommandIO* io, CommandEnabler* object) {
    // Kept as a full double, not rounded to single precision as the times and amounts are.
    readRealOrNote(io, "blendingRange", &asAction(object)->blendingRange);
    return 0;
}

int readActionType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("actionType");
        return 0;
    }
    // An unknown name becomes None and replaces the old type, whereas an unreadable value above
    // leaves it as it was.
    asAction(object)->actionType = AnimPathAction::actionTypeCode(token);
    return 0;
}

int readRandomSeed(CommandIO* io, CommandEnabler* object) {
    int seed = asAction(object)->randomSeed;
    if (readSwitchOrNote(io, "randomSeed", &seed)) asAction(object)->randomSeed = seed;
    return 0;
}

// The percentages and amounts are kept in single precision, as the editors show them.
template <double AnimPathAction::*Field>
int readSingle(CommandIO* io, CommandEnabler* object, const char* keyword) {
    // The field is a template argument and the keyword an ordinary one; the wrappers below fix
    // both, which leaves the two-parameter form that the keyword table takes.
    readSingleOrNote(io, keyword, &(asAction(object)->*Field));
    return 0;
}

int readStartTime(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimPathAction::startTime>(io, object, "startTime");
}
int readEndTime(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimPathAction::endTime>(io, object, "endTime");
}
int readAmount1(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimPathAction::amount1>(io, object, "amount1");
}
int readAmount2(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimPathAction::amount2>(io, object, "amount2");
}
int readAmount3(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimPathAction::amount3>(io, object, "amount3");
}
int readAmount4(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimPathAction::amount4>(io, object, "amount4");
}

int readUseCommonCenter(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    // Any number but 0 counts as true, so a 2 in a file is written back as 1.
    if (readSwitchOrNote(io, "useCommonCenter", &value)) asAction(object)->useCommonCenter = value != 0;
    return 0;
}

int readFaceValue(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("faceValue");
        return 0;
    }
    asAction(object)->faceValue = AnimPathAction::faceValueCode(token);
    return 0;
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "animVersion", readAnimVersion);
    CommandEnabler::registerKeywordIn(table, "blendingRange", readBlendingRange);
    CommandEnabler::registerKeywordIn(table, "actionType", readActionType);
    CommandEnabler::registerKeywordIn(table, "randomSeed", readRandomSeed);
    CommandEnabler::registerKeywordIn(table, "startTime", readStartTime);
    CommandEnabler::registerKeywordIn(table, "endTime", readEndTime);
    CommandEnabler::registerKeywordIn(table, "amount1", readAmount1);
    CommandEnabler::registerKeywordIn(table, "amount2", readAmount2);
    CommandEnabler::registerKeywordIn(table, "amount3", readAmount3);
    CommandEnabler::registerKeywordIn(table, "amount4", readAmount4);
    CommandEnabler::registerKeywordIn(table, "useCommonCenter", readUseCommonCenter);
    CommandEnabler::registerKeywordIn(table, "faceValue", readFaceValue);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

uint32_t AnimPathAction::systemTickCount() {
    using namespace std::chrono;
    // The steady clock counts from an unspecified start, so the result serves as a seed and not as
    // a time of day. Cut to 32 bits, it wraps after 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

AnimPathAction::AnimPathAction() = default;

NameTable& AnimPathAction::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimPathAction::keywordTable() {
    return &table();
}

const char* AnimPathAction::className() const {
    return "AnimPathAction";
}

void AnimPathAction::resetDefaults() {
    // Saved first because the assignment of a default action below replaces every field, this one
    // included.
    const Vector3 centre = commonCenter;
    *this = AnimPathAction();
    commonCenter = centre;
}

AnimPathAction& AnimPathAction::copyFrom(const AnimPathAction& other, TickClock clock) {
    actionType = other.actionType;
    blendingRange = other.blendingRange;
    // With an own seed of 7, a 0 from the other leaves 7 in place. The test for 1 further down
    // looks at the resulting seed, so an own seed of 1 that was kept this way is replaced from the
    // clock as well.
    if (other.randomSeed != 0) randomSeed = other.randomSeed;
    startTime = other.startTime;
    endTime = other.endTime;
    amount1 = other.amount1;
    amount2 = other.amount2;
    amount3 = other.amount3;
    amount4 = other.amount4;
    useCommonCenter = other.useCommonCenter;
    faceValue = other.faceValue;
    // Copies of an action seeded 1 each tumble their own way.
    if (randomSeed == 1) randomSeed = static_cast<int32_t>(clock());
    return *this;
}

bool AnimPathAction::sameSettings(const AnimPathAction& other) const {
    // The reals are compared exactly: an amount set to the double 0.1 differs from the 0.1 read
    // from a file, which was rounded to single. The seed counts too, so a copy of an action seeded
    // 1 normally compares as different from its source.
    return blendingRange == other.blendingRange && actionType == other.actionType && randomSeed == other.randomSeed &&
           startTime == other.startTime && endTime == other.endTime && amount1 == other.amount1 &&
           amount2 == other.amount2 && amount3 == other.amount3 && amount4 == other.amount4 &&
           useCommonCenter == other.useCommonCenter && faceValue == other.faceValue;
}

const char* AnimPathAction::actionTypeName(int type) {
    return type >= 0 && type < kActionTypeCount ? kActionTypeNames[type] : kActionTypeNames[None];
}

AnimPathAction::ActionType AnimPathAction::actionTypeCode(const char* name) {
    for (int i = 0; i < kActionTypeCount; ++i)
        if (std::strcmp(name, kActionTypeNames[i]) == 0) return static_cast<ActionType>(i);
    return None;
}

const char* AnimPathAction::faceValueName(int face) {
    return face >= 0 && face < kFaceValueCount ? kFaceValueNames[face] : kFaceValueNames[Front];
}

AnimPathAction::FaceValue AnimPathAction::faceValueCode(const char* name) {
    for (int i = 0; i < kFaceValueCount; ++i)
        if (std::strcmp(name, kFaceValueNames[i]) == 0) return static_cast<FaceValue>(i);
    // An unknown name therefore can't be told apart from a stored "Front".
    return Front;
}

int AnimPathAction::writeBody(CommandIO* io) {
    // Types and faces are stored by name, so files don't depend on the enum's numbers, but
    // renaming an entry in the lists above makes older files read as None or Front.
    io->writeFormattedLine("actionType \"%s\"\n", actionTypeName(actionType));
    io->writeFormattedLine("randomSeed %ld\n", static_cast<long>(randomSeed));
    io->writeFormattedLine("startTime %f\n", startTime);
    io->writeFormattedLine("endTime %f\n", endTime);
    io->writeFormattedLine("amount1 %f\n", amount1);
    io->writeFormattedLine("amount2 %f\n", amount2);
    io->writeFormattedLine("amount3 %f\n", amount3);
    io->writeFormattedLine("amount4 %f\n", amount4);
    io->writeFormattedLine("useCommonCenter %d\n", useCommonCenter ? 1 : 0);
    io->writeFormattedLine("faceValue \"%s\"\n", faceValueName(faceValue));
    return 0;
}
