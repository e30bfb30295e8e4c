// The segment's element list: finding, adding, moving and removing the caches of members, taking their starts
// from the scene, and the points of their motion paths.
#include "animation/AnimTrackSegment.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "foundation/BusyCursor.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

namespace {

// The getter to compare comes in as a member pointer, so the three public lookups share this one
// scan. The first match wins, and `index` is written only on a hit, so a caller can preset it to
// -1 and test it afterwards.
AnimElementCache* firstCacheWhere(const DynArray<AnimElementCache*>& caches, const SceneMember* member, int* index,
                                  SceneMember* (AnimElementCache::*reference)() const) {
    // A cache may hold no object, group or camera, and its getter then gives null. Without this
    // exit a null member would match the first such cache.
    if (!member) return nullptr;
    for (int i = 0; i < caches.count(); ++i) {
        if ((caches[i]->*reference)() != member) continue;
        if (index) *index = i;
        return caches[i];
    }
    return nullptr;
}

} // namespace

AnimElementCache* AnimTrackSegment::findCacheByObject(const DynArray<AnimElementCache*>& caches,
                                                      const SceneMember* object, int* index) {
    return firstCacheWhere(caches, object, index, &AnimElementCache::object);
}

AnimElementCache* AnimTrackSegment::findCacheByGroup(const DynArray<AnimElementCache*>& caches, const SceneMember* node,
                                                     int* index) {
    return firstCacheWhere(caches, node, index, &AnimElementCache::group);
}

AnimElementCache* AnimTrackSegment::findCacheByCamera(const DynArray<AnimElementCache*>& caches,
                                                      const SceneMember* camera, int* index) {
    return firstCacheWhere(caches, camera, index, &AnimElementCache::camera);
}

namespace {

// Guards the downcast: a null member or one that is not transformable gives null, so callers test
// one pointer instead of checking the kind themselves.
DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// The scene parent of a node: the root for nodes directly under it.
SceneMember* sceneParentOf(SceneMember* member) {
    DAGNode* node = asNode(member);
    return node ? node->parent() : nullptr;
}

// False for null, for a member that is not transformable and for a node without a parent, so only
// direct children of the scene root count as root-level.
bool sitsUnderRoot(SceneMember* member) {
    DAGNode* node = asNode(member);
    DAGNode* parent = node ? node->parent() : nullptr;
    return parent && parent->isRoot();
}

// A member without a placement of its own yields the default transform, so a cache's start can be
// set from it without a check.
Transform placementOf(SceneMember* member) {
    DAGNode* node = asNode(member);
    return node ? node->transform() : Transform("trs", "xyz");
}

// Deletes the caches as well as emptying the list, so it is only for a list that owns its entries;
// no pointer to one of them may be used afterwards.
void deleteAll(DynArray<AnimElementCache*>& caches) {
    for (int i = caches.count() - 1; i >= 0; --i) delete caches[i];
    caches.freeStorage();
}

} // namespace

// Each cache takes its parent from the scene, except that root-level objects hang on the object of
// the list's first cache. With A, B and C all under the root, A gets no parent while B and C get
// A; a child of B keeps B.
void AnimTrackSegment::buildObjectCaches(const DynArray<SceneMember*>& objects, DynArray<AnimElementCache*>& list) {
    // An empty request leaves the list as it was; it does not clear it.
    if (objects.isEmpty()) return;
    list.setCount(0);
    for (SceneMember* object : objects) {
        auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
        cache->setObject(object);
        SceneMember* parent = sceneParentOf(object);
        if (sitsUnderRoot(object)) {
            SceneMember* first = list.isEmpty() ? nullptr : list[0]->object();
            // When the first object is listed again it would otherwise become its own parent.
            parent = first == object ? nullptr : first;
        }
        cache->setParent(parent);
        cache->setStartTransform(placementOf(object));
        cache->setAnimated(true);
        cache->setInherited(this, true);
        if (SceneTextBlock* block = object ? scene_->findTextBlockByOfficialName(object->name()) : nullptr)
            cache->setAnimateBy(block->animateByMode());
        // The unique_ptr owns the cache until this point; release() hands it to the list, whose
        // owner must delete it.
        list.append(cache.release());
    }
}

// Works like the object builder, but sets no parent and looks up no text block, so camera caches
// stay unattached to one another.
void AnimTrackSegment::buildCameraCaches(const DynArray<SceneMember*>& cameras, DynArray<AnimElementCache*>& list) {
    if (cameras.isEmpty()) return;
    list.setCount(0);
    for (SceneMember* camera : cameras) {
        auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
        cache->setCamera(camera);
        cache->setStartTransform(placementOf(camera));
        cache->setAnimated(true);
        cache->setInherited(this, true);
        list.append(cache.release());
    }
}

