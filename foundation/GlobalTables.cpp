// GlobalTables: process-wide values fixed at start-up that several subsystems share.
#include "foundation/GlobalTables.h"

const AString& animTrackSuffix() {
    static const AString suffix = AString::fromCString("_AnimTrack");
    return suffix;
}

AString animTrackName(const AString& memberName) {
    return AString::concat(memberName, animTrackSuffix());
}
