// An animation track seen by the warp fitting: its objects and its node's object.
#include "animation/TrackWarpObjects.h"

#include "animation/AnimTrack.h"
#include "scene/Object.h"

namespace {

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

} // namespace

void TrackWarpObjects::collectObjects(DynArray<Object*>& out) {
    DynArray<SceneMember*> members;
    track_.collectObjects(members, -1.0);
    for (SceneMember* member : members)
        if (Object* object = asObject(member)) out.append(object);
}

Object* TrackWarpObjects::nodeObject() {
    return asObject(track_.trackNodeMember());
}
