#pragma once

class VellTrackManager;

// The timeline's Convert Track command: the selected track, read in the old animation format, measures its
// elements as the current format does, once the user agrees. "\rPlease select an object track first." without a
// selected track. True when the track was converted.
bool convertSelectedTrack(VellTrackManager& manager);
