// VellTrackManager: edits made in the scene written back into the poses of the tracks: the pose under the time
// marker takes the new placements, and an edit over a transition is refused with a message.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/Group.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cmath>

namespace {

constexpr const char* kCameraAtPosesOnly =
    "\rCamera positions can only be adjusted at Poses. Move the Time Marker over the Pose you want to change, then "
    "make adjustments.";
constexpr const char* kObjectsAtPosesOnly =
    "\rObject positions can only be adjusted at Poses. Move the Time Marker over the Pose you want to change, then "
    "make adjustments.";

// One Group in the selection is enough to make applyPoseEdit take in every object track, unless
// the edit brings its own object list.
bool selectionHoldsGroup(SceneX& scene) {
    for (int i = 0; i < scene.selectionCount(); ++i)
        if (dynamic_cast<Group*>(scene.selectionAt(i))) return true;
    return false;
}

// The segment holding the frame, else the nearest before it, else the nearest after it.
AnimTrackSegment* segmentNear(AnimTrack& track, int frame) {
    return track.segmentAtFrame(frame, true, nullptr, nullptr);
}

} // namespace

// Works in two passes. The first decides which tracks take part and has the segment under the time
// marker capture its members; the second marks the segments and rebuilds the tracks. Rebuilding
// waits until all captures are done, so that it cannot move members a later track has yet to read.
int VellTrackManager::applyPoseEdit(const PoseEdit& edit) {
    SceneX* scene = currentScene();
    // A locked camera turns away the whole edit when it includes the camera, objects too.
    if (!scene || (edit.camera && cameraLocked_)) return 0;
    const int frame = static_cast<int>(std::trunc(currentFrame()));
    DynArray<SceneMember*> selection;
    for (int i = 0; i < scene->selectionCount(); ++i) selection.append(scene->selectionAt(i));
    const bool everyObjectTrack = edit.allObjects || selectionHoldsGroup(*scene);
    DynArray<AnimTrack*> edited;
    DynArray<AnimTrackSegment*> editedPoses;
    bool told = false;
    for (int t = 0; t < trackCount(); ++t) {
        AnimTrack* considered = track(t);
        const int type = considered->trackType();
        // Light tracks take part in every edit, camera tracks only when the edit names the camera.
        // Object tracks are decided below.
        bool takes = type == AnimTrack::kLightTrack || (type == AnimTrack::kCameraTrack && edit.camera);
        if (type == AnimTrack::kObjectTrack && edit.objects) {
            const DynArray<SceneMember*>& probe = edit.objectList ? *edit.objectList : selection;
            // With an object list, a track takes part only if it owns a listed object. Without
            // one, either every object track does or those owning a selected object.
            takes = !edit.objectList && everyObjectTrack;
            for (SceneMember* member : probe) takes = takes || trackOfObject(member) == considered;
        }
        if (!takes) continue;
        AnimTrackSegment* governing = segmentNear(*considered, frame);
        const bool poseHere = governing && !governing->isTransition();
        if (!poseHere) {
            // The message is shown at most once per call, however many tracks stand on a
            // transition, and a track without segments raises none.
            if (!edit.showMessage || told || considered->segmentCount() == 0) continue;
            told = true;
            if (timeline_) timeline_->stopPlayback();
            const bool cameraOnly = edit.camera && !edit.objects;
            ovAlert(nullptr, cameraOnly ? kCameraAtPosesOnly : kObjectsAtPosesOnly, "OK", nullptr, nullptr, 0, nullptr);
            // A camera edit has no object tracks left to consider, so the pass ends here; poses
            // captured before this are still rebuilt below.
            if (cameraOnly) break;
            continue;
        }
        // A given list stands for the selection, so an edit of listed objects needs no selection.
        if (type != AnimTrack::kCameraTrack && !edit.objectList && selection.isEmpty()) continue;
        // A given list goes to each track as it is. Otherwise a camera track captures all cameras
        // of the scene, an edit of all objects captures the track's own objects, and any other
        // edit captures the selection.
        DynArray<SceneMember*> captured;
        if (edit.objectList) {
            for (SceneMember* member : *edit.objectList) captured.append(member);
        } else if (edit.allObjects || type == AnimTrack::kCameraTrack) {
            if (type == AnimTrack::kCameraTrack)
                for (int c = 0; c < scene->cameraCount(); ++c) captured.append(scene->cameraAt(c));
            else
                considered->collectObjects(captured, currentFrame());
        } else {
            for (SceneMember* member : selection) captured.append(member);
        }
        governing->evaluateObjects(frame, &captured, nullptr, false);
        edited.append(considered);
        editedPoses.append(governing);
    }
    for (int i = 0; i < edited.count(); ++i) {
        // The transitions on both sides carry the objects from and to the changed pose.
        const int index = edited[i]->segments().indexOf(editedPoses[i]);
        // For a pose at index 3 this marks segments 2, 3 and 4. At either end of the track one
        // neighbour does not exist and the null test drops it.
        for (int neighbour : {index - 1, index, index + 1})
            if (AnimTrackSegment* segment = edited[i]->segment(neighbour)) segment->setModified(true);
        edited[i]->updateSegments(-1);
        rebuildTrack(edited[i], index);
    }
    setCurrentTime(-1.0, true);
    return 0;
}

// Handles each track by itself: where a pose governs the frame its starts are reset to the nodes'
// transforms, and a track standing on a transition keeps its values. All tracks are re-evaluated
// afterwards.
int VellTrackManager::resetPosesAtCurrentFrame() {
    const int frame = static_cast<int>(std::trunc(currentFrame()));
    for (int t = 0; t < trackCount(); ++t) {
        AnimTrackSegment* governing = segmentNear(*track(t), frame);
        if (governing && !governing->isTransition()) governing->resetStartsToNodeTransforms();
    }
    reevaluateTracks();
    setCurrentTime(-1.0, true);
    return 0;
}

// Prefers the object's row and falls back to the track that owns it. Without everySegment the
// change applies at the current frame; kEverySegment takes the place of the frame otherwise.
void VellTrackManager::setObjectAnimated(SceneMember* object, bool animated, bool everySegment) {
    const int row = trackControlOfObject(object);
    AnimTrack* owner = row >= 0 ? track(row) : trackOfObject(object);
    if (!owner) return;
    owner->setElementAnimated(object, everySegment ? AnimTrack::kEverySegment : currentFrame(), animated);
    rebuildTrack(owner, -1);
}

// Only the first track that animates the object is re-evaluated. If none does, all of them are,
// since there is no single row to name.
void VellTrackManager::reevaluateTrackOfObject(SceneMember* object) {
    for (int t = 0; t < trackCount(); ++t)
        if (track(t)->animatesObject(object, nullptr, -1.0)) {
            reevaluateTracks(t);
            return;
        }
    reevaluateTracks();
}
