#pragma once

#include "foundation/DynArray.h"

class AnimTrack;
class SceneMember;

// One row of the animation timeline, showing one track. This is the row's model side: what it answers about its
// track. The strip it draws, its segment controls and its mouse handling come with the timeline's windows.
class VellTrackControl {
public:
    explicit VellTrackControl(AnimTrack* track) : track_(track) {}

    AnimTrack* track() const { return track_; }
    // A row whose track was detached answers empty lists.
    // The objects the row's track animates at a time.
    void objectsAtTime(DynArray<SceneMember*>& out, double time);
    // The members the track's camera list names (null for names no member bears).
    void cameraMembers(DynArray<SceneMember*>& out);

private:
    AnimTrack* track_; // not owned
};
