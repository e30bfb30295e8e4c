// The bounding-volume hierarchy a scene's pick boxes are searched with.
#include "scene/PickBoxTree.h"

#include "scene/DAGNode.h"

#include <algorithm>

namespace {

constexpr int kItemsPerLeaf = 4;

// Twice the middle of the box on the axis: only the order of the middles counts.
double centreOn(const Bounds3& box, int axis) {
    return axis == 0 ? box.xmin + box.xmax : axis == 1 ? box.ymin + box.ymax : box.zmin + box.zmax;
}

} // namespace

void PickBoxTree::build(std::vector<Item> items) {
    items_ = std::move(items);
    nodes_.clear();
    if (items_.empty()) return;
    nodes_.reserve(2 * items_.size() / kItemsPerLeaf + 2);
    nodes_.emplace_back();
    buildNode(0, 0, static_cast<int>(items_.size()));
}

// Fills node `self` for items_[begin, end) and the nodes below it, splitting at the median of the boxes' middles
// along the axis where the middles spread most.
void PickBoxTree::buildNode(int self, int begin, int end) {
    Bounds3 box, middles;
    for (int i = begin; i < end; ++i) {
        const Bounds3& item = items_[static_cast<size_t>(i)].box;
        box.extendByBounds(item);
        middles.extendByPoint(Vector3(centreOn(item, 0), centreOn(item, 1), centreOn(item, 2)));
    }
    nodes_[static_cast<size_t>(self)].box = box;
    if (end - begin <= kItemsPerLeaf) {
        nodes_[static_cast<size_t>(self)].first = begin;
        nodes_[static_cast<size_t>(self)].count = end - begin;
        return;
    }
    const double spans[3] = {middles.xmax - middles.xmin, middles.ymax - middles.ymin, middles.zmax - middles.zmin};
    const int axis = static_cast<int>(std::max_element(spans, spans + 3) - spans);
    const int middle = begin + (end - begin) / 2;
    std::nth_element(items_.begin() + begin, items_.begin() + middle, items_.begin() + end,
                     [axis](const Item& p, const Item& q) { return centreOn(p.box, axis) < centreOn(q.box, axis); });
    // Both children's slots are taken first, side by side, so that the node names them with one number.
    const int children = static_cast<int>(nodes_.size());
    nodes_[static_cast<size_t>(self)].first = children;
    nodes_[static_cast<size_t>(self)].count = 0;
    nodes_.emplace_back();
    nodes_.emplace_back();
    buildNode(children, begin, middle);
    buildNode(children + 1, middle, end);
}

bool PickBoxTree::segmentMeetsWidened(const Vector3& a, const Vector3& b, const Bounds3& box, double widen) {
    const Bounds3 wide{box.xmin - widen, box.xmax + widen, box.ymin - widen,
                       box.ymax + widen, box.zmin - widen, box.zmax + widen};
    return DAGNode::segmentMeetsBox(a, b, wide);
}
