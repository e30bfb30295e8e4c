// What an element cache does with its element in the scene: the node it moves, the states it pushes onto the
// object, its placement as a list of points, its animated state along the track, and its references taken over
// to another track's elements.
#include "animation/AnimElementCache.h"

#include <cmath>
#include <cstring>

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/ElementRemap.h"
#include "animation/ValueReads.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

namespace {

// Null, and any member that is not transformable, give null, so a caller can try one reference
// after another without testing it first.
DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

// The static_cast is unchecked, so the kind test has to come before it; a member of another kind
// counts as no object.
Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// The placement of a cache without a node: one per thread, so that no reader sees another's writes.
Transform& detachedTransform() {
    // Built on the thread's first call and kept until the thread ends, so what one cache without a
    // node writes here is what the next one on that thread reads.
    thread_local Transform shared("trs", "xyz");
    return shared;
}

// The cache of the same element in another segment: by group, else camera, else object; null when the cache
// names none of them.
const AnimElementCache* counterpartIn(const AnimTrackSegment* segment, const AnimElementCache& cache) {
    const DynArray<AnimElementCache*>& caches = segment->elementCaches();
    // The first reference that is set is the only one tried: a cache whose group is missing from
    // the segment answers null and does not go on to its camera or object.
    if (SceneMember* group = cache.group()) return AnimTrackSegment::findCacheByGroup(caches, group, nullptr);
    if (SceneMember* camera = cache.camera()) return AnimTrackSegment::findCacheByCamera(caches, camera, nullptr);
    if (SceneMember* object = cache.object()) return AnimTrackSegment::findCacheByObject(caches, object, nullptr);
    return nullptr;
}

} // namespace

// The object's node wins over the camera's, and the camera's over the group's. The method is
// const, yet the reference is to the node's live transform, so writing through it moves the
// element in the scene.
Transform& AnimElementCache::nodeTransform() const {
    DAGNode* node = asNode(object());
    if (!node) node = asNode(camera());
    if (!node) node = asNode(group());
    return node ? node->transform() : detachedTransform();
}

bool AnimElementCache::isTopLevelElement() const {
    Object* element = asObject(object());
    return element && element->isTopAnimationUnit();
}

void AnimElementCache::setNodePivotFromStart(const AnimElementCache& other) {
    nodeTransform().setPivot(other.startTransform().pivot());
}

// In versions up to 3, an object with an extrusion depth has its start shifted by half the whole
// depth. A depth of 5.7 truncates to 5, so half is 2.5: a translate z of 10 becomes 7.5 and an
// origin z of 0 gives a pivot z of 2.5. The two shifts cancel in the sum of translate and pivot.
// Other elements only take the origin as pivot.
void AnimElementCache::setStartOriginFromFile(const Vector3& origin) {
    // A copy: the changes reach the cache only through setStartTransform at the end.
    Transform start = startTransform();
    double depth = 0.0;
    int whole = 0;
    Object* element = asObject(object());
    if (versionMajor() <= 3 && element && element->extrusionStyleDepth(&depth) && truncateToInt(depth, &whole)) {
        const double half = whole * 0.5;
        Transform& own = element->transform();
        own.setPivot(Vector3());
        own.setTranslate(Vector3());
        const Vector3 translate = start.translate();
        start.setTranslate(Vector3(translate.x, translate.y, translate.z - half));
        start.setPivot(Vector3(origin.x, origin.y, origin.z + half));
    } else {
        start.setPivot(origin);
    }
    setStartTransform(start);
}

