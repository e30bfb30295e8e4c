// The application's live-update setting of the dragged controls.
#include "toolkit/ovRealtimeSliders.h"

namespace {
bool liveUpdates = true;
} // namespace

bool realtimeSliders() {
    return liveUpdates;
}

void setRealtimeSliders(bool on) {
    liveUpdates = on;
}
