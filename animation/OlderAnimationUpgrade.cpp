// Bringing the animation of scenes written by earlier releases to the current form: element groups become null
// objects of the hierarchy, every track gets a node, and old-format segments are measured as today.
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cstdio>
#include <string>

namespace {

constexpr char kUpdatedPrefix[] = "Updated ";
constexpr char kTrackSuffix[] = "_AnimTrack";
constexpr char kConvertQuestion[] = "\rThis operation requires track '%s' to be converted to the new animation "
                                    "format.\rConversion may cause slight changes in position.";
constexpr int kHardGroup = 1;
constexpr int kSoftGroup = 2;

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// Moves the object in the scene's object list to the index (clamped to the list).
void moveObjectTo(SceneX* scene, Object* object, int index) {
    scene->removeMember(object, kMemberObject);
    scene->insertObject(object, index);
}

// Under the new parent in the scene, keeping the world placement, unless already there.
void placeUnder(SceneMember* member, Object* parent) {
    Object* object = asObject(member);
    if (object && parent && object != parent && object->parent() != parent) object->setParentByName(parent->name());
}

// The null that stands for an animation group: the scene's object of the group's name with the prefix, else a
// new null of that name.
Object* nullForGroup(SceneX* scene, SceneMember* group) {
    const std::string name = std::string(kUpdatedPrefix) + group->name();
    if (Object* existing = scene->findObject(name.c_str())) return existing;
    return ObjectP::createNullObject(scene, name.c_str(), 0);
}

// The one element of the segment that stands for group G: the cache naming G as its group and no object.
bool refersToGroup(const AnimElementCache* cache) {
    return cache->group() != nullptr && cache->object() == nullptr && cache->camera() == nullptr;
}

void replaceGroupsOfSegment(AnimTrack* track, AnimTrackSegment* segment) {
    SceneX* scene = track->scene();
    const DynArray<AnimElementCache*>& caches = segment->elementCaches();
    for (int c = 0; c < caches.count(); ++c) {
        AnimElementCache* cache = caches[c];
        if (!refersToGroup(cache)) continue;
        SceneMember* groupNode = cache->group();
        Object* updated = nullForGroup(scene, groupNode);
        AnimGroup* group = AnimTrackSegment::findGroupByNode(segment->groups(), groupNode, nullptr);
        DynArray<SceneMember*> members;
        if (group) group->memberList(members);
        SceneMember* first = members.isEmpty() ? nullptr : members[0];
        if (Object* anchor = asObject(first)) {
            const int at = scene->objectIndex(anchor);
            const int from = scene->objectIndex(updated);
            if (at >= 0 && from >= 0) moveObjectTo(scene, updated, from < at ? at - 1 : at);
        }
        cache->setObject(updated);
        cache->setGroup(nullptr);
        cache->setParent(nullptr);
        cache->setGroupType(group && group->groupType() == kHardGroup ? kHardGroup : kSoftGroup);
        DynArray<SceneMember*> added;
        added.append(updated);
        track->addAssociatedObjects(added, first, false);
        for (SceneMember* member : members) {
            AnimElementCache* memberCache = AnimTrackSegment::findCacheByObject(caches, member, nullptr);
            if (!memberCache) continue;
            memberCache->setParent(updated);
            memberCache->setGroup(nullptr);
            placeUnder(member, updated);
        }
    }
    // Members of groups whose group element was missing keep no reference to a group that no longer animates.
    for (AnimElementCache* cache : caches)
        if (cache->object() && cache->group()) cache->setGroup(nullptr);
    segment->deleteAllGroups();
}

// Whether two consecutive segments animate the same objects in the same order, as a per-track track must.
bool sameElements(const AnimTrackSegment& earlier, const AnimTrackSegment& later) {
    const DynArray<AnimElementCache*>& a = earlier.elementCaches();
    const DynArray<AnimElementCache*>& b = later.elementCaches();
    if (a.count() != b.count()) return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!a[i]->object()) break;
        if (a[i]->object() != b[i]->object()) return false;
    }
    return true;
}

