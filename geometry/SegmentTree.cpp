#include "geometry/SegmentTree.h"

#include <cmath>

#include "foundation/Vector2.h"

int32_t SegmentTree::addNode(int32_t id, const Point2D& p, const Point2D& q) {
    Node node;
    node.line.set(p, q);
    node.id = id;
    return nodes_.append(node);
}

void SegmentTree::insert(int32_t id, const Point2D& p, const Point2D& q) {
    if (nodes_.count() == 0) {
        addNode(id, p, q);
        return;
    }
    // Pieces still to be filed, each with the node it has reached. A node whose segment is very short still
    // splits by its line (Line2D always has a unit normal), so no segment is ever dropped on the way.
    struct Pending {
        Point2D p, q;
        int32_t node;
    };
    DynArray<Pending> pending;
    pending.append(Pending{p, q, 0});
    while (pending.count() > 0) {
        Pending piece = pending[pending.count() - 1];
        pending.setCount(pending.count() - 1);
        const Line2D& line = nodes_[piece.node].line;
        double dp = line.signedDistance(piece.p);
        double dq = line.signedDistance(piece.q);
        auto file = [&](const Point2D& a, const Point2D& b, bool front) {
            int32_t child = front ? nodes_[piece.node].front : nodes_[piece.node].back;
            if (child >= 0) {
                pending.append(Pending{a, b, child});
                return;
            }
            int32_t added = addNode(id, a, b);
            if (front)
                nodes_[piece.node].front = added;
            else
                nodes_[piece.node].back = added;
        };
        if (dp <= 0.0 && dq <= 0.0) {
            file(piece.p, piece.q, false);
        } else if (dp > 0.0 && dq > 0.0) {
            file(piece.p, piece.q, true);
        } else {
            Point2D m = piece.p + (piece.q - piece.p) * (dp / (dp - dq));
            if (dp > 0.0) {
                file(piece.p, m, true);
                file(m, piece.q, false);
            } else {
                file(m, piece.q, true);
                file(piece.p, m, false);
            }
        }
    }
}

void SegmentTree::search(int32_t n, const Point2D& p, double* bound, int32_t* id, int* found) const {
    const Node& node = nodes_[n];
    double a = node.line.signedDistance(p);
    double t = node.line.paramOf(p);
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    // The true distance to the segment: |a| inside it, and right also for segments too short to have a
    // meaningful line.
    double g = Vector2::length(p - node.line.pointAt(t));
    if (g < *bound) {
        *bound = g;
        *id = node.id;
        *found = 1;
    }
    // The bound found so far carries into the second child, so a farther segment can never replace a nearer
    // one.
    int32_t first = a > 0.0 ? node.front : node.back;
    int32_t second = a > 0.0 ? node.back : node.front;
    if (first >= 0) search(first, p, bound, id, found);
    if (second >= 0 && std::fabs(a) < *bound) search(second, p, bound, id, found);
}

int SegmentTree::nearest(const Point2D& p, double maxDistance, int32_t* id) const {
    if (nodes_.count() == 0) return 0;
    double bound = maxDistance;
    int found = 0;
    search(0, p, &bound, id, &found);
    return found;
}
