// The segment's element groups: made from a selection, copied from another segment, inherited from the one
// before, centred, refilled and removed, each with the cache that animates its node.
#include <memory>

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTrackSegment.h"
#include "foundation/BusyCursor.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

namespace {

// Null and members without a transform both come back as null, so callers test one pointer before
// they touch parent, children or placement. The cast itself is unchecked and rests on
// isTransformable() alone.
DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

// Drops null and whatever is already listed, keeping the order of first appearance: A, B, A, null
// leaves A, B.
void appendOnce(DynArray<SceneMember*>& out, SceneMember* member) {
    if (member && out.indexOf(member) < 0) out.append(member);
}

} // namespace

// The first group in list order that holds the member wins. The index is written on a hit only and
// left alone otherwise.
AnimGroup* AnimTrackSegment::findGroupContaining(const DynArray<AnimGroup*>& groups, const SceneMember* member,
                                                 int* index) {
    for (int i = 0; i < groups.count(); ++i) {
        if (!groups[i]->contains(const_cast<SceneMember*>(member))) continue;
        if (index) *index = i;
        return groups[i];
    }
    return nullptr;
}

// Matches on the scene node, not on the AnimGroup, because each segment has its own AnimGroup
// objects while the node is what they share; this is how groups of two segments are paired. A null
// node finds nothing, so a group whose own node is gone can't be matched by accident. The index is
// written on a hit only, hence the -1 that callers put in it first.
AnimGroup* AnimTrackSegment::findGroupByNode(const DynArray<AnimGroup*>& groups, const SceneMember* node, int* index) {
    if (!node) return nullptr;
    for (int i = 0; i < groups.count(); ++i) {
        if (groups[i]->groupMember() != node) continue;
        if (index) *index = i;
        return groups[i];
    }
    return nullptr;
}

// Re-reads the start placement from the scene for the cache that animates the node itself and for
// the objects held by that node's group. Both kinds are needed: centring or re-parenting changes
// the group's own placement as well as its members' placements relative to it. Other caches keep
// their recorded starts.
void AnimTrackSegment::retakeStartsAround(const SceneMember* node) {
    for (AnimElementCache* cache : elementCaches_) {
        const bool own = cache->group() == node;
        AnimGroup* holder = cache->object() ? findGroupContaining(groups_, cache->object(), nullptr) : nullptr;
        if (own || (holder && holder->groupMember() == node)) cache->setStartTransform(cache->nodeTransform());
    }
}

