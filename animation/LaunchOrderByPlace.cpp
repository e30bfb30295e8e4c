// The directional launch orders: the elements sorted by where their boxes lie, top to bottom, bottom to top, left
// to right or right to left, ties within 0.01 broken by the other axis.
#include <cmath>

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTransition.h"
#include "foundation/Bounds3.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"

namespace {

constexpr double kTie = 0.01;

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// An object element's box in its parent's frame; a group element's the union of its children's.
Bounds3 boxOf(const AnimElementCache& cache) {
    Bounds3 box;
    if (Object* object = asObject(cache.object())) return object->boundsInParent(0);
    DAGNode* group = cache.group() && cache.group()->isTransformable() ? static_cast<DAGNode*>(cache.group()) : nullptr;
    if (group == nullptr) return box;
    const int children = group->childCount(false);
    for (int i = 0; i < children; ++i)
        if (Object* child = asObject(group->childAt(i))) box.extendByBounds(child->boundsInParent(0));
    return box;
}

bool precedes(int type, const Bounds3& j, const Bounds3& i) {
    switch (type) {
    case AnimSequenceParams::TopBottom:
        return j.ymax - i.ymax >= kTie || (std::fabs(j.ymax - i.ymax) < kTie && j.xmin < i.xmin);
    case AnimSequenceParams::BottomTop:
        return j.ymin - i.ymin <= -kTie || (std::fabs(j.ymin - i.ymin) < kTie && j.xmax > i.xmax);
    case AnimSequenceParams::LeftRight:
        return j.xmin - i.xmin <= -kTie || (std::fabs(j.xmin - i.xmin) < kTie && j.ymax > i.ymax);
    default: return j.xmax - i.xmax >= kTie || (std::fabs(j.xmax - i.xmax) < kTie && j.ymin < i.ymin);
    }
}

} // namespace

// A selection sort whose swaps take effect at once: the comparison goes on against the entry just swapped in,
// which decides how ties that are not transitive come out.
void AnimTransition::sortLaunchOrderByBoxes() {
    const int n = launchOrder_.count();
    if (n < 2) return;
    DynArray<Bounds3> boxes;
    boxes.setCount(n);
    for (int k = 0; k < n; ++k) boxes[k] = boxOf(*elementCaches()[launchOrder_[k]]);
    const int type = sequence.launchType;
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (precedes(type, boxes[j], boxes[i])) {
                std::swap(launchOrder_[i], launchOrder_[j]);
                std::swap(boxes[i], boxes[j]);
            }
}
