// The version line shared by the pose's parameter blocks.
#include "animation/BlockVersion.h"

#include "animation/AnimTrackSegment.h"
#include "animation/ValueReads.h"
#include "foundation/AnimSmoothingParams.h"
#include "foundation/UserAlert.h"

namespace {

// The text of entry 271 of the string table, for when the table is not there.
constexpr const char* kIncompatibleAnimation =
    "The animation information in this file is incompatible with this version of the software.";

} // namespace

int readBlockAnimVersion(CommandIO* io, CommandEnabler*) {
    double version = 0.0;
    if (!readRealOrNote(io, "animVersion", &version)) return 0;
    int major = 0;
    int minor = 0;
    if (AnimTrackSegment::splitVersion(version, &major, &minor)) return 0;
    const char* text = uiString(AnimSmoothingParams::kIncompatibleVersionText);
    showUserAlert(text != nullptr ? text : kIncompatibleAnimation);
    return -1;
}