// Takes one of three routes. A single member that is itself a group only switches the hardness of
// this segment's group under that name. A name that already has a group in this segment only gets
// that group centred again, with members and hardness ignored. Otherwise a group is built from the
// members and given a cache. Null means that no group resulted.
AnimGroup* AnimTrackSegment::makeGroup(SceneX* scene, const char* name, const DynArray<SceneMember*>& members,
                                       bool hard) {
    SceneMember* found = scene->findGroup(name);
    if (members.count() == 1 && members[0] && members[0]->memberKind() == kMemberGroup) {
        modified_ = true;
        AnimGroup* existing = findGroupByNode(groups_, found, nullptr);
        if (!existing) return nullptr;
        existing->setGroupType(hard ? AnimGroup::kHard : AnimGroup::kSoft);
        warningBeep();
        return existing;
    }
    modified_ = true;
    // The name is resolved to a scene node first and that node to a group of this segment, so a
    // scene group that this segment doesn't animate still leads to a new AnimGroup.
    AnimGroup* group = findGroupByNode(groups_, found, nullptr);
    std::unique_ptr<AnimGroup> made;
    int smallest = 1000;
    if (!group) {
        // The unique_ptr owns the group until it enters groups_, and it doubles as the flag for a
        // newly made group further down. The raw pointer stays valid after the release.
        made = std::make_unique<AnimGroup>(scene, name, hard ? AnimGroup::kHard : AnimGroup::kSoft);
        group = made.get();
        DAGNode* node = asNode(group->groupMember());
        if (node && scene->root()) node->setParentByName(scene->root()->name());
        DynArray<SceneMember*> collected;
        // Flattens the selection into plain objects: an object counts as itself, a group
        // contributes its direct child objects, and groups nested deeper are passed over. An
        // object selected both alone and through its group is taken once.
        for (SceneMember* member : members) {
            if (!member) continue;
            if (member->memberKind() == kMemberObject) {
                appendOnce(collected, member);
            } else if (DAGNode* groupNode = member->memberKind() == kMemberGroup ? asNode(member) : nullptr) {
                for (int c = 0; c < groupNode->childCount(false); ++c) {
                    DAGNode* child = groupNode->childAt(c);
                    if (child && child->memberKind() == kMemberObject) appendOnce(collected, child);
                }
            }
        }
        for (SceneMember* member : collected) {
            // An object without a cache leaves -1 here, which pulls the minimum below zero and
            // sends the new group's cache to the end of the list.
            int index = -1;
            findCacheByObject(elementCaches_, member, &index);
            smallest = std::min(smallest, index);
        }
        if (collected.isEmpty()) {
            // Only a node made here goes: a group of the user's that happens to bear the name stays.
            if (!found) scene->destroyMember(group->groupMember());
            return nullptr;
        }
        group->setMembers(collected);
        // The new group isn't in groups_ yet, so this strips the objects from their former groups
        // without touching the new one. It keeps an object in one group at a time, which
        // findGroupContaining relies on when it stops at the first hit.
        for (AnimGroup* other : groups_) other->removeMembersAndRelease(collected);
    }
    // The scene may stand at any frame, so the nodes go back to their start placements before the
    // centre is taken; otherwise the group would be centred on a momentary pose.
    for (AnimElementCache* cache : elementCaches_) cache->nodeTransform() = cache->startTransform();
    group->centreOnMembers(true);
    if (made) {
        auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
        cache->setInherited(this, false);
        cache->setAnimated(true);
        cache->setGroup(group->groupMember());
        // The group's cache goes directly before the first of its members' caches. With members at
        // 4 and 2 the smallest index is 2, and inserting after 1 puts the new cache at 2 and moves
        // that member to 3. A smallest index of 0 inserts after -1, the front.
        if (smallest < 0 || smallest >= elementCaches_.count())
            elementCaches_.append(cache.release());
        else
            elementCaches_.insertAfter(cache.release(), smallest - 1);
        groups_.append(made.release());
        for (const NameRef& member : group->members())
            if (AnimElementCache* memberCache =
                    findCacheByObject(elementCaches_, static_cast<SceneMember*>(member.target()), nullptr))
                memberCache->setParent(group->groupMember());
        // Order matters: the member caches have just been told their new parent, this call moves
        // the nodes below it, and only then are the starts read again, so that they are expressed
        // relative to the group.
        reparentElementNodes(elementCaches_);
        retakeStartsAround(group->groupMember());
    }
    return group;
}

// Calls makeGroup with an empty member list, which for a group already in this segment amounts to
// restoring the starts and centring. Groups without a node are skipped. The starts are retaken for
// the whole segment at the end, after the parents are settled.
void AnimTrackSegment::recentreGroups() {
    for (AnimGroup* group : groups_) {
        SceneMember* node = group->groupMember();
        if (!node) continue;
        makeGroup(node->scene(), node->name(), DynArray<SceneMember*>(), group->groupType() != AnimGroup::kSoft);
    }
    reparentElementNodes(elementCaches_);
    for (AnimElementCache* cache : elementCaches_) cache->setStartTransform(cache->nodeTransform());
}

