// AnimSmoothingParams: the smoothing of a transition: how gently it leaves its start pose and reaches its end pose.
#include "foundation/AnimSmoothingParams.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "foundation/UserAlert.h"

namespace {

// The text of entry 271 for when the string table is not there yet.
constexpr const char* kIncompatibleAnimation =
    "The animation information in this file is incompatible with this version of the software.";

int readAnimVersion(CommandIO* io, CommandEnabler*) {
    double version = 0.0;
    if (io->readDouble(&version) != 0) return -1;
    if (AnimSmoothingParams::versionAccepted(version)) return 0;
    const char* text = uiString(AnimSmoothingParams::kIncompatibleVersionText);
    showUserAlert(text != nullptr ? text : kIncompatibleAnimation);
    return -1;
}

// A handle length that cannot be read keeps its value and is noted; the read goes on.
int readHandle(CommandIO* io, const char* keyword, double* field) {
    double value = 0.0;
    if (io->readDouble(&value) != 0)
        io->noteUnreadValue(keyword);
    else
        *field = value;
    return 0;
}

int readStartSmooth(CommandIO* io, CommandEnabler* object) {
    return readHandle(io, "startSmooth", &static_cast<AnimSmoothingParams*>(object)->startSmooth);
}

int readEndSmooth(CommandIO* io, CommandEnabler* object) {
    return readHandle(io, "endSmooth", &static_cast<AnimSmoothingParams*>(object)->endSmooth);
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "animVersion", readAnimVersion);
    CommandEnabler::registerKeywordIn(table, "startSmooth", readStartSmooth);
    CommandEnabler::registerKeywordIn(table, "endSmooth", readEndSmooth);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

AnimSmoothingParams::AnimSmoothingParams() = default;

void AnimSmoothingParams::reset() {
    startSmooth = 100.0;
    endSmooth = 100.0;
}

NameTable& AnimSmoothingParams::table() {
    static KeywordTable keywords(fillKeywords, kKeywordTableBuckets);
    return *keywords.table();
}

NameTable* AnimSmoothingParams::keywordTable() {
    return &table();
}

int AnimSmoothingParams::writeBody(CommandIO* io) {
    io->writeFormattedLine("startSmooth %f\n", startSmooth);
    io->writeFormattedLine("endSmooth %f\n", endSmooth);
    return 0;
}

bool AnimSmoothingParams::versionAccepted(double version) {
    // NaN and values beyond the integers are refused rather than converted.
    if (!(version < 1e9 && version > -1e9)) return false;
    const double major = std::trunc(version);
    if (major != kMaxVersionMajor) return major < kMaxVersionMajor;
    return std::trunc((version - major) * 10.0) <= kMaxVersionMinor;
}
