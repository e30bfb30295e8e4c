// NearestInTriangleTree: the tree the convex decomposition asks for the nearest triangle at every step of its walk.
#include "geometry/NearestInTriangleTree.h"

#include <algorithm>

void NearestInTriangleTree::build(const DynArray<Point2D>& points, const DynArray<int32_t>& ranks) {
    points_ = &points;
    ranks_ = &ranks;
    nodes_.clear();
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
}

double NearestInTriangleTree::lowerBound(const Node& node, const Line2D& line) const {
    // The distance is evaluated in floating point as nx * x + ny * y + c, which never decreases as x moves
    // the way nx points (and y the way ny points): the corner chosen so gives a bound that no point of the
    // box undercuts, even after rounding.
    const Point2D corner(line.normal.x >= 0.0 ? node.minX : node.maxX, line.normal.y >= 0.0 ? node.minY : node.maxY);
    return line.signedDistance(corner);
}

bool NearestInTriangleTree::outsideASide(const Node& node, const Side (&sides)[3]) const {
    // A box lies outside a side when all four corners do by a clear margin: the cross product is linear in
    // the point, so no point of the box comes nearer than the nearest corner, and the margin covers rounding.
    const Point2D corners[4] = {
        {node.minX, node.minY}, {node.maxX, node.minY}, {node.minX, node.maxY}, {node.maxX, node.maxY}};
    for (const Side& side : sides) {
        bool allOutside = true;
        for (const Point2D& c : corners) {
            const double cross = side.direction.cross(c - side.from);
            const double scale = std::abs(side.direction.x) * (std::abs(c.x - side.from.x) + 1.0) +
                                 std::abs(side.direction.y) * (std::abs(c.y - side.from.y) + 1.0);
            if (!(cross < 0.0 && cross * cross > 4.0 * side.limit && -cross > 1e-12 * scale)) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) return true;
    }
    return false;
}

int32_t NearestInTriangleTree::nearest(const Side (&sides)[3], double minX, double maxX, double minY, double maxY,
                                       const Line2D& line, CandidateTest isCandidate, const void* context,
                                       int64_t* visited) const {
    if (nodes_.empty()) return -1;
    const auto later = [](const Entry& a, const Entry& b) {
        return a.bound != b.bound ? a.bound > b.bound : a.minRank > b.minRank;
    };
    heap_.clear();
    heap_.push_back(Entry{lowerBound(nodes_[0], line), nodes_[0].minRank, 0});
    int32_t winner = -1, winnerRank = 0;
    double winnerDistance = 0.0;
    const DynArray<Point2D>& points = *points_;
    const DynArray<int32_t>& ranks = *ranks_;
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        const Entry entry = heap_.back();
        heap_.pop_back();
        // Entries come least bound first, then least rank: once one cannot beat the winner, none can.
        if (winner >= 0 &&
            (entry.bound > winnerDistance || (entry.bound == winnerDistance && entry.minRank > winnerRank)))
            break;
        const Node& node = nodes_[entry.node];
        ++*visited;
        if (node.maxX < minX || node.minX > maxX || node.maxY < minY || node.minY > maxY) continue;
        if (outsideASide(node, sides)) continue;
        if (node.left < 0) {
            for (int32_t i = node.begin; i < node.end; ++i) {
                const int32_t k = order_[i];
                ++*visited;
                const Point2D& c = points[k];
                if ((c.x < minX) | (c.x > maxX) | (c.y < minY) | (c.y > maxY)) continue;
                if (sides[0].outside(c) || sides[1].outside(c) || sides[2].outside(c)) continue;
                if (!isCandidate(context, k)) continue;
                const double distance = line.signedDistance(c);
                if (distance != distance) return -2;
                if (winner < 0 || distance < winnerDistance || (distance == winnerDistance && ranks[k] < winnerRank)) {
                    winner = k;
                    winnerDistance = distance;
                    winnerRank = ranks[k];
                }
            }
            continue;
        }
        for (const int32_t child : {node.left, node.left + 1}) {
            heap_.push_back(Entry{lowerBound(nodes_[child], line), nodes_[child].minRank, child});
            std::push_heap(heap_.begin(), heap_.end(), later);
        }
    }
    return winner;
}
