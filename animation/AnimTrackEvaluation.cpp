// AnimTrack at a time: the segment that governs the time places the track's elements, or the node follows the
// parent its segment hangs under; and the questions of which objects the track animates.
#include "animation/AnimTrack.h"

#include "animation/AnimTrackSegment.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "scene/WarpInstance.h"

#include <cmath>
#include <cstring>

namespace {

// A time truncated toward zero to a whole frame; an undefined or huge time counts as the nearest end.
int wholeFrameOf(double time) {
    if (!(time == time)) return 0;
    if (time >= 2147483647.0) return 2147483647;
    if (time <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::trunc(time));
}

DAGNode* asNode(SceneMember* member) {
    return dynamic_cast<DAGNode*>(member);
}

} // namespace

void AnimTrack::evaluateAt(double time, bool option1, bool option2, EvaluationMode mode) {
    if (segments_.isEmpty()) return;
    AnimTrackSegment* governing = segmentAtFrame(wholeFrameOf(time), true, nullptr, nullptr);
    if (!governing) governing = segments_[0];

    if (mode == EvaluationMode::FollowParent) {
        DAGNode* parent = asNode(governing->parentNode());
        DAGNode* node = asNode(trackNodeMember());
        if (!parent || !node) return;
        Matrix4 follow;
        if (segments_[0]->frameStart() <= time) {
            Matrix4 undo;
            Matrix4::inverse(undo, governing->parentMatrix());
            follow = undo * parent->worldMatrix();
        }
        node->transform().setMatrix(node->worldMatrix() * follow);
        return;
    }

    DynArray<SceneMember*> objects;
    collectObjects(objects, -1.0);
    DAGNode* home = asNode(trackNodeMember());
    if (!home) home = reinterpret_cast<DAGNode*>(scene()->root());
    for (SceneMember* member : objects) {
        DAGNode* object = asNode(member);
        // Attaching an element to the parent it already has would only rebuild that parent's child list.
        if (!object || object == home || object->parent() == home) continue;
        object->setParentByName(home->name());
    }
    governing->prepareAtTime(time, option1, option2);
    if (WarpInstance* warp = governing->warpInstance()) {
        if (warp_)
            *warp_ = *warp;
        else
            warp_ = new WarpInstance(*warp);
    }
}

bool AnimTrack::animatesObject(SceneMember* object, int* index, double time) {
    if (index) *index = -1;
    if (!object) return false;
    if (object == trackNodeMember()) return true;
    const int found = indexOfObject(object, time);
    if (found < 0) return false;
    if (index) *index = found;
    return true;
}

int AnimTrack::indexOfObject(SceneMember* object, double time) {
    if (!object) return -1;
    // The associated objects are searched where they lie: a copy of a long track per question is the cost.
    if (animType_ != kPerSegment) {
        for (int i = 0; i < associatedObjects_.count(); ++i)
            if (associatedObjects_[i].target() == object) return i;
        return -1;
    }
    DynArray<SceneMember*> objects;
    collectObjects(objects, time);
    return objects.indexOf(object);
}

void AnimTrack::markObjectsChanged() {
    DynArray<SceneMember*> objects;
    collectObjects(objects, -1.0);
    for (SceneMember* member : objects)
        if (Object* object = dynamic_cast<Object*>(member)) object->markChanged(kObjectChangedWarps);
}
