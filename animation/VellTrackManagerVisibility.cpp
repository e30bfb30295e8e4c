// VellTrackManager: what the tracks' visibility, solo and lock switches let the views and the renders draw.
// Every answer comes from the tracks of this manager's scene, so two scenes never see each other's solo.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneClock.h"
#include "scene/SceneX.h"

int VellTrackManager::objectVisibilityState(SceneMember* member) const {
    AnimTrack* owner = trackOfObject(member);
    return owner ? owner->visibilityState() : AnimTrack::kOn;
}

int VellTrackManager::objectSoloState(SceneMember* member) const {
    AnimTrack* owner = trackOfObject(member);
    return owner ? owner->soloState() : AnimTrack::kOff;
}

int VellTrackManager::objectLockState(SceneMember* member) const {
    AnimTrack* owner = trackOfObject(member);
    return owner ? owner->lockState() : AnimTrack::kOff;
}

bool VellTrackManager::isObjectShownInView(Object* object) const {
    if (!object || !object->isVisibleInherited()) return false;
    AnimTrack* owner = trackOfObject(object);
    if (owner && owner->visibilityState() == AnimTrack::kOff) return false;
    bool solo = false, ghost = false;
    isAnySoloActive(&solo, &ghost);
    const int soloState = owner ? owner->soloState() : AnimTrack::kOff;
    // Beside a ghosted track the views draw the others faded instead of leaving them out.
    return !(solo && !ghost && soloState == AnimTrack::kOff);
}

bool VellTrackManager::isObjectDrawn(Object* object) const {
    if (!object) return false;
    AnimTrack* owner = trackOfObject(object);
    if (owner && owner->visibilityState() == AnimTrack::kOff) return false;
    if (!(object->opacity() > 0.0)) return false;
    bool solo = false, ghost = false;
    isAnySoloActive(&solo, &ghost);
    const int soloState = owner ? owner->soloState() : AnimTrack::kOff;
    return !((solo || ghost) && soloState == AnimTrack::kOff);
}

int VellTrackManager::markHiddenObjects() {
    SceneX* scene = currentScene();
    if (!scene) return 0;
    bool solo = false, ghost = false;
    isAnySoloActive(&solo, &ghost);
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        AnimTrack* owner = trackOfObject(object);
        const bool hidden = owner && (owner->visibilityState() == AnimTrack::kOff ||
                                      ((solo || ghost) && owner->soloState() == AnimTrack::kOff));
        object->setNodeFlag(kNodeAnimationHidden, hidden);
    }
    return scene->objectCount();
}