void AnimTrackSegment::addObjectCaches(const DynArray<SceneMember*>& objects) {
    // This check has to come before the deletion: the builder also returns early on an empty list,
    // and the segment would be left with no caches at all.
    if (objects.isEmpty()) return;
    // The segment owns its list: the caches it replaces go, instead of leaking.
    deleteAll(elementCaches_);
    buildObjectCaches(objects, elementCaches_);
}

void AnimTrackSegment::addCameraCaches(const DynArray<SceneMember*>& cameras) {
    if (cameras.isEmpty()) return;
    deleteAll(elementCaches_);
    buildCameraCaches(cameras, elementCaches_);
}

// Returns the index of the object's cache. An object already listed keeps its place, and its cache
// is not touched, whatever the anchor and flags say.
int AnimTrackSegment::addObject(SceneMember* object, SceneMember* anchor, bool afterAnchor, bool copyTweak) {
    int existing = -1;
    if (findCacheByObject(elementCaches_, object, &existing)) return existing;
    // The scan has no break, so when several caches hold the anchor the last one counts. It stays
    // -1 without an anchor or when no cache holds it.
    int anchorIndex = -1;
    for (int i = 0; i < elementCaches_.count(); ++i)
        if (anchor && elementCaches_[i]->object() == anchor) anchorIndex = i;
    int at = anchorIndex;
    // The new cache must not split the anchor's subtree, so the insertion point moves past the
    // descendants. An anchor at 2 with 3 descendants in a list of 10 gives at = 5 and a new index
    // of 6; in a list of 5 it is capped at 4 and the cache goes to the end. A child of the anchor
    // itself goes directly after it instead.
    if (anchorIndex >= 0 && !sitsUnderRoot(anchor) && !elementCaches_[anchorIndex]->camera() && afterAnchor &&
        sceneParentOf(object) != anchor) {
        if (DAGNode* node = asNode(anchor))
            at = std::min(anchorIndex + node->childCount(true), elementCaches_.count() - 1);
    }
    auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
    cache->setObject(object);
    cache->setStartTransform(placementOf(object));
    cache->setAnimated(true);
    cache->setInherited(this, true);
    cache->setParent(sceneParentOf(object));
    if (Object* element = asObject(object)) {
        if (SceneTextBlock* block = scene_->findTextBlockByOfficialName(element->name()))
            cache->setAnimateBy(block->animateByMode());
        cache->setGroupType(element->groupType());
    }
    // No cache to stand next to: without an anchor the new cache goes to the end, and with an
    // anchor that is not listed it goes to the front.
    if (anchorIndex < 0) {
        if (copyTweak && !elementCaches_.isEmpty())
            cache->setTweak(elementCaches_[elementCaches_.count() - 1]->tweak());
        if (!anchor) {
            elementCaches_.append(cache.release());
            return elementCaches_.count() - 1;
        }
        elementCaches_.insertAfter(cache.release(), -1);
        return 0;
    }
    // The tweak comes from the cache at the insertion point, which is the last one of the skipped
    // subtree when `at` was moved, not necessarily the anchor's.
    if (copyTweak) cache->setTweak(elementCaches_[at]->tweak());
    const int index = afterAnchor ? at + 1 : at;
    // insertAfter takes the index of the preceding entry, so index - 1 puts the cache at `index`,
    // and -1 means the front.
    elementCaches_.insertAfter(cache.release(), index - 1);
    return index;
}

// The groups let go of the objects first, then the caches are deleted. Walking backwards keeps the
// indexes still to be visited valid after each removal. The scene objects themselves are not
// deleted here.
void AnimTrackSegment::removeObjects(const DynArray<SceneMember*>& objects) {
    for (AnimGroup* group : groups_) group->removeMembers(objects);
    for (int i = elementCaches_.count() - 1; i >= 0; --i) {
        if (i >= elementCaches_.count()) continue;
        AnimElementCache* cache = elementCaches_[i];
        SceneMember* object = cache->object();
        if (!object || objects.indexOf(object) < 0) continue;
        // Caches attached to the removed object move to its scene parent, which is the root for a
        // root-level object, not to the parent stored in the removed cache.
        SceneMember* handedTo = sceneParentOf(object);
        for (AnimElementCache* other : elementCaches_)
            if (other != cache && other->parent() == object) other->setParent(handedTo);
        elementCaches_.removeAt(i, 1);
        delete cache;
    }
}

