#pragma once

#include "foundation/NameRef.h"

class AnimTrack;

// The track named after a row's member ("<name>_AnimTrack"), remembered between look-ups: layout asks it of every
// top-level row, and a look-up by name costs a hash of the text. What is remembered is the track's own name entry,
// so it holds exactly while a look-up would give the same answer: the member keeps its name (its entry), and that
// entry still names the same track (a rename forwards the entry, a deleted or replaced track changes its value).
// Only a track found is remembered; without one every call looks again, so a track made later is seen at once.
class NamedTrackMemo {
public:
    AnimTrack* trackFor(const NameRef& member);
    // The member changed, or the scene whose names the memo holds is going.
    void forget();

private:
    NameRef track_;
    // Held, never followed, so that the member's entry of the look-up lives on and no other name takes its place.
    NameRef memberHold_;
    const NameEntry* memberEntry_ = nullptr;
    const NameEntry* trackEntry_ = nullptr;
    AnimTrack* found_ = nullptr;
};
