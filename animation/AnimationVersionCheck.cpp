// The version check of the transition's parameter blocks.
#include "animation/AnimationVersionCheck.h"

#include "animation/ValueReads.h"
#include "foundation/AnimSmoothingParams.h"
#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/UserAlert.h"

namespace {

// The text of entry 271 of the string table, for when the table is not there.
constexpr const char* kIncompatibleAnimation =
    "The animation information in this file is incompatible with this version of the software.";

} // namespace

bool animationVersionAccepted(double version) {
    int major = 0;
    // A version beyond the range of whole numbers is newer than any this program knows.
    if (!truncateToInt(version, &major)) return false;
    return !(major > 5 || (major == 5 && static_cast<int>((version - 5.0) * 10.0) > 5));
}

int readAnimationVersionLine(CommandIO* io, CommandEnabler*) {
    double version = 0.0;
    if (!readRealOrNote(io, "animVersion", &version)) return 0;
    if (animationVersionAccepted(version)) return 0;
    const char* text = uiString(AnimSmoothingParams::kIncompatibleVersionText);
    showUserAlert(text != nullptr ? text : kIncompatibleAnimation);
    return -1;
}
