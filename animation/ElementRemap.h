#pragma once

#include <string>
#include <vector>

#include "foundation/DynArray.h"

class AnimTrack;
class SceneMember;

// How one track's animation maps onto another track's elements when it is copied there: the source track's
// objects and group nodes, each with the object or group name that takes its place on the target track. The
// lists are matched by position.
struct ElementRemap {
    AnimTrack* sourceTrack = nullptr;
    AnimTrack* targetTrack = nullptr;
    DynArray<SceneMember*> sourceObjects;
    DynArray<SceneMember*> targetObjects;
    DynArray<SceneMember*> sourceGroups;
    std::vector<std::string> targetGroupNames;

    // The position of the first source object that is the member, -1 when none is.
    int sourceObjectIndex(const SceneMember* member) const;
    // The target object at a position, null outside the list.
    SceneMember* targetObjectAt(int index) const;
    // The position of the first source group node that is the member, -1 when none is or it has no target name.
    int sourceGroupIndex(const SceneMember* member) const;
};
