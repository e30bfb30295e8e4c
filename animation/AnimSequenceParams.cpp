// The launch sequence block: its defaults, its ten lines and its keywords.
#include "animation/AnimSequenceParams.h"

#include <cstring>

#include "animation/BlockVersion.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"

namespace {

// Indexed by the LaunchType value, so the names must stand in the order of the enumerators: index
// 3 is Selection and its text is "Selection".
constexpr const char* kLaunchTypeNames[] = {"Birth",     "RevBirth",  "Random",    "Selection", "RevSelection",
                                            "TopBottom", "BottomTop", "LeftRight", "RightLeft"};
// Guards the count only. Two names swapped would still compile, yet files would then be written
// and read with the wrong type.
static_assert(sizeof kLaunchTypeNames / sizeof *kLaunchTypeNames == AnimSequenceParams::kLaunchTypeCount);

// The cast is unchecked and relies on the handlers being registered in this class's own table.
AnimSequenceParams* asSequence(CommandEnabler* object) {
    return static_cast<AnimSequenceParams*>(object);
}

// Any nonzero number turns the option on; a failed read leaves it as it was.
int readMinimizeRotations(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readSwitchOrNote(io, "minimizeRotations", &value)) asSequence(object)->minimizeRotations = value != 0;
    return 0;
}

int readBlendingRange(CommandIO* io, CommandEnabler* object) {
    // The field itself is handed over as the destination, and the result is not looked at, so the
    // handler returns 0 either way.
    readRealOrNote(io, "blendingRange", &asSequence(object)->blendingRange);
    return 0;
}

int readLaunchType(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("launchType");
        // A missing token returns -1 here, where the other readers of this block return 0.
        // launchType keeps its value.
        return -1;
    }
    // Text that matches no name is not an error: it selects Birth.
    asSequence(object)->launchType = AnimSequenceParams::launchTypeCode(token);
    return 0;
}

int readLaunchSeed(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    // Stored as read, 0 and 1 included, although those two stand for a seed still to be drawn.
    if (readSwitchOrNote(io, "launchSeed", &value)) asSequence(object)->launchSeed = value;
    return 0;
}

// The percentages are kept in single precision, as the editors show them.
template <double AnimSequenceParams::*Field>
int readSingle(CommandIO* io, CommandEnabler* object, const char* keyword) {
    // The member pointer is resolved to the field's address, so the helper writes into the block
    // directly.
    readSingleOrNote(io, keyword, &(asSequence(object)->*Field));
    return 0;
}

int readOverlap(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimSequenceParams::overlap>(io, object, "overlap");
}
int readStartGaps(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimSequenceParams::startGaps>(io, object, "startGaps");
}
int readEndGaps(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimSequenceParams::endGaps>(io, object, "endGaps");
}
int readClumps(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimSequenceParams::clumps>(io, object, "clumps");
}
int readStartEase(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimSequenceParams::startEase>(io, object, "startEase");
}
int readEndEase(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimSequenceParams::endEase>(io, object, "endEase");
}
int readEaseAmount(CommandIO* io, CommandEnabler* object) {
    return readSingle<&AnimSequenceParams::easeAmount>(io, object, "easeAmount");
}

// Keywords must match the text in writeBody letter for letter. A new field needs an entry here, a
// reader and a written line.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "animVersion", readBlockAnimVersion);
    CommandEnabler::registerKeywordIn(table, "minimizeRotations", readMinimizeRotations);
    CommandEnabler::registerKeywordIn(table, "blendingRange", readBlendingRange);
    CommandEnabler::registerKeywordIn(table, "launchType", readLaunchType);
    CommandEnabler::registerKeywordIn(table, "launchSeed", readLaunchSeed);
    CommandEnabler::registerKeywordIn(table, "overlap", readOverlap);
    CommandEnabler::registerKeywordIn(table, "startGaps", readStartGaps);
    CommandEnabler::registerKeywordIn(table, "endGaps", readEndGaps);
    CommandEnabler::registerKeywordIn(table, "clumps", readClumps);
    CommandEnabler::registerKeywordIn(table, "startEase", readStartEase);
    CommandEnabler::registerKeywordIn(table, "endEase", readEndEase);
    CommandEnabler::registerKeywordIn(table, "easeAmount", readEaseAmount);
    // The plain end handler is enough, as no field of this block has to be worked out from the
    // others once all lines are read.
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

AnimSequenceParams::AnimSequenceParams() = default;

// Assigns a freshly built block. The defaults live in the member initialisers alone, so a new
// field is reset without a change here.
void AnimSequenceParams::reset() {
    *this = AnimSequenceParams();
}

const char* AnimSequenceParams::launchTypeName(int type) {
    // Checked at both ends before indexing: 8 gives "RightLeft", while -1 and 9, the count itself,
    // give "Birth".
    return type >= 0 && type < kLaunchTypeCount ? kLaunchTypeNames[type] : kLaunchTypeNames[Birth];
}

AnimSequenceParams::LaunchType AnimSequenceParams::launchTypeCode(const char* name) {
    // The matching index is the type: "LeftRight" is found at 7, the value of the enumerator
    // LeftRight.
    for (int i = 0; i < kLaunchTypeCount; ++i)
        if (std::strcmp(name, kLaunchTypeNames[i]) == 0) return static_cast<LaunchType>(i);
    return Birth;
}

// The type goes out as a quoted name and the flag as 0 or 1. Reals get six decimals, so the
// default easeAmount is written as 50.000000 and finer digits are dropped.
int AnimSequenceParams::writeBody(CommandIO* io) {
    io->writeFormattedLine("minimizeRotations %d\n", minimizeRotations ? 1 : 0);
    io->writeFormattedLine("launchType \"%s\"\n", launchTypeName(launchType));
    // Cast to long to match the %ld in the format.
    io->writeFormattedLine("launchSeed %ld\n", static_cast<long>(launchSeed));
    io->writeFormattedLine("overlap %f\n", overlap);
    io->writeFormattedLine("startGaps %f\n", startGaps);
    io->writeFormattedLine("endGaps %f\n", endGaps);
    io->writeFormattedLine("clumps %f\n", clumps);
    io->writeFormattedLine("startEase %f\n", startEase);
    io->writeFormattedLine("endEase %f\n", endEase);
    io->writeFormattedLine("easeAmount %f\n", easeAmount);
    return 0;
}

NameTable& AnimSequenceParams::table() {
    // Built once, on the first call; keywordTable hands out this same table for every block of the
    // class.
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimSequenceParams::keywordTable() {
    return &table();
}

const char* AnimSequenceParams::className() const {
    return "AnimSequenceParams";
}