// Works in two passes: caches whose stored parent is the object are deleted, then the node's
// direct children get new ones. Settings held by the old caches, such as tweaks, are not carried
// over.
void AnimTrackSegment::replaceChildCaches(SceneMember* object) {
    for (int i = elementCaches_.count() - 1; i >= 0; --i) {
        if (!object || elementCaches_[i]->parent() != object) continue;
        delete elementCaches_[i];
        elementCaches_.removeAt(i, 1);
    }
    DAGNode* node = asNode(object);
    if (!node) return;
    int objectIndex = -1;
    // The index is looked up only after the deletions, since they may have shifted the object's
    // cache. For an object not listed, the children go in after the first cache, or at the front
    // of an empty list.
    const bool listed = findCacheByObject(elementCaches_, object, &objectIndex) != nullptr;
    const int at = listed ? objectIndex + 1 : std::min(1, elementCaches_.count());
    // Every child is inserted at the same slot, so going from last to first leaves them in child
    // order. With the object at 2 and children a, b, c, the slot is 3: c goes in, b pushes it to
    // 4, then a pushes them on, giving a, b, c at 3, 4, 5.
    for (int c = node->childCount(false) - 1; c >= 0; --c) {
        DAGNode* child = node->childAt(c);
        if (!child) continue;
        auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
        cache->setObject(child);
        cache->setStartTransform(child->transform());
        cache->setAnimated(true);
        cache->setInherited(this, true);
        cache->setParent(object);
        elementCaches_.insertAfter(cache.release(), at - 1);
    }
}

// `to` is the index the cache has after the move, counted with it already taken out. In a list of
// 5, moving 1 to 3 leaves 4 entries and inserts after entry 2, so it ends up at 3. A target beyond
// either end is clamped to it; a bad `from` does nothing.
void AnimTrackSegment::moveCache(int from, int to) {
    if (from < 0 || from >= elementCaches_.count()) return;
    AnimElementCache* cache = elementCaches_[from];
    elementCaches_.removeAt(from, 1);
    to = std::clamp(to, 0, elementCaches_.count());
    elementCaches_.insertAfter(cache, to - 1);
}

void AnimTrackSegment::moveCacheOfObject(SceneMember* object, int index) {
    int current = -1;
    if (findCacheByObject(elementCaches_, object, &current) && current != index) moveCache(current, index);
}

// With objects A, B, C and caches named "2" and "0", the result is C, A, B. `out` must not be the
// same array as `objects`, because it is emptied before the objects are read.
void AnimTrackSegment::orderObjectsByPresetIndex(DynArray<SceneMember*>& out,
                                                 const DynArray<SceneMember*>& objects) const {
    out.setCount(0);
    std::vector<bool> taken(static_cast<size_t>(objects.count()), false);
    for (const AnimElementCache* cache : elementCaches_) {
        SceneMember* object = cache->object();
        if (!object) continue;
        // Leading digits, as a preset wrote the index; anything else reads as 0.
        long long n = 0;
        // Reading stops as soon as n exceeds the object count, so a long run of digits cannot
        // overflow; such a number fails the range test below and its cache is skipped.
        for (const char* p = object->name(); *p >= '0' && *p <= '9' && n <= objects.count(); ++p)
            n = n * 10 + (*p - '0');
        // `taken` keeps an object from appearing twice when two names give the same index, as
        // several names without leading digits do by all reading as 0.
        if (n < objects.count() && objects[static_cast<int>(n)] && !taken[static_cast<size_t>(n)]) {
            out.append(objects[static_cast<int>(n)]);
            taken[static_cast<size_t>(n)] = true;
        }
    }
    for (int i = 0; i < objects.count(); ++i)
        if (!taken[static_cast<size_t>(i)]) out.append(objects[i]);
}

// `parent` is read as well as written, so it must point to a valid variable. A listed object is
// returned itself; for any other, the result is the first cache's object with that cache's parent,
// or null with the first cache's object as the parent.
SceneMember* AnimTrackSegment::pickReferenceObject(SceneMember* object, SceneMember** parent, bool useFirst) const {
    if (AnimElementCache* cache = findCacheByObject(elementCaches_, object, nullptr)) {
        // The current parent stays when it is itself an element of the segment.
        if (*parent && findCacheByObject(elementCaches_, *parent, nullptr)) return object;
        *parent = cache->parent();
        return object;
    }
    AnimElementCache* first = elementCaches_.isEmpty() ? nullptr : elementCaches_[0];
    // A first cache without an object, such as a camera's, cannot serve as the reference, so the
    // call falls through to the null result.
    if (useFirst && first && first->object()) {
        *parent = first->parent();
        return first->object();
    }
    *parent = first ? first->object() : nullptr;
    return nullptr;
}

