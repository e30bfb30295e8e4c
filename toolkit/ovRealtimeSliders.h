#pragma once

// The live-update setting of the dragged controls (sliders, knobs, the direction control): on, a
// drag tells the owner of every change as it happens; off, only when it ends. Holding Shift
// during a drag turns the setting around for that drag. One setting for the whole application,
// on until the application applies the user's preference.
bool realtimeSliders();
void setRealtimeSliders(bool on);

// Whether a change made during a drag goes to the owner now: the setting and Shift differ.
inline bool ovReportsDragStep(bool shiftHeld) {
    return realtimeSliders() != shiftHeld;
}