// Does nothing if this segment has no group for the node. The members are taken out of every
// group, the target included, before they are added, so an object that was already there doesn't
// end up listed twice.
void AnimTrackSegment::moveMembersToGroup(SceneMember* groupNode, const DynArray<SceneMember*>& members) {
    AnimGroup* target = findGroupByNode(groups_, groupNode, nullptr);
    if (!target) return;
    for (AnimGroup* group : groups_) group->removeMembersAndRelease(members);
    target->addMembers(members);
    reparentElementNodes(elementCaches_);
    retakeStartsAround(groupNode);
}

// Parents are put right before any centring, since the centre and the retaken start both depend on
// where the nodes hang. Only the named groups' own caches get a new start; member starts stay as
// recorded.
void AnimTrackSegment::refreshGroups(const DynArray<SceneMember*>& groupNodes) {
    modified_ = true;
    reparentElementNodes(elementCaches_);
    for (SceneMember* node : groupNodes) {
        if (AnimGroup* group = findGroupByNode(groups_, node, nullptr)) group->centreOnMembers(true);
        if (AnimElementCache* cache = findCacheByGroup(elementCaches_, node, nullptr))
            cache->setStartTransform(cache->nodeTransform());
    }
}

// Appends to the output without clearing it. Objects outside any group add nothing, and two
// objects of one group add its node once.
void AnimTrackSegment::collectGroupsOfObjects(DynArray<SceneMember*>& out,
                                              const DynArray<SceneMember*>& objects) const {
    for (SceneMember* object : objects)
        if (AnimGroup* group = findGroupContaining(groups_, object, nullptr)) appendOnce(out, group->groupMember());
}

// The reverse of collectGroupsOfObjects, also appending without clearing. Entries whose target no
// longer resolves are dropped by appendOnce.
void AnimTrackSegment::collectMembersOfGroups(const DynArray<SceneMember*>& groupNodes,
                                              DynArray<SceneMember*>& out) const {
    for (SceneMember* node : groupNodes)
        for (AnimGroup* group : groups_)
            if (group->groupMember() == node)
                for (const NameRef& member : group->members())
                    appendOnce(out, static_cast<SceneMember*>(member.target()));
}

void AnimTrackSegment::groupNames(std::vector<std::string>& out) const {
    out.clear();
    for (const AnimGroup* group : groups_) out.emplace_back(group->groupRef().name());
}

// Rebuilds caches and groups as new objects owned by this segment, while the scene nodes they
// point to stay shared with the other one. The caches take this segment's version and are told of
// this segment through setInherited; the inherited flag itself is carried over.
void AnimTrackSegment::copyStructureFrom(const AnimTrackSegment& other) {
    // Without this test a self-copy would delete the very lists it is about to read.
    if (&other == this) return;
    // The lists are expected empty; whatever they held is this segment's and goes, instead of leaking.
    for (int i = elementCaches_.count() - 1; i >= 0; --i) delete elementCaches_[i];
    elementCaches_.freeStorage();
    for (int i = groups_.count() - 1; i >= 0; --i) delete groups_[i];
    groups_.freeStorage();
    for (const AnimElementCache* theirs : other.elementCaches_) {
        auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
        cache->setInherited(this, theirs->isInherited());
        cache->setAnimated(theirs->isAnimated());
        cache->setObject(theirs->object());
        cache->setGroup(theirs->group());
        cache->setCamera(theirs->camera());
        cache->setStartTransform(theirs->startTransform());
        cache->setParent(theirs->parent());
        cache->setAnimateBy(theirs->animateBy());
        cache->setGroupType(theirs->groupType());
        elementCaches_.append(cache.release());
    }
    for (const AnimGroup* theirs : other.groups_) {
        SceneMember* node = theirs->groupMember();
        SceneX* scene = node ? node->scene() : scene_;
        auto group = std::make_unique<AnimGroup>(scene, node ? node->name() : "", AnimGroup::kSoft);
        group->assign(*theirs);
        groups_.append(group.release());
    }
}

