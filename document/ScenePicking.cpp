// Picking the object and element under a point of a scene view.
#include "document/ScenePicking.h"

#include "animation/VellTrackManager.h"
#include "render/VellSceneRenderer.h"
#include "scene/ObjectC.h"
#include "scene/ScenePickBounds.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A view one pixel wide has no span to divide: its one column (or row) looks through the middle.
double normalisedCoordinate(int position, int size) {
    return size > 1 ? static_cast<double>(position) / (size - 1) : 0.5;
}

// What the views draw is what can be picked: the tracks of the object's scene, when it has them, leave out what
// their visibility and solo switches hide.
bool countsAsCandidate(Object* object) {
    // Shown, not hidden by the animation, and every ancestor shown: one walk up the parents for each object.
    if (!object->isActiveAndVisible() || !object->isAnimationUnit()) return false;
    const VellTrackManager* tracks = VellTrackManager::ofScene(object->scene());
    return tracks == nullptr || tracks->isObjectShownInView(object);
}

void addCandidate(Object* object, DynArray<Object*>& out, int depth) {
    if (object == nullptr || !countsAsCandidate(object)) return;
    auto* cluster = object->classCode() == 3 ? dynamic_cast<ObjectC*>(object) : nullptr;
    if (cluster == nullptr) {
        out.append(object);
        return;
    }
    // Clusters hold no mesh of their own; a cluster listed among its own members is not followed again.
    if (depth > 8) return;
    SceneX* scene = cluster->scene();
    DynArray<NameRef>& members = cluster->clusterLink();
    for (int i = 0; i < members.count(); ++i)
        addCandidate(scene != nullptr ? scene->findObject(members[i].name()) : nullptr, out, depth + 1);
}

bool isFinitePoint(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The candidates in the order of the scene's object list, leaving out the objects whose kept world box the
// segment misses: their exact test could not hit either, so the pick comes out the same.
void collectSceneCandidates(SceneX& scene, const Vector3& nearPoint, const Vector3& farPoint, bool boxed,
                            DynArray<Object*>& out) {
    if (!boxed) {
        for (int i = 0; i < scene.objectCount(); ++i) addCandidate(scene.objectAt(i), out, 0);
        return;
    }
    std::vector<int> met;
    const DynArray<ScenePickBounds::Entry>& entries = scene.pickBounds().entriesMet(scene, nearPoint, farPoint, met);
    for (int index : met) addCandidate(entries[index].object, out, 0);
}

void collectCandidates(const ViewDisplayState& view, Camera* camera, const PickOptions& options,
                       const Vector3& nearPoint, const Vector3& farPoint, DynArray<Object*>& out) {
    if (options.objects != nullptr) {
        for (Object* object : *options.objects) addCandidate(object, out, 0);
        return;
    }
    SceneX* scene = camera->scene();
    if (scene == nullptr) return;
    if (view.useMemberLists && view.drawMembers.count() > 0) {
        for (int i = 0; i < view.drawMembers.count(); ++i)
            addCandidate(scene->findObject(view.drawMembers[i].name()), out, 0);
        return;
    }
    // Boxes are kept in world space; a view that draws objects in their own frame tests them there.
    const bool boxed = !options.localDisplay && isFinitePoint(nearPoint) && isFinitePoint(farPoint);
    collectSceneCandidates(*scene, nearPoint, farPoint, boxed, out);
}

} // namespace

bool pickAtViewPoint(const ViewDisplayState& view, Camera* camera, int width, int height, int x, int y,
                     Object** outObject, int* outElement, const PickOptions& options) {
    if (outObject != nullptr) *outObject = nullptr;
    if (outElement != nullptr) *outElement = -1;
    if (camera == nullptr) return false;
    double u = normalisedCoordinate(x, width), v = normalisedCoordinate(y, height);
    const double savedAspect = camera->aspect();
    double pixelAspect = view.pixelAspect;
    if (options.keepAspect) {
        const int viewWidth = static_cast<int>(view.viewWidth), viewHeight = static_cast<int>(view.viewHeight);
        if (viewHeight > 0) camera->setAspect(static_cast<double>(viewWidth) / viewHeight);
        pixelAspect = 1.0;
    }
    if (!options.localDisplay && view.viewHeight > 0.0) {
        const double viewAspect = view.viewWidth * pixelAspect / view.viewHeight;
        if (viewAspect > 0.0 && camera->aspect() > viewAspect) {
            const double k = camera->aspect() / viewAspect;
            u = 0.5 - k * (0.5 - u);
            v = 0.5 - k * (0.5 - v);
        }
    }
    Vector3 nearPoint, farPoint;
    camera->worldPointRay(u, v, nearPoint, farPoint);
    camera->setAspect(savedAspect);

    DynArray<Object*> candidates;
    collectCandidates(view, camera, options, nearPoint, farPoint, candidates);
    Object* best = nullptr;
    int bestElement = -1;
    double bestDistance = 1.0;
    for (Object* object : candidates) {
        int element = -1;
        double t = std::numeric_limits<double>::max();
        if (!object->pickSegment(nearPoint, farPoint, &element, &t, options.localDisplay, false)) continue;
        if (t < bestDistance) {
            bestDistance = t;
            best = object;
            bestElement = element;
        }
    }
    if (outObject != nullptr) *outObject = best;
    if (outElement != nullptr) *outElement = best != nullptr ? bestElement : -1;
    return best != nullptr;
}

Object* pickObjectAt(const ViewDisplayState& view, Camera* camera, int width, int height, int x, int y,
                     const PickOptions& options) {
    Object* object = nullptr;
    pickAtViewPoint(view, camera, width, height, x, y, &object, nullptr, options);
    return object;
}

int pickMaterialPartAt(const ViewDisplayState& view, Camera* camera, int width, int height, int x, int y,
                       const PickOptions& options, Object** outObject) {
    Object* object = nullptr;
    int element = -1;
    const bool hit = pickAtViewPoint(view, camera, width, height, x, y, &object, &element, options);
    if (outObject != nullptr) *outObject = object;
    if (!hit || object == nullptr) return -1;
    return object->elementMaterialIndex(element, true, 0);
}
