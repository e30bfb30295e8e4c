// Placements the track manager and the animation panels store into a pose's element caches: a moved element, the
// identity reset, glyph starts moved into tweaks, and the starts captured from the scene.
#include "animation/AnimPose.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "shading/Camera.h"

namespace {

// Checks the member's kind tag before the static cast, so a null member or one of another kind
// gives null and callers need only test the result.
Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// The dynamic cast gives null for a null member as well as for one that is not a camera.
Camera* asCamera(SceneMember* member) {
    return dynamic_cast<Camera*>(member);
}

// In this code it is handed only results of asObject, so elements that are not objects, cameras
// among them, do not reach the node list.
DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

} // namespace

void AnimPose::storeElementPlacement(SceneMember* object, const Transform& transform, bool asStart, bool recentreGroup,
                                     bool asTweak, bool clearTweak) {
    // Runs before the lookup, so it takes place even when no cache matches the object.
    reparentElementNodes(elementCaches());
    AnimElementCache* cache = findCacheByObject(elementCaches(), object, nullptr);
    if (!cache) return;
    if (cache->camera()) cache->setTweakCameraCacheUsed(false);
    if (asTweak) {
        // A tweak wins over a start: with asTweak set, asStart and clearTweak have no effect. With
        // neither flag set no transform is stored, though the group may still be recentred.
        cache->setTweak(transform);
    } else if (asStart) {
        cache->setStartTransform(transform);
        if (clearTweak) cache->setTweak(Transform("trs", "xyz"));
    }
    // Recentring comes after the store, so the cache already holds the new placement when the
    // group is centred.
    if (!recentreGroup) return;
    if (AnimGroup* group = findGroupContaining(groups(), object, nullptr)) group->centreOnMembers(true);
}

// Each object cache gets a start of its own: a cache without an object keeps the identity rather than the pivot
// of the object before it.
void AnimPose::resetElementsToIdentity() {
    // A pass of its own: every cache's node transform is the identity before the loop below
    // measures the first object's bounds.
    for (AnimElementCache* cache : elementCaches()) cache->nodeTransform() = Transform("trs", "xyz");
    for (AnimElementCache* cache : elementCaches()) {
        if (cache->camera()) {
            cache->setTweakCameraCacheUsed(false);
            continue;
        }
        Object* object = asObject(cache->object());
        if (!object) continue;
        Transform start("trs", "xyz");
        // Only the pivot is set. Bounds centred at (2, 0, 0) give a start with its pivot there and
        // no translation, rotation or scaling.
        start.setPivot(object->hierarchyBounds(0, false, nullptr).center());
        cache->setStartTransform(start);
    }
}

void AnimPose::moveGlyphStartsToTweaks() {
    for (AnimElementCache* cache : elementCaches()) {
        Object* object = asObject(cache->object());
        SceneTextBlock* block = nullptr;
        if (!object || !object->getGlyphTextBlock(&block)) continue;
        // The tweak must take the start before the next line clears it; swapped, the glyph
        // placement would be lost. Whatever tweak the cache held is overwritten.
        cache->setTweak(cache->startTransform());
        cache->setStartTransform(Transform("trs", "xyz"));
    }
}

void AnimPose::captureStartsFromNodes(bool asSamples) {
    reparentElementNodes(elementCaches());
    DynArray<DAGNode*> nodes;
    for (AnimElementCache* cache : elementCaches()) {
        cache->setStartTransform(cache->nodeTransform());
        if (asSamples) {
            // Clearing before appending leaves the captured start as the cache's single sample.
            cache->clearSamples();
            cache->appendSample(cache->startTransform());
        } else if (Camera* camera = asCamera(cache->camera())) {
            // Camera state is saved only for plain starts; a capture as samples leaves the camera
            // cache alone.
            camera->saveState(cache->cameraCache(), false);
        }
        if (DAGNode* node = asNode(asObject(cache->object()))) nodes.append(node);
    }
    // Needs the finished loop, because the centre is taken over all the object nodes gathered
    // there.
    startCenter_ = centreOfElements(nodes, nullptr, nullptr);
    vis_.resetToDefaults();
    settings_.resetToDefaults();
    if (warp_) warp_->reset();
}

void AnimPose::captureStarts() {
    captureStartsFromNodes(false);
}

void AnimPose::captureStartsAsSamples() {
    captureStartsFromNodes(true);
}