// The index must be valid; nothing is checked here. The list holds raw pointers, so the group is
// deleted first and its slot closed afterwards. The node in the scene is left alone.
void AnimTrackSegment::deleteGroupAt(int index) {
    delete groups_[index];
    groups_.removeAt(index, 1);
}

void AnimTrackSegment::deleteAllGroups() {
    for (int i = groups_.count() - 1; i >= 0; --i) deleteGroupAt(i);
}

// Removes the group together with the cache that animates its node, but not the node. The match
// goes by node, so a group of another segment may be passed to name the one here. A pointer to
// this segment's own group is dangling after the call.
void AnimTrackSegment::removeGroup(const AnimGroup* group) {
    int index = -1;
    if (!group || !findGroupByNode(groups_, group->groupMember(), &index)) return;
    int cacheIndex = -1;
    if (findCacheByGroup(elementCaches_, group->groupMember(), &cacheIndex)) {
        delete elementCaches_[cacheIndex];
        elementCaches_.removeAt(cacheIndex, 1);
    }
    deleteGroupAt(index);
}

// A group counts as used if a segment from start onwards has a group for the same node with at
// least one member. An unused one is removed from those segments and from this one; its scene node
// is destroyed only if no segment at all, including those before start, still has a group for it.
void AnimTrackSegment::removeUnusedGroups(const DynArray<AnimTrackSegment*>& segments, int start) {
    // Walks backwards so that removing an entry doesn't shift those still to be visited. The test
    // below covers the case where the list has become shorter than the current position.
    for (int g = groups_.count() - 1; g >= 0; --g) {
        if (g >= groups_.count()) continue;
        SceneMember* node = groups_[g]->groupMember();
        bool used = false;
        for (int s = std::max(start, 0); s < segments.count() && !used; ++s) {
            AnimGroup* there = findGroupByNode(segments[s]->groups_, node, nullptr);
            used = there && there->members().count() > 0;
        }
        if (used || !node) continue;
        for (int s = std::max(start, 0); s < segments.count(); ++s)
            if (segments[s] != this) segments[s]->removeGroup(findGroupByNode(segments[s]->groups_, node, nullptr));
        removeGroup(groups_[g]);
        bool stillUsed = false;
        for (const AnimTrackSegment* segment : segments)
            stillUsed = stillUsed || findGroupByNode(segment->groups_, node, nullptr);
        if (stillUsed) continue;
        if (DAGNode* dying = asNode(node)) {
            // The children are moved to the root before the node is destroyed, so they aren't
            // below it when it goes. Counting down keeps the remaining indexes right while
            // children leave.
            for (int c = dying->childCount(false) - 1; c >= 0; --c)
                if (DAGNode* child = dying->childAt(c); child && scene_->root())
                    child->setParentByName(scene_->root()->name());
        }
        scene_->destroyMember(node);
    }
}

// Tells whether a group of the previous segment has a member that this segment inherits but holds
// in no group of its own. inheritFrom takes that as the sign that the group must be brought over.
bool AnimTrackSegment::hasLooseInheritedMember(const AnimGroup& group) const {
    for (const NameRef& entry : group.members()) {
        auto* member = static_cast<SceneMember*>(entry.target());
        AnimElementCache* cache = findCacheByObject(elementCaches_, member, nullptr);
        if (cache && cache->isInherited() && !findGroupContaining(groups_, member, nullptr)) return true;
    }
    return false;
}

