// The automatic groups of 3D text: a text null's characters joined per word, line, paragraph or block, each group
// under a null object of its own with a cache where its first character's cache stood.
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimTrackSegment.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextBlock.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

namespace {

constexpr int kCharacterMode = 5;

const char* groupBaseName(int mode) {
    switch (mode) {
    case 1: return "Block Group";
    case 2: return "Paragraph Group";
    case 3: return "Line Group";
    default: return "Word Group";
    }
}

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

bool isGlyph(Object* object) {
    SceneTextBlock* block = nullptr;
    return object && object->getGlyphTextBlock(&block);
}

bool reachesNode(DAGNode* node, DAGNode* ancestor) {
    return node && node != ancestor && node->hasAncestorOrSelf(ancestor);
}

// Under the new parent in the scene (keeping the world place) unless already there.
void placeUnder(DAGNode* node, DAGNode* parent) {
    if (node && parent && node->parent() != parent) node->setParentByName(parent->name());
}

} // namespace

struct AnimTrackSegment::TextRegrouping {
    // The group caches of the first segment, one per group, copied into the later segments.
    DynArray<AnimElementCache*> newCaches;
    DynArray<SceneMember*> oldNodes;
};

void AnimTrackSegment::regroupTextNull(Object* textNull, const DynArray<AnimTrackSegment*>& segments, bool rebuild) {
    if (!textNull || segments.isEmpty()) return;
    SceneX* scene = textNull->scene();
    SceneTextBlock* block = scene->findTextBlockByOfficialName(textNull->name());
    if (!block) return;
    TextRegrouping state;
    for (int i = 0; i < segments.count(); ++i) {
        AnimTrackSegment* segment = segments[i];
        // A segment without a cache of the text null has no characters of it to group.
        AnimElementCache* cache = findCacheByObject(segment->elementCaches_, textNull, nullptr);
        if (!cache) continue;
        cache->setAnimateBy(block->animateByMode());
        if (rebuild) segment->regroupTextElements(textNull, state, i == 0);
    }
    // Under the root first, all at once, then last to first: each leaves the end of the root's child list, so
    // taking down thousands of old groups stays linear.
    DynArray<DAGNode*> oldNodes, roots;
    for (SceneMember* node : state.oldNodes) {
        oldNodes.append(static_cast<DAGNode*>(node));
        roots.append(scene->root());
    }
    DAGNode::reparentAll(oldNodes, roots);
    for (int i = state.oldNodes.count() - 1; i >= 0; --i) scene->destroyMember(state.oldNodes[i]);
}

