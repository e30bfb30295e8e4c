// World boxes of a scene's objects, kept across picks.
#include "scene/ScenePickBounds.h"

#include "foundation/Matrix4.h"
#include "foundation/NameTable.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/OutputPort.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kClusterClass = 3;
// Past this product of the largest entries of a placement and of its inverse, turning a segment into the
// object's space may lose more than the allowances below cover: such objects keep the exact test alone.
constexpr double kWorstConditioning = 1e6;
// Boxes of this size or more (the empty box's extents among them) are not worth a box test.
constexpr double kHugeExtent = 1e15;
constexpr double kBoxAllowance = 1e-6;
constexpr double kSegmentAllowance = 1e-9;

double largestEntry(const Matrix4& m) {
    double largest = 0.0;
    for (const auto& row : m.m)
        for (double value : row) largest = std::max(largest, std::fabs(value));
    return largest;
}

bool isAffine(const Matrix4& m) {
    return m.m[0][3] == 0.0 && m.m[1][3] == 0.0 && m.m[2][3] == 0.0 && m.m[3][3] == 1.0;
}

bool isSoundBox(const Bounds3& box) {
    const double lo[3] = {box.xmin, box.ymin, box.zmin}, hi[3] = {box.xmax, box.ymax, box.zmax};
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(lo[axis]) || !std::isfinite(hi[axis]) || lo[axis] > hi[axis]) return false;
        if (std::fabs(lo[axis]) >= kHugeExtent || std::fabs(hi[axis]) >= kHugeExtent) return false;
    }
    return true;
}

ScenePickBounds::Entry entryFor(Object* object) {
    ScenePickBounds::Entry entry;
    entry.object = object;
    if (object == nullptr || object->classCode() == kClusterClass) return entry;
    const Matrix4 world = object->worldMatrix();
    Matrix4 inverse;
    if (!isAffine(world) || Matrix4::inverse(inverse, world) != 0) return entry;
    const double conditioning = largestEntry(world) * largestEntry(inverse);
    if (!std::isfinite(conditioning) || conditioning > kWorstConditioning) return entry;
    const Bounds3 local = object->localBounds(0);
    if (!isSoundBox(local)) return entry;
    Vector3 corners[8];
    local.corners(corners);
    Bounds3 box;
    for (const Vector3& corner : corners) box.extendByPoint(world.transformPoint(corner));
    if (!isSoundBox(box)) return entry;
    const double reach = std::max({std::fabs(box.xmin), std::fabs(box.xmax), std::fabs(box.ymin), std::fabs(box.ymax),
                                   std::fabs(box.zmin), std::fabs(box.zmax)});
    const double widen = kBoxAllowance * (1.0 + reach);
    entry.box = Bounds3{box.xmin - widen, box.xmax + widen, box.ymin - widen,
                        box.ymax + widen, box.zmin - widen, box.zmax + widen};
    entry.alwaysTest = false;
    return entry;
}

} // namespace

ScenePickBounds::Stamp ScenePickBounds::now() {
    return Stamp{Transform::placementEpoch(), OutputPort::graphEpoch(), NameTable::bindingGeneration()};
}

bool ScenePickBounds::standsFor(SceneX& scene) const {
    if (!built_ || !(stamp_ == now())) return false;
    const DynArray<SceneMember*>& objects = scene.objectList();
    return std::equal(listed_.begin(), listed_.end(), objects.begin(), objects.end());
}

void ScenePickBounds::rebuild(SceneX& scene) {
    // Taken before the boxes: whatever bringing them up to date moves makes the next pick build them again.
    stamp_ = now();
    entries_.setCount(0);
    for (int i = 0; i < scene.objectCount(); ++i) entries_.append(entryFor(scene.objectAt(i)));
    const DynArray<SceneMember*>& objects = scene.objectList();
    listed_.assign(objects.begin(), objects.end());
    std::vector<PickBoxTree::Item> boxed;
    alwaysTested_.clear();
    for (int i = 0; i < entries_.count(); ++i) {
        if (entries_[i].alwaysTest)
            alwaysTested_.push_back(i);
        else
            boxed.push_back(PickBoxTree::Item{entries_[i].box, i});
    }
    tree_.build(std::move(boxed));
    built_ = true;
}

const DynArray<ScenePickBounds::Entry>& ScenePickBounds::entries(SceneX& scene) {
    if (!standsFor(scene)) rebuild(scene);
    return entries_;
}

const DynArray<ScenePickBounds::Entry>& ScenePickBounds::entriesMet(SceneX& scene, const Vector3& a, const Vector3& b,
                                                                    std::vector<int>& out) {
    out.clear();
    if (!standsFor(scene)) rebuild(scene);
    const double widen = segmentAllowance(a, b);
    out = alwaysTested_;
    tree_.visitNear(a, b, widen, [&](int index) {
        if (mayMeet(entries_[index], a, b, widen)) out.push_back(index);
    });
    // The picks keep the first of equally near hits in the object list, as a walk of the whole list would.
    std::sort(out.begin(), out.end());
    return entries_;
}

double ScenePickBounds::segmentAllowance(const Vector3& a, const Vector3& b) {
    const double reach =
        std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)});
    return kSegmentAllowance * reach;
}

bool ScenePickBounds::mayMeet(const Entry& entry, const Vector3& a, const Vector3& b, double widen) {
    if (entry.alwaysTest) return true;
    const Bounds3& box = entry.box;
    const Bounds3 wide{box.xmin - widen, box.xmax + widen, box.ymin - widen,
                       box.ymax + widen, box.zmin - widen, box.zmax + widen};
    return DAGNode::segmentMeetsBox(a, b, wide);
}