// Brings inherited elements in line with the segment before and reports whether anything changed;
// relinkSegmentsFrom stops its chain on false. Elements that aren't inherited are this segment's
// own and keep their state. The first pass updates or adds, the second drops groups that the
// previous segment no longer has.
bool AnimTrackSegment::inheritFrom(const AnimTrackSegment& previous) {
    bool changed = false;
    // Groups handled here are soft in a transition and hard in a pose, whatever type they had in
    // the previous segment.
    const int heldType = isTransition() ? AnimGroup::kSoft : AnimGroup::kHard;
    for (AnimElementCache* cache : elementCaches_) cache->nodeTransform() = cache->startTransform();
    for (int p = 0; p < previous.elementCaches_.count(); ++p) {
        const AnimElementCache* theirs = previous.elementCaches_[p];
        SceneMember* node = theirs->group();
        if (!node) {
            AnimElementCache* mine = findCacheByObject(elementCaches_, theirs->object(), nullptr);
            if (mine && mine->isInherited() && mine->adoptAnimatedFrom(*theirs)) changed = modified_ = true;
            continue;
        }
        const AnimGroup* before = findGroupByNode(previous.groups_, node, nullptr);
        if (AnimGroup* mine = findGroupByNode(groups_, node, nullptr)) {
            AnimElementCache* cache = findCacheByGroup(elementCaches_, node, nullptr);
            if (!cache || !cache->isInherited()) continue;
            mine->setGroupType(heldType);
            // Membership is compared by count only: 3 members here against 4 before copies the
            // list, while equal counts leave it as it is.
            if (before && mine->members().count() != before->members().count()) {
                DynArray<SceneMember*> list;
                before->memberList(list);
                mine->setMembers(list);
                changed = modified_ = true;
            }
            if (cache->adoptAnimatedFrom(*theirs)) changed = modified_ = true;
            continue;
        }
        if (!before || !hasLooseInheritedMember(*before)) continue;
        changed = modified_ = true;
        auto group = std::make_unique<AnimGroup>(scene_, node->name(), before->groupType());
        group->assign(*before);
        DAGNode* groupNode = asNode(group->groupMember());
        if (groupNode && scene_->root()) groupNode->setParentByName(scene_->root()->name());
        group->setGroupType(heldType);
        auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
        cache->setInherited(this, true);
        cache->setAnimated(theirs->isAnimated());
        cache->setGroup(group->groupMember());
        group->centreOnMembers(true);
        if (groupNode) {
            Transform& placement = groupNode->transform();
            const Vector3 formerPivot = placement.pivot();
            const Vector3 pivot = theirs->startTransform().pivot();
            const Vector3 translate = theirs->startTransform().translate();
            // The pivot comes from the previous start, and the translation becomes the distance
            // from that start's translate plus pivot to the freshly centred pivot. With a centred
            // pivot x of 10, a translate of 2 and a pivot of 3, the new translate is 10 - (2 + 3)
            // = 5. The former pivot must be saved before setPivot overwrites it.
            placement.setPivot(pivot);
            placement.setTranslate(Vector3(formerPivot.x - (translate.x + pivot.x),
                                           formerPivot.y - (translate.y + pivot.y),
                                           formerPivot.z - (translate.z + pivot.z)));
            cache->setStartTransform(placement);
        }
        cache->setParent(theirs->parent());
        // Gives the new cache the same position it has in the previous segment, or the end if this
        // list is shorter: position 3 in a list of 2 caches becomes 2.
        const int at = std::min(p, elementCaches_.count());
        elementCaches_.insertAfter(cache.release(), at - 1);
        groups_.append(group.release());
    }
    for (int i = elementCaches_.count() - 1; i >= 0; --i) {
        AnimElementCache* cache = elementCaches_[i];
        SceneMember* node = cache->group();
        if (!cache->isInherited() || !node || findGroupByNode(previous.groups_, node, nullptr)) continue;
        int g = -1;
        if (AnimGroup* group = findGroupByNode(groups_, node, &g)) {
            // The members are let go before the group is deleted, and the cache follows after
            // that, since the node used for the lookup comes from it.
            group->releaseMembers();
            deleteGroupAt(g);
        }
        delete cache;
        elementCaches_.removeAt(i, 1);
        changed = modified_ = true;
    }
    for (AnimGroup* group : groups_)
        if (hasLooseInheritedMember(*group)) group->setGroupType(heldType);
    return changed;
}
