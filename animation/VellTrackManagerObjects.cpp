// VellTrackManager: putting objects on tracks, taking them off, and what their tracks say about them.
#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "scene/Object.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace {

constexpr const char* kObjectTrackName = "Object Track.1";

DAGNode* asNode(SceneMember* member) {
    return dynamic_cast<DAGNode*>(member);
}

// The name as given when the scene does not hold it, else made unique.
void freeTrackName(SceneX* scene, const char* base, char (&out)[256]) {
    std::snprintf(out, sizeof out, "%s", base);
    if (scene->findMember(out) != nullptr) scene->makeUniqueName(out);
}

AnimTrack* newObjectTrack(SceneX* scene, const char* name) {
    char unique[256];
    freeTrackName(scene, name, unique);
    return new AnimTrack(scene, unique, AnimTrack::kObjectTrack);
}

// The first listed object that stands directly below the root animates the track as its node.
void linkObjects(AnimTrack* track, const DynArray<SceneMember*>& objects) {
    if (objects.isEmpty()) return;
    if (track->trackNodeMember() == nullptr) track->setTrackNode(objects[0]);
    track->addAssociatedObjects(objects, nullptr, true);
}

} // namespace

int VellTrackManager::objectLockState(SceneMember* object) const {
    AnimTrack* owner = trackOfObject(object);
    if (!owner) return 1;
    return owner->lockState();
}

bool VellTrackManager::isObjectDrawn(Object* object) const {
    if (!object) return false;
    if (object->opacity() <= 0) return false;
    AnimTrack* owner = trackOfObject(object);
    if (!owner) return true;
    if (owner->visibilityState() != AnimTrack::kOn) return false;
    bool solo = false, ghost = false;
    isAnySoloActive(&solo, &ghost);
    if (!solo && !ghost) return true;
    return owner->soloState() != AnimTrack::kOff;
}

int VellTrackManager::trackIndexOfObject(SceneMember* object) const {
    AnimTrack* owner = trackOfObject(object);
    if (!owner) return -1;
    for (int i = 0; i < trackCount(); ++i)
        if (track(i) == owner) return i;
    return -1;
}

AnimTrack* VellTrackManager::currentTrackControl(int* index, Object** carrier, bool useSelectedTracks,
                                                 bool walkUp) const {
    if (index) *index = -1;
    if (carrier) *carrier = nullptr;
    SceneX* scene = currentScene();
    if (!scene) return nullptr;
    if (scene->selectionCount() > 0) {
        auto* first = dynamic_cast<Object*>(scene->selectionAt(0));
        const int at = trackIndexOfObject(first);
        AnimTrack* owner = track(at);
        if (owner && owner->lockState() == AnimTrack::kOff) {
            if (index) *index = at;
            Object* carrying = first;
            if (walkUp) {
                // The nearest ancestor-or-self that is the track's node carries it.
                for (DAGNode* node = first; node && !node->isRoot(); node = node->parent())
                    if (node == owner->trackNodeMember()) {
                        carrying = dynamic_cast<Object*>(node);
                        break;
                    }
            }
            if (carrier) *carrier = carrying;
            return owner;
        }
    }
    if (!useSelectedTracks) return nullptr;
    for (int i = 0; i < trackCount(); ++i) {
        AnimTrack* candidate = track(i);
        if (candidate->isSelected() && candidate->lockState() == AnimTrack::kOff) {
            if (index) *index = i;
            return candidate;
        }
    }
    return nullptr;
}

int VellTrackManager::addTrack(const char* name, const DynArray<SceneMember*>& objects, int, bool select) {
    SceneX* scene = currentScene();
    if (!scene) return -1;
    AnimTrack* added = newObjectTrack(scene, name);
    linkObjects(added, objects);
    if (select) added->setSelected(true);
    return scene->trackIndexByName(added->name());
}