// A new null of the track's former name, carrying its switches, becomes the node of a track that has none.
void giveTrackANode(AnimTrack* track) {
    SceneX* scene = track->scene();
    Object* first = nullptr;
    for (const NameRef& ref : track->associatedObjects()) {
        first = asObject(static_cast<SceneMember*>(ref.target()));
        if (first) break;
    }
    const int index = first ? scene->objectIndex(first) : 0;
    const std::string former = track->name();
    track->rename((former + kTrackSuffix).c_str());
    Object* node = ObjectP::createNullObject(scene, former.c_str(), 0);
    node->setVisible(track->visibilityState() == AnimTrack::kOn);
    node->setSolo(track->soloState() == AnimTrack::kOn);
    node->setSoloGhost(track->soloState() == AnimTrack::kSoloGhost);
    node->setLocked(track->lockState() == AnimTrack::kOn);
    moveObjectTo(scene, node, index > 0 ? index : 0);
    track->setTrackNode(node);
    node->setHierarchyOpen(true);
    track->ensureNodeAssociated();
    // The node is the first element of every segment, ahead of the objects it comes to parent.
    for (AnimTrackSegment* segment : track->segments()) {
        if (AnimTrackSegment::findCacheByObject(segment->elementCaches(), node, nullptr)) continue;
        if (segment->elementCaches().isEmpty() && track->trackType() != AnimTrack::kObjectTrack) continue;
        const int at = segment->addObject(node, first, false, false);
        if (at > 0) segment->moveCache(at, 0);
    }
}

void hangElementsUnderNode(AnimTrack* track) {
    auto* node = asObject(track->trackNodeMember());
    if (!node) return;
    DAGNode* root = track->scene()->root();
    for (AnimTrackSegment* segment : track->segments()) {
        for (AnimElementCache* cache : segment->elementCaches()) {
            SceneMember* object = cache->object();
            SceneMember* parent = cache->parent();
            if (!object || object == node || (parent && parent != static_cast<SceneMember*>(root))) continue;
            cache->setParent(node);
            placeUnder(object, node);
        }
    }
}

} // namespace

int VellTrackManager::replaceOldGroupsWithNulls() {
    SceneX* scene = currentScene();
    if (!scene) return 0;
    for (int t = 0; t < scene->trackCount(); ++t) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(t));
        if (track->trackType() != AnimTrack::kObjectTrack) {
            track->setAnimType(AnimTrack::kPerTrack);
            continue;
        }
        bool perTrack = true;
        const DynArray<AnimTrackSegment*>& segments = track->segments();
        for (int s = 0; s < segments.count(); ++s) {
            replaceGroupsOfSegment(track, segments[s]);
            if (s > 0 && perTrack) perTrack = sameElements(*segments[s - 1], *segments[s]);
        }
        track->setAnimType(perTrack ? AnimTrack::kPerTrack : AnimTrack::kPerSegment);
    }
    return 0;
}

void VellTrackManager::giveTracksNodes() {
    SceneX* scene = currentScene();
    if (!scene) return;
    for (int t = 0; t < scene->trackCount(); ++t) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(t));
        if (!track->trackNodeMember()) giveTrackANode(track);
        hangElementsUnderNode(track);
    }
}

int VellTrackManager::convertTracksToNewFormat(AnimTrack* only) {
    SceneX* scene = currentScene();
    if (!scene) return 0;
    for (int t = 0; t < scene->trackCount(); ++t) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(t));
        if (only && track != only) continue;
        for (AnimTrackSegment* segment : track->segments()) {
            if (segment->versionMajor() > 3) continue;
            segment->upgradeOldOrigins();
            segment->setModified(true);
        }
    }
    reevaluateTracks();
    return 0;
}

bool VellTrackManager::ensureNewAnimationFormat(int trackIndex) {
    // -1 names the timeline's only row, else its first row with a selection: without a timeline there is none.
    AnimTrack* subject = trackIndex >= 0 ? track(trackIndex) : trackControl(firstSelectedTrackIndex(true));
    if (!subject || subject->trackType() != AnimTrack::kObjectTrack || subject->formatVersion() > 3) return true;
    char question[512];
    std::snprintf(question, sizeof question, kConvertQuestion, subject->displayName());
    // An alert that cannot be shown counts as agreement: only Cancel stops the edit.
    if (ovAlert(nullptr, question, "Convert", "Cancel", nullptr, 0, nullptr) == 2) return false;
    convertTracksToNewFormat(subject);
    return true;
}

AnimTrack* VellTrackManager::firstSelectedTrack(bool single) const {
    SceneX* scene = currentScene();
    if (!scene || scene->trackCount() == 0) return nullptr;
    if (scene->trackCount() == 1) return static_cast<AnimTrack*>(scene->trackAt(0));
    AnimTrack* first = nullptr;
    for (int t = 0; t < scene->trackCount(); ++t) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(t));
        bool selected = track->isSelected();
        for (int s = 0; s < track->segmentCount() && !selected; ++s) selected = track->segment(s)->isSelected();
        if (!selected) continue;
        if (!first) {
            first = track;
            if (!single) return first;
        } else {
            return nullptr;
        }
    }
    return first;
}
