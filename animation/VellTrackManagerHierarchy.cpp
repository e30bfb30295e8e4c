// VellTrackManager: what the layer lists ask of the tracks when their rows change the hierarchy or the order.
#include <cstring>

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

int VellTrackManager::findTrackIndexByNodeName(const char* name) const {
    if (name == nullptr) return -1;
    for (int i = 0; i < trackCount(); ++i) {
        SceneMember* node = track(i)->trackNodeMember();
        if (node != nullptr && std::strcmp(node->name(), name) == 0) return i;
    }
    return -1;
}

int VellTrackManager::moveTrack(int from, int to) {
    SceneX* scene = currentScene();
    AnimTrack* moved = track(from);
    if (scene == nullptr || moved == nullptr || to < 0 || to >= trackCount()) return -1;
    if (from == to) return 0;
    scene->removeMember(moved, kMemberTrack);
    scene->insertMember(moved, kMemberTrack, to);
    if (timeline_ != nullptr) timeline_->refresh();
    return 0;
}

int VellTrackManager::insertGroupNode(SceneMember* group, const DynArray<SceneMember*>& children) {
    AnimTrack* owner = trackOfObject(group);
    if (owner == nullptr) return -1;
    const double frame = currentFrame();
    for (SceneMember* child : children) owner->setObjectElementParent(child, group, frame);
    for (int i = 0; i < trackCount(); ++i)
        if (track(i) == owner) reevaluateTracks(i);
    return 0;
}

void VellTrackManager::setAnimateFragments(SceneMember* object, bool animateObject) {
    // Animating the object takes its first fragment's tweak; animating the fragments hands the object's tweak to
    // each of them.
    propagateFragmentTweaks(object, animateObject);
}

void VellTrackManager::applyObjectGrouping(SceneMember* object) {
    updateElementGroupType(object);
    reevaluateTrackOfObject(object);
}
