// Which objects an OpenGL view draws and in what order.
#include "render/gl/ObjectDrawOrder.h"

#include <algorithm>

#include "foundation/Bounds3.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/ObjectC.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/MaterialX.h"

namespace {

// Turns scene members into index lists for drawing. collectDrawableObjects flattens flag clusters
// into one list of objects, and sortObjectsForDrawing files that list's indices by what the
// material stacks need and orders them by distance from the camera. isOutsideView is a separate
// test against the frustum. The material tests share anyStack, so one matching stack is enough and
// an object without stacks matches none.
constexpr int kClusterClass = 3;

template <typename Test>
bool anyStack(Object& object, Test test) {
    DynArray<MaterialStack>& stacks = object.materialStacks(true);
    for (int i = 0; i < stacks.count(); ++i)
        if (test(stacks[i])) return true;
    return false;
}

bool holdsStyle(const MaterialStack& stack, int style) {
    return stack.usesMaterialStyle(style);
}

int drawVariant(const ViewDisplayState& state) {
    return state.editor2DMode ? 2 : (state.finalOutput ? 1 : 0);
}

// Nearest first; a stable sort, so equal distances keep collection order (a scene of tens of thousands of
// objects must not pay for an insertion per object).
void sortByDistance(std::vector<int>& list, const std::vector<double>& distance) {
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return distance[a] < distance[b]; });
}

} // namespace

bool objectNeedsHiddenLinePass(Object& object, const ViewDisplayState& state) {
    return anyStack(object, [&](const MaterialStack& s) {
        return holdsStyle(s, MaterialX::kHiddenLine) || (state.finalOutput && holdsStyle(s, MaterialX::kMatte));
    });
}

bool objectNeedsBlending(Object& object, const ViewDisplayState&) {
    return anyStack(object, [&](const MaterialStack& s) {
        // Both halves are asked of the same stack: a see-through stack beside a matte one still
        // makes the object blend, while an object at opacity 0.5 whose stacks are all matte does
        // not.
        return (object.opacity() < 1.0 || s.mayBeTransparent(false)) && !holdsStyle(s, MaterialX::kMatte) &&
               !holdsStyle(s, MaterialX::kShadowCatcher);
    });
}

bool objectIsTransparent(Object& object, const ViewDisplayState&) {
    return anyStack(object,
                    [&](const MaterialStack& s) { return object.opacity() < 1.0 || s.mayBeTransparent(false); });
}

bool objectHasWireMaterial(Object& object, const ViewDisplayState&) {
    return anyStack(object, [](const MaterialStack& s) {
        return holdsStyle(s, MaterialX::kWireframe) || holdsStyle(s, MaterialX::kHiddenLine);
    });
}

bool isOutsideView(Camera& camera, Object& object, const ViewDisplayState& state, int, int boundsVariant) {
    Bounds3 box = state.flatLayout ? object.parentBounds(boundsVariant) : object.worldBounds();
    // The pivot widens the box, so an object whose geometry is out of view is kept when its pivot
    // brings the box into the frustum.
    box.extendByPoint(object.worldMatrix().transformPoint(object.transform().pivot()));
    if (camera.boxInFrustum(box)) return false;
    const bool solid = box.xmax > box.xmin && box.ymax > box.ymin && box.zmax > box.zmin;
    if (solid) return true;
    // Reached by boxes with no thickness on some axis, such as a plane with zmin equal to zmax.
    return !(state.flatLayout && state.editor2DMode);
}

void collectDrawableObjects(Object* member, std::vector<Object*>& all, std::vector<Object*>* a,
                            std::vector<Object*>* b) {
    if (!member) return;
    auto add = [&](Object* object) {
        all.push_back(object);
        if (a) a->push_back(object);
        if (b) b->push_back(object);
    };
    auto* cluster = dynamic_cast<ObjectC*>(member);
    // The class code and the cast must agree; otherwise the member is added as a single object.
    if (member->classCode() != kClusterClass || !cluster) {
        add(member);
        return;
    }
    DynArray<NameRef>& members = cluster->clusterLink();
    SceneX* scene = cluster->scene();
    // Names that find no object are skipped. A member that is itself a cluster is added as it
    // stands, without its own members.
    for (int i = 0; i < members.count(); ++i)
        if (Object* object = scene ? scene->findObject(members[i].name()) : nullptr) add(object);
    add(cluster);
}

void sortObjectsForDrawing(const std::vector<Object*>& all, std::vector<int>& hiddenLine, std::vector<int>& opaque,
                           std::vector<int>& transparent, SceneX& scene, const ViewDisplayState& state) {
    hiddenLine.clear();
    opaque.clear();
    transparent.clear();
    std::vector<double> distance(all.size(), 0.0);
    if (!state.editor2DMode) {
        Vector3 eye;
        if (DAGNode* camera = scene.findCamera(state.camera.name.cString())) {
            const Matrix4& m = camera->worldMatrix();
            eye = Vector3(m.m[3][0], m.m[3][1], m.m[3][2]);
        }
        const int variant = drawVariant(state);
        for (size_t i = 0; i < all.size(); ++i) {
            const Bounds3 box = state.flatLayout ? all[i]->parentBounds(variant) : all[i]->worldBounds();
            // Measured to the centre of the box: an eye at z 20 straight in front of a box from z
            // 0 to 10 is 15 away, not 10.
            distance[i] =
                (eye - Vector3((box.xmin + box.xmax) * 0.5, (box.ymin + box.ymax) * 0.5, (box.zmin + box.zmax) * 0.5))
                    .length();
        }
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const int index = static_cast<int>(i);
        if (objectNeedsHiddenLinePass(*all[i], state)) hiddenLine.push_back(index);
        // The opaque list takes every object, also those filed in the other lists, so one index
        // can stand in all three.
        opaque.push_back(index);
        if (objectNeedsBlending(*all[i], state)) transparent.push_back(index);
    }
    // The 2D editor draws in collection order.
    if (state.editor2DMode) return;
    sortByDistance(hiddenLine, distance);
    sortByDistance(opaque, distance);
    sortByDistance(transparent, distance);
    // Indices 0, 1, 2 at distances 5, 2, 5 sort to 1, 0, 2 and come out as 2, 0, 1, so equal
    // distances end in reverse collection order.
    std::reverse(transparent.begin(), transparent.end());
}
