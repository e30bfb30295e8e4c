// The track named after a row's member, remembered while its names stay as they were.
#include "panels/layers/NamedTrackMemo.h"

#include <cstring>

#include "animation/AnimTrack.h"
#include "panels/layers/LayerRowModel.h"
#include "scene/SceneMember.h"

AnimTrack* NamedTrackMemo::trackFor(const NameRef& member) {
    const NameEntry* memberEntry = member.entry();
    // A member gone has no track, whatever its name still names.
    if (memberEntry == nullptr || memberEntry->value == nullptr) {
        if (found_ != nullptr) forget();
        return nullptr;
    }
    if (found_ != nullptr && memberEntry == memberEntry_ && track_.entry() == trackEntry_ &&
        track_.target() == static_cast<SceneMember*>(found_))
        return found_;
    forget();
    AnimTrack* track = layer_model::trackNamedAfter(static_cast<SceneMember*>(member.target()));
    if (track == nullptr) return nullptr;
    track_ = static_cast<SceneMember*>(track)->nameRef();
    memberHold_ = member;
    memberEntry_ = memberEntry;
    trackEntry_ = track_.entry();
    found_ = track;
    return track;
}

void NamedTrackMemo::forget() {
    // The names are held only with a track found: a row that never found one (most rows) has nothing to let go.
    if (found_ == nullptr) return;
    track_.release();
    memberHold_.release();
    memberEntry_ = nullptr;
    trackEntry_ = nullptr;
    found_ = nullptr;
}