void AnimTrackSegment::regroupTextElements(Object* textNull, TextRegrouping& state, bool isFirst) {
    SceneTextBlock* block = scene_->findTextBlockByOfficialName(textNull->name());
    if (!block) return;
    if (isFirst) state.newCaches.setCount(0);
    prepareAtTime(frameStart_, true, false);
    const int mode = block->animateByMode();
    int nullIndex = -1;
    if (!findCacheByObject(elementCaches_, textNull, &nullIndex)) return;

    // The run of the text's caches after the text null's: old group nodes are emptied into the text null and
    // their caches go; the characters attach to the text null again.
    int end = nullIndex + 1;
    for (; end < elementCaches_.count(); ++end) {
        Object* object = asObject(elementCaches_[end]->object());
        if (!object || (!object->hasObjectFlag(kObjectIsFragment) && !reachesNode(object, textNull))) break;
    }
    std::unordered_map<SceneMember*, AnimElementCache*> cacheOfObject;
    for (AnimElementCache* cache : elementCaches_)
        if (SceneMember* object = cache->object()) cacheOfObject.emplace(object, cache);
    for (int i = nullIndex + 1; i < end; ++i) {
        AnimElementCache* cache = elementCaches_[i];
        Object* object = asObject(cache->object());
        if (!object || object->hasObjectFlag(kObjectIsFragment)) continue;
        cache->clearSamples();
        if (isGlyph(object)) {
            placeUnder(object, textNull);
            cache->setParent(textNull);
        } else if (isNullObject(object)) {
            // Collected first: each move takes a child off the node's list.
            DynArray<DAGNode*> children;
            for (int c = 0; c < object->childCount(false); ++c) children.append(object->childAt(c));
            for (DAGNode* child : children) {
                placeUnder(child, textNull);
                auto found = cacheOfObject.find(child);
                if (found != cacheOfObject.end()) found->second->setParent(textNull);
            }
            if (isFirst) state.oldNodes.append(object);
            cache->setObject(nullptr);
        }
    }
    DynArray<AnimElementCache*> kept;
    for (int i = 0; i < elementCaches_.count(); ++i) {
        AnimElementCache* cache = elementCaches_[i];
        if (i > nullIndex && i < end && !cache->object()) {
            delete cache;
            continue;
        }
        kept.append(cache);
    }
    elementCaches_ = kept;
    if (mode == kCharacterMode || mode == 0) return;

    std::vector<std::vector<Object*>> groups;
    block->collectElementGroups(mode, groups);
    // Each group's cache goes before the cache of its first cached character (or of a child of one).
    std::unordered_map<AnimElementCache*, std::vector<AnimElementCache*>> placedBefore;
    DynArray<AnimElementCache*> atEnd;
    DynArray<Object*> movedNulls, anchors;
    // The characters leave the text null all at once: one by one, each would be sought in its long child list.
    DynArray<DAGNode*> movedMembers, groupParents;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<Object*>& members = groups[g];
        DynArray<SceneMember*> asMembers;
        for (Object* member : members) asMembers.append(member);
        const Vector3 centre = scene_->membersCenter(asMembers, nullptr);
        std::unique_ptr<AnimElementCache> cache;
        ObjectP* groupNull = nullptr;
        if (isFirst) {
            char name[256];
            std::snprintf(name, sizeof name, "%s", groupBaseName(mode));
            scene_->makeUniqueName(name);
            groupNull = ObjectP::createNullObject(scene_, name, 0);
            placeUnder(groupNull, textNull);
            groupNull->transform().setPivot(centre);
            cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
            cache->setObject(groupNull);
            cache->setParent(textNull);
            cache->setStartTransform(groupNull->transform());
            cache->setAnimated(true);
            cache->setInherited(this, true);
            state.newCaches.append(cache.get());
        } else {
            if (g >= static_cast<size_t>(state.newCaches.count())) break;
            cache = std::make_unique<AnimElementCache>(*state.newCaches[static_cast<int>(g)]);
            groupNull = static_cast<ObjectP*>(asObject(cache->object()));
            if (!groupNull) continue;
            groupNull->transform().setPivot(centre);
            cache->setStartTransform(groupNull->transform());
        }
        AnimElementCache* first = nullptr;
        Object* firstObject = nullptr;
        for (Object* member : members) {
            DynArray<DAGNode*> family;
            family.append(member);
            member->collectDescendants(family, true);
            for (DAGNode* each : family) {
                auto found = cacheOfObject.find(each);
                if (found == cacheOfObject.end()) continue;
                first = found->second;
                firstObject = asObject(each);
                break;
            }
            if (first) break;
        }
        if (isFirst && firstObject) {
            movedNulls.append(groupNull);
            anchors.append(firstObject);
        }
        for (Object* member : members) {
            auto found = cacheOfObject.find(member);
            if (found == cacheOfObject.end()) continue;
            movedMembers.append(member);
            groupParents.append(groupNull);
            found->second->setParent(groupNull);
        }
        if (first)
            placedBefore[first].push_back(cache.release());
        else
            atEnd.append(cache.release());
    }
    DAGNode::reparentAll(movedMembers, groupParents);
    if (!movedNulls.isEmpty()) scene_->placeObjectsBefore(movedNulls, anchors);
    // One pass puts every group cache in place, so that grouping stays linear in the number of characters.
    DynArray<AnimElementCache*> ordered;
    for (AnimElementCache* cache : elementCaches_) {
        auto found = placedBefore.find(cache);
        if (found != placedBefore.end())
            for (AnimElementCache* groupCache : found->second) ordered.append(groupCache);
        ordered.append(cache);
    }
    for (AnimElementCache* cache : atEnd) ordered.append(cache);
    elementCaches_ = ordered;
    modified_ = true;
}
