#pragma once

#include "foundation/DynArray.h"

#include <unordered_set>

class AnimTrackSegment;
class SceneMember;

// The objects whose settings were pushed and ports linked again during one reevaluation of a track. Every
// segment of a track resets the objects it animates before it evaluates; the segments share their objects,
// and nothing a segment's evaluation changes (places, parents, samples) feeds an object's ports, so one reset
// an object a reevaluation gives the same ports as one a segment, at a fraction of the cost.
//
// The record is shared with the track's segments while it lives, and taken back from them when it goes, also
// when an evaluation throws.
class ElementObjectsReset {
public:
    explicit ElementObjectsReset(const DynArray<AnimTrackSegment*>& segments);
    ~ElementObjectsReset();
    ElementObjectsReset(const ElementObjectsReset&) = delete;
    ElementObjectsReset& operator=(const ElementObjectsReset&) = delete;

    // True the first time an object is asked about, false after.
    bool takeFirstReset(SceneMember* object) { return done_.insert(object).second; }

private:
    const DynArray<AnimTrackSegment*>& segments_;
    std::unordered_set<SceneMember*> done_;
};