int VellTrackManager::createTracksForObjects(int firstObject, int, bool onePerObject) {
    SceneX* scene = currentScene();
    if (!scene) return 0;
    DynArray<SceneMember*> objects;
    for (int i = std::max(0, firstObject); i < scene->objectCount(); ++i) objects.append(scene->objectAt(i));
    if (objects.isEmpty()) return 0;
    if (!onePerObject) {
        linkObjects(newObjectTrack(scene, kObjectTrackName), objects);
        return 0;
    }
    for (SceneMember* object : objects) {
        DynArray<SceneMember*> one;
        one.append(object);
        linkObjects(newObjectTrack(scene, kObjectTrackName), one);
    }
    return 0;
}

int VellTrackManager::moveObjectsToTrack(int trackIndex, const DynArray<SceneMember*>& objects, Object* carrier, int,
                                         bool keep) {
    SceneX* scene = currentScene();
    if (!scene || objects.isEmpty()) return 0;
    AnimTrack* target = track(trackIndex);
    if (!target) {
        linkObjects(newObjectTrack(scene, kObjectTrackName), objects);
        return 0;
    }
    if (!keep || !carrier) removeObjectsFromTracks(objects, 0);
    linkObjects(target, objects);
    return 0;
}

void VellTrackManager::removeObjectsFromTracks(const DynArray<SceneMember*>& objects, int) {
    SceneX* scene = currentScene();
    if (!scene) return;
    std::unordered_set<SceneMember*> leaving;
    for (SceneMember* member : objects) {
        if (!member) continue;
        leaving.insert(member);
        if (member->memberKind() == kMemberGroup)
            if (DAGNode* group = asNode(member))
                for (int i = 0; i < group->childCount(false); ++i) leaving.insert(group->childAt(i));
    }
    // Only what actually left a track goes under the root.
    std::unordered_set<SceneMember*> left;
    for (int t = 0; t < trackCount(); ++t) {
        AnimTrack* current = track(t);
        DynArray<SceneMember*> kept;
        bool changed = false;
        for (const NameRef& entry : current->associatedObjects()) {
            auto* member = static_cast<SceneMember*>(entry.target());
            if (member && leaving.count(member)) {
                left.insert(member);
                changed = true;
                continue;
            }
            if (member) kept.append(member);
        }
        if (leaving.count(current->trackNodeMember())) {
            left.insert(current->trackNodeMember());
            current->setTrackNode(nullptr);
            changed = true;
        }
        if (changed) current->setAssociatedObjects(kept);
    }
    for (SceneMember* member : left) {
        DAGNode* node = asNode(member);
        if (node && node->parent() && !node->parent()->isRoot()) node->setParentByName(scene->root()->name());
    }
}

bool VellTrackManager::removeEmptyTracks(bool) {
    SceneX* scene = currentScene();
    if (!scene) return false;
    for (int i = scene->trackCount() - 1; i >= 0; --i) {
        auto* candidate = static_cast<AnimTrack*>(scene->trackAt(i));
        bool empty = candidate->trackNodeMember() == nullptr;
        if (candidate->trackType() == AnimTrack::kObjectTrack) {
            for (const NameRef& entry : candidate->associatedObjects())
                if (entry.target() != nullptr) empty = false;
        } else if (candidate->trackType() != AnimTrack::kWarpTrack) {
            empty = false;
        }
        // The track's destructor takes it out of the scene's list.
        if (empty) delete candidate;
    }
    return false;
}

void VellTrackManager::collectTracks(DynArray<SceneMember*>& out, bool withNodes) const {
    for (int i = 0; i < trackCount(); ++i) {
        AnimTrack* current = track(i);
        out.append(current);
        if (withNodes && current->trackNodeMember()) out.append(current->trackNodeMember());
    }
}

void VellTrackManager::syncTimelineWithSelection() {
    SceneX* scene = currentScene();
    if (!scene) return;
    std::unordered_set<AnimTrack*> owning;
    for (int i = 0; i < scene->selectionCount(); ++i)
        if (AnimTrack* owner = trackOfObject(scene->selectionAt(i))) owning.insert(owner);
    for (int i = 0; i < trackCount(); ++i) track(i)->setSelected(owning.count(track(i)) != 0);
}
