// NearestInTriangleTree: the tree the convex decomposition asks for the nearest triangle at every step of its walk.
#include "geometry/NearestInTriangleTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

void NearestInTriangleTree::build(const DynArray<Point2D>& points, const DynArray<int32_t>& ranks) {
    nodes_.clear();
    leafPoints_.clear();
    order_.resize(points.count());
    for (int32_t i = 0; i < points.count(); ++i) order_[i] = i;
    if (points.count() == 0) return;
    nodes_.reserve(4 * (points.count() / kLeafSize + 1));
    nodes_.push_back(Node{0, 0, 0, 0, 0, points.count(), -1, 0});
    // Nodes are split in creation order, so a node's children always come after it and a plain loop builds
    // the whole tree without recursion.
    for (size_t n = 0; n < nodes_.size(); ++n) {
        Node node = nodes_[n];
        node.minX = node.minY = 1e300;
        node.maxX = node.maxY = -1e300;
        node.minRank = INT32_MAX;
        for (int32_t i = node.begin; i < node.end; ++i) {
            const Point2D& p = points[order_[i]];
            node.minX = std::min(node.minX, p.x);
            node.maxX = std::max(node.maxX, p.x);
            node.minY = std::min(node.minY, p.y);
            node.maxY = std::max(node.maxY, p.y);
            node.minRank = std::min(node.minRank, ranks[order_[i]]);
        }
        if (node.end - node.begin > kLeafSize) {
            const bool alongX = node.maxX - node.minX >= node.maxY - node.minY;
            const int32_t middle = node.begin + (node.end - node.begin) / 2;
            std::nth_element(order_.begin() + node.begin, order_.begin() + middle, order_.begin() + node.end,
                             [&points, alongX](int32_t a, int32_t b) {
                                 const Point2D &p = points[a], &q = points[b];
                                 return alongX ? (p.x != q.x ? p.x < q.x : a < b) : (p.y != q.y ? p.y < q.y : a < b);
                             });
            node.left = int32_t(nodes_.size());
            nodes_.push_back(Node{0, 0, 0, 0, node.begin, middle, -1, 0});
            nodes_.push_back(Node{0, 0, 0, 0, middle, node.end, -1, 0});
        }
        nodes_[n] = node;
    }
    leafPoints_.resize(points.count());
    double largest = 0.0;
    bool finite = true;
    for (int32_t i = 0; i < points.count(); ++i) {
        const int32_t k = order_[i];
        const Point2D& p = points[k];
        leafPoints_[i] = LeafPoint{p, k, ranks[k]};
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
    }
    largestCoordinate_ = finite ? largest : std::numeric_limits<double>::infinity();
}

inline double NearestInTriangleTree::lowerBound(const Node& node, const Line2D& line) const {
    // The distance is evaluated in floating point as nx * x + ny * y + c, which never decreases as x moves
    // the way nx points (and y the way ny points): the corner chosen so gives a bound that no point of the
    // box undercuts, even after rounding.
    const Point2D corner(line.normal.x >= 0.0 ? node.minX : node.maxX, line.normal.y >= 0.0 ? node.minY : node.maxY);
    return line.signedDistance(corner);
}

namespace {
// Whether the corner lies outside the side by a clear margin, one that covers the rounding of the cross product.
inline bool cornerOutside(const NearestInTriangleTree::Side& side, const Point2D& c) {
    const double cross = side.direction.cross(c - side.from);
    if (!(cross < 0.0 && cross * cross > 4.0 * side.limit)) return false;
    const double scale = std::abs(side.direction.x) * (std::abs(c.x - side.from.x) + 1.0) +
                         std::abs(side.direction.y) * (std::abs(c.y - side.from.y) + 1.0);
    return -cross > 1e-12 * scale;
}
} // namespace

inline bool NearestInTriangleTree::outsideASide(const Node& node, const Side (&sides)[3]) const {
    // A box lies outside a side when all four corners do: the cross product is linear in the point, so no
    // point of the box comes nearer than the nearest corner. The corner farthest left of the side is the one
    // that keeps most boxes in, so it is tried first.
    for (const Side& side : sides) {
        const double leftX = side.direction.y >= 0.0 ? node.minX : node.maxX;
        const double rightX = side.direction.y >= 0.0 ? node.maxX : node.minX;
        const double leftY = side.direction.x >= 0.0 ? node.maxY : node.minY;
        const double rightY = side.direction.x >= 0.0 ? node.minY : node.maxY;
        if (cornerOutside(side, {leftX, leftY}) && cornerOutside(side, {rightX, leftY}) &&
            cornerOutside(side, {leftX, rightY}) && cornerOutside(side, {rightX, rightY}))
            return true;
    }
    return false;
}