// Only the pivot of the stored start changes; the scene node is not touched. Members without a
// cache are skipped.
void AnimTrackSegment::setElementOrigin(SceneMember* object, const Vector3& point,
                                        const DynArray<SceneMember*>& members) {
    if (AnimElementCache* cache = findCacheByObject(elementCaches_, object, nullptr)) {
        Transform start = cache->startTransform();
        start.setPivot(point);
        cache->setStartTransform(start);
    }
    for (SceneMember* member : members)
        if (AnimElementCache* cache = findCacheByObject(elementCaches_, member, nullptr)) cache->setParent(object);
}

void AnimTrackSegment::resetStartOfObject(SceneMember* object) {
    if (AnimElementCache* cache = findCacheByObject(elementCaches_, object, nullptr))
        cache->setStartTransform(placementOf(object));
}

// Caches without an object, such as those of cameras and groups, keep both their start and their
// tweak.
void AnimTrackSegment::resetStartsToNodeTransforms() {
    for (AnimElementCache* cache : elementCaches_) {
        SceneMember* object = cache->object();
        if (!object) continue;
        cache->setStartTransform(placementOf(object));
        cache->setTweak(Transform("trs", "xyz"));
    }
}

void AnimTrackSegment::setAnimatedOfObject(SceneMember* object, bool value) {
    if (AnimElementCache* cache = findCacheByObject(elementCaches_, object, nullptr)) cache->setAnimated(value);
}

// Changes nothing unless the member is of the object kind and also has a cache here.
void AnimTrackSegment::setGroupTypeFromObject(SceneMember* object) {
    AnimElementCache* cache = findCacheByObject(elementCaches_, object, nullptr);
    if (Object* element = asObject(object); cache && element) cache->setGroupType(element->groupType());
}

void AnimTrackSegment::createMissingGroupNodes() {
    for (AnimGroup* group : groups_)
        if (!group->groupMember()) group->ensureGroupMember();
}

// `frame` is only compared with the segment's start; nothing here moves the elements, so the
// caller must have placed them at that frame first. Points are appended, so frames are to be
// computed in order, beginning with the start frame, where the requested clearing happens.
bool AnimTrackSegment::computePathPoints(int frame, const PathPointRequest& request) {
    // Flag arrays shorter than the cache list are allowed: a missing entry reads as off, so with
    // an empty `include` no point is recorded.
    auto flag = [](const DynArray<uint8_t>& flags, int i) { return i < flags.count() && flags[i] != 0; };
    if (frame == frameStart_)
        for (int i = 0; i < elementCaches_.count(); ++i)
            if (flag(request.clear, i)) elementCaches_[i]->clearPathPoints();
    // Widened before multiplying so the product cannot overflow an int. 250 frames with 10 caches
    // give 2500 and count as long; 100 frames with 20 caches give exactly 2000 and do not.
    const long long work = static_cast<long long>(duration_) * elementCaches_.count();
    const bool busy = work > kBusyPathWork;
    std::optional<BusyCursor> cursor;
    if (busy) cursor.emplace(true, false);
    bool stopped = false;
    for (int i = 0; i < elementCaches_.count() && !stopped; ++i) {
        if (!flag(request.include, i)) continue;
        // The stop test runs only at included caches where duration times index is a multiple of
        // 100. With 250 frames that is every second index, with 300 every index. Index 0 always
        // qualifies, so a long computation that includes the first cache asks at least once per
        // frame.
        if (busy && (static_cast<long long>(duration_) * i) % 100 == 0) {
            stopped = request.aborted && request.aborted();
            cursor->step();
            if (stopped) break;
        }
        AnimElementCache* cache = elementCaches_[i];
        DAGNode* node = asNode(cache->object());
        if (!node) node = asNode(cache->camera());
        // A group's cache has a node of its own, but no path: the members draw theirs.
        if (!node) continue;
        // The pivot is stored in the node's own space, so the world matrix carries it to the point
        // that the path shows.
        cache->appendPathPoint(node->worldMatrix().transformPoint(node->transform().pivot()));
    }
    // A partial path would have caches with differing numbers of points, so every cache is
    // cleared, including those not asked for and points from earlier frames.
    if (stopped)
        for (AnimElementCache* cache : elementCaches_) cache->clearPathPoints();
    if (busy) restoreArrowCursor();
    return !stopped;
}

bool AnimTrackSegment::hasPathPoints(int index) const {
    // Tested before the range check, so a segment without caches answers true for any index, even
    // a negative one.
    if (elementCaches_.isEmpty()) return true;
    if (index < 0 || index >= elementCaches_.count()) return false;
    return elementCaches_[index]->pathPoints().count() > 0;
}
