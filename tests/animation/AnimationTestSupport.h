#pragma once

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "foundation/NameTable.h"

// A segment kind of the tests: the base with a file form that writes nothing.
class TestSegment : public AnimTrackSegment {
public:
    TestSegment(SceneX* scene, AnimTrack* track, int start, int duration, bool transition = false)
        : AnimTrackSegment(scene, track), transition_(transition) {
        setFrames(start, duration);
    }
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override {
        static NameTable table(17);
        return &table;
    }
    bool isTransition() const override { return transition_; }

private:
    bool transition_;
};

// Appends to the track a segment over [start, start + duration - 1] with one element cache for the object.
inline TestSegment* appendSegmentWith(AnimTrack* track, int start, int duration, SceneMember* object) {
    auto* segment = new TestSegment(track->scene(), track, start, duration);
    segment->addElementCache()->setObject(object);
    track->appendSegment(segment);
    return segment;
}