inline bool NearestInTriangleTree::walkLeaf(const Node& node, const Side (&sides)[3], double minX, double maxX,
                                            double minY, double maxY, const Line2D& line, CandidateTest isCandidate,
                                            const void* context, Winner* winner, int64_t* visited) const {
    for (int32_t i = node.begin; i < node.end; ++i) {
        const LeafPoint& point = leafPoints_[i];
        ++*visited;
        const Point2D& c = point.at;
        if ((c.x < minX) | (c.x > maxX) | (c.y < minY) | (c.y > maxY)) continue;
        if (sides[0].outside(c) || sides[1].outside(c) || sides[2].outside(c)) continue;
        if (!isCandidate(context, point.k)) continue;
        const double distance = line.signedDistance(c);
        if (distance != distance) return false;
        if (winner->k < 0 || distance < winner->distance || (distance == winner->distance && point.rank < winner->rank))
            *winner = Winner{point.k, point.rank, distance};
    }
    return true;
}

bool NearestInTriangleTree::distancesStayFinite(const Line2D& line) const {
    // Every bound and distance is nx * x + ny * y + c over coordinates no larger than the largest one.
    const double reach = (std::abs(line.normal.x) + std::abs(line.normal.y)) * largestCoordinate_ + std::abs(line.c);
    return reach < 1e300;
}

int32_t NearestInTriangleTree::nearest(const Side (&sides)[3], double minX, double maxX, double minY, double maxY,
                                       const Line2D& line, CandidateTest isCandidate, const void* context,
                                       int64_t* visited) const {
    if (nodes_.empty()) return -1;
    if (distancesStayFinite(line))
        return nearestDepthFirst(sides, minX, maxX, minY, maxY, line, isCandidate, context, visited);
    return nearestBestFirst(sides, minX, maxX, minY, maxY, line, isCandidate, context, visited);
}

int32_t NearestInTriangleTree::nearestBestFirst(const Side (&sides)[3], double minX, double maxX, double minY,
                                                double maxY, const Line2D& line, CandidateTest isCandidate,
                                                const void* context, int64_t* visited) const {
    const auto later = [](const Entry& a, const Entry& b) {
        return a.bound != b.bound ? a.bound > b.bound : a.minRank > b.minRank;
    };
    heap_.clear();
    heap_.push_back(Entry{lowerBound(nodes_[0], line), nodes_[0].minRank, 0});
    Winner winner;
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const Entry entry = heap_.back();
        heap_.pop_back();
        // Entries come least bound first, then least rank: once one cannot beat the winner, none can.
        if (!winner.admits(entry.bound, entry.minRank)) break;
        const Node& node = nodes_[entry.node];
        ++*visited;
        if (!insideTheBox(node, minX, maxX, minY, maxY) || outsideASide(node, sides)) continue;
        if (node.left < 0) {
            if (!walkLeaf(node, sides, minX, maxX, minY, maxY, line, isCandidate, context, &winner, visited)) return -2;
            continue;
        }
        for (const int32_t child : {node.left, node.left + 1}) {
            heap_.push_back(Entry{lowerBound(nodes_[child], line), nodes_[child].minRank, child});
            std::push_heap(heap_.begin(), heap_.end(), later);
        }
    }
    return winner.k;
}

int32_t NearestInTriangleTree::nearestDepthFirst(const Side (&sides)[3], double minX, double maxX, double minY,
                                                 double maxY, const Line2D& line, CandidateTest isCandidate,
                                                 const void* context, int64_t* visited) const {
    // The best-first search takes exactly the nodes it reaches whose key (bound, then least rank) is no greater
    // than its winner's: keys never shrink from a node to its children, so every node it takes before the
    // winner turns up has a key below the winner's, and it stops at the first key above. Which nodes those are
    // depends on the winner alone, not on the order, so this search takes them from a stack, nearer child
    // first, and counts only those the winner admits; the few it takes beyond them before the winner is known
    // cost time but no visits. With every distance a number the keys are totally ordered (no two nodes share
    // their least rank but a node and its ancestors), so both searches find the same winner.
    heap_.clear();
    taken_.clear();
    heap_.push_back(Entry{lowerBound(nodes_[0], line), nodes_[0].minRank, 0});
    Winner winner;
    while (!heap_.empty()) {
        const Entry entry = heap_.back();
        heap_.pop_back();
        if (!winner.admits(entry.bound, entry.minRank)) continue;
        const Node& node = nodes_[entry.node];
        int64_t visits = 1;
        if (insideTheBox(node, minX, maxX, minY, maxY) && !outsideASide(node, sides)) {
            if (node.left < 0) {
                walkLeaf(node, sides, minX, maxX, minY, maxY, line, isCandidate, context, &winner, &visits);
            } else {
                const Node &first = nodes_[node.left], &second = nodes_[node.left + 1];
                Entry nearer{lowerBound(first, line), first.minRank, node.left};
                Entry farther{lowerBound(second, line), second.minRank, node.left + 1};
                if (farther.bound < nearer.bound || (farther.bound == nearer.bound && farther.minRank < nearer.minRank))
                    std::swap(nearer, farther);
                if (winner.admits(farther.bound, farther.minRank)) heap_.push_back(farther);
                if (winner.admits(nearer.bound, nearer.minRank)) heap_.push_back(nearer);
            }
        }
        taken_.push_back(Taken{entry.bound, entry.minRank, static_cast<int32_t>(visits)});
    }
    int64_t counted = 0;
    for (const Taken& taken : taken_)
        if (winner.admits(taken.bound, taken.minRank)) counted += taken.visits;
    *visited += counted;
    return winner.k;
}