// Walks back from the given segment, held to the last one, while the counterparts inherit. If
// segments 5 and 4 inherit and 3 does not, segment 3 decides for 5. A segment without a
// counterpart ends the walk with true, and so does a cache that names no element.
bool AnimElementCache::isAnimatedAt(const DynArray<AnimTrackSegment*>& segments, int index) const {
    const AnimElementCache* last = nullptr;
    const bool named = object() || group() || camera();
    for (int i = std::min(index, segments.count() - 1); i >= 0; --i) {
        const AnimElementCache* counterpart = named ? counterpartIn(segments[i], *this) : last;
        if (!named && !counterpart) continue;
        if (!counterpart) return true;
        last = counterpart;
        // The first segment that does not inherit decides; the segments after it take its state.
        if (!counterpart->isInherited()) return counterpart->isAnimated();
    }
    // Reached with a counterpart when each one down to segment 0 inherits; the earliest then gives
    // the state.
    return last ? last->isAnimated() : true;
}

// The states are pushed onto the object before the index is looked at, so a negative index still
// updates the scene and only then gives the start placement.
const Transform& AnimElementCache::applyAndSample(int index) {
    if (Object* element = asObject(object())) {
        // An object that stands for a text block passes the animate-by mode to the block; the
        // group type goes only to other objects.
        if (SceneTextBlock* block = scene()->findTextBlockByOfficialName(element->name()))
            block->setAnimateByMode(animateBy());
        else
            element->setGroupType(groupType());
        element->setObjectFlag(kObjectTrackSwitch, isAnimated());
    }
    if (index < 0 || sampleCount() == 0) return startTransform();
    // An index past the end holds the last sample: 12 with 10 samples gives sample 9.
    return *sampleAt(std::min(index, sampleCount() - 1));
}

void AnimElementCache::remapFrom(const ElementRemap& remap) {
    if (SceneMember* element = object()) {
        const int i = remap.sourceObjectIndex(element);
        if (SceneMember* target = remap.targetObjectAt(i)) setObject(target);
    } else if (SceneMember* node = group()) {
        const int i = remap.sourceGroupIndex(node);
        if (i >= 0) {
            // The target group is set by name alone, with no member handed over.
            group_ = NameRef(&scene()->nameTable(), remap.targetGroupNames[static_cast<size_t>(i)].c_str());
        }
    }
    SceneMember* current = parent();
    if (!current) return;
    SceneMember* sourceNode = remap.sourceTrack ? remap.sourceTrack->trackNodeMember() : nullptr;
    // The source track's own node is no element of the remap's lists, so it is matched first and
    // swapped for the target track's node, or for no parent when there is no target track.
    if (current == sourceNode) {
        setParent(remap.targetTrack ? remap.targetTrack->trackNodeMember() : nullptr);
        return;
    }
    if (SceneMember* target = remap.targetObjectAt(remap.sourceObjectIndex(current))) setParent(target);
}

// The order is a contract with applyPlacement: six entries for a camera, the last four holding one
// number in x, and four for a node.
void AnimElementCache::collectPlacement(DynArray<Vector3>& out) const {
    if (auto* view = dynamic_cast<Camera*>(camera())) {
        out.append(view->eye());
        out.append(view->target());
        for (double value : {view->distance(), view->tumbleLeftRight(), view->tumbleUpDown(), view->roll()})
            out.append(Vector3(value, 0.0, 0.0));
        return;
    }
    const Transform& placement = nodeTransform();
    out.append(placement.pivot());
    out.append(placement.translate());
    out.append(placement.rotate());
    out.append(placement.scale());
}

void AnimElementCache::applyPlacement(const DynArray<Vector3>& list) {
    if (auto* view = dynamic_cast<Camera*>(camera())) {
        if (list.count() < 6) return;
        view->setEye(list[0]);
        view->setTarget(list[1]);
        view->setDistance(list[2].x);
        view->setTumbleLeftRight(list[3].x);
        view->setTumbleUpDown(list[4].x);
        view->setRoll(list[5].x);
        return;
    }
    // Requiring the object's own node means nodeTransform below picks that node, never the group's
    // or the thread's detached placement.
    if (camera() || list.count() < 4 || !asNode(object())) return;
    Transform& placement = nodeTransform();
    placement.setPivot(list[0]);
    placement.setTranslate(list[1]);
    placement.setRotate(list[2]);
    placement.setScale(list[3]);
}
