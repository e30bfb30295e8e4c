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
    // Records on the row's track the parent under which the object is animated (none: the track's node), in
    // the segments in force at the timeline's time.
    void setObjectParent(SceneMember* object, SceneMember* parent, double time);

private:
    AnimTrack* track_; // not owned
};
