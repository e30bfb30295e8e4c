// SegmentTree: a partition of the plane by lines: each node splits space by its line.
#include "geometry/SegmentTree.h"

#include <algorithm>
#include <cmath>

#include "foundation/Bounds2.h"
#include "foundation/Vector2.h"

namespace {
// Sets at most this large are filed one by one; a set this small costs little whatever its shape.
constexpr int32_t kFileOneByOne = 8;
// Free lines divide at most this deep; below that, sets are filed one by one.
constexpr int32_t kMaxFreeDepth = 48;
// Segments filed one by one into a settled tree before the whole tree is built again: a quarter of it.
constexpr int32_t kRebuildFraction = 4;
} // namespace

int32_t SegmentTree::addNode(int32_t id, const Point2D& p, const Point2D& q) const {
    Node node;
    node.line.set(p, q);
    node.id = id;
    return nodes_.append(node);
}

void SegmentTree::insert(int32_t id, const Point2D& p, const Point2D& q) {
    segments_.append(Segment{p, q, id});
}

int32_t SegmentTree::nodeCount() const {
    settle();
    return nodes_.count();
}

const SegmentTree::Node& SegmentTree::node(int32_t i) const {
    settle();
    return nodes_[i];
}

void SegmentTree::settle() const {
    const int32_t pending = segments_.count() - filed_;
    if (pending == 0) return;
    if (pending * kRebuildFraction < filed_) {
        for (int32_t k = filed_; k < segments_.count(); ++k) {
            int32_t root = 0;
            file(segments_[k], &root);
        }
    } else {
        nodes_.setCount(0);
        DynArray<Segment> all = segments_;
        int32_t root = -1;
        build(all, 0, &root);
    }
    filed_ = segments_.count();
}

// Files one segment below the node at *at; an empty place (-1) gets the segment as its node. A node whose
// line is very short still splits by it (a line always has a unit normal), so no segment is ever dropped.
void SegmentTree::file(const Segment& segment, int32_t* at) const {
    if (*at < 0) {
        *at = addNode(segment.id, segment.p, segment.q);
        return;
    }
    // Pieces still to be filed, each with the node it has reached.
    struct Pending {
        Point2D p, q;
        int32_t node;
    };
    DynArray<Pending> pending;
    pending.append(Pending{segment.p, segment.q, *at});
    while (pending.count() > 0) {
        Pending piece = pending[pending.count() - 1];
        pending.setCount(pending.count() - 1);
        const Line2D& line = nodes_[piece.node].line;
        double dp = line.signedDistance(piece.p);
        double dq = line.signedDistance(piece.q);
        auto place = [&](const Point2D& a, const Point2D& b, bool front) {
            int32_t child = front ? nodes_[piece.node].front : nodes_[piece.node].back;
            if (child >= 0) {
                pending.append(Pending{a, b, child});
                return;
            }
            int32_t added = addNode(segment.id, a, b);
            if (front)
                nodes_[piece.node].front = added;
            else
                nodes_[piece.node].back = added;
        };
        if (dp <= 0.0 && dq <= 0.0) {
            place(piece.p, piece.q, false);
        } else if (dp > 0.0 && dq > 0.0) {
            place(piece.p, piece.q, true);
        } else {
            Point2D m = piece.p + (piece.q - piece.p) * (dp / (dp - dq));
            if (dp > 0.0) {
                place(piece.p, m, true);
                place(m, piece.q, false);
            } else {
                place(m, piece.q, true);
                place(piece.p, m, false);
            }
        }
    }
}

void SegmentTree::fileOneByOne(const DynArray<Segment>& segments, int32_t* at) const {
    for (const Segment& s : segments) {
        // The place is re-read each time: the first segment fills it, the rest go below.
        int32_t root = *at;
        file(s, &root);
        if (*at < 0) *at = root;
    }
}

// Divides the set by a free line through the median of the segments' middles across its longer extent, and
// builds each side the same way; a set that is small, or that the line does not make smaller on both sides,
// is filed one by one.
void SegmentTree::build(DynArray<Segment>& segments, int32_t depth, int32_t* at) const {
    const int32_t n = segments.count();
    if (n <= kFileOneByOne || depth >= kMaxFreeDepth) {
        fileOneByOne(segments, at);
        return;
    }
    Bounds2 box;
    DynArray<double> middles;
    for (const Segment& s : segments) box.extendByPoint((s.p + s.q) * 0.5);
    const bool alongX = box.xmax - box.xmin >= box.ymax - box.ymin;
    middles.ensureRoom(n);
    for (const Segment& s : segments) middles.append(alongX ? (s.p.x + s.q.x) * 0.5 : (s.p.y + s.q.y) * 0.5);
    std::nth_element(middles.begin(), middles.begin() + n / 2, middles.end());
    const double median = middles[n / 2];
    // A vertical line has its front (the left) below the median x, a horizontal one above the median y.
    const Point2D from = alongX ? Point2D(median, 0.0) : Point2D(0.0, median);
    const Point2D to = alongX ? Point2D(median, 1.0) : Point2D(1.0, median);
    Line2D line(from, to);
    DynArray<Segment> front, back;
    for (const Segment& s : segments) {
        const double dp = line.signedDistance(s.p), dq = line.signedDistance(s.q);
        if (dp <= 0.0 && dq <= 0.0) {
            back.append(s);
        } else if (dp > 0.0 && dq > 0.0) {
            front.append(s);
        } else {
            const Point2D m = s.p + (s.q - s.p) * (dp / (dp - dq));
            front.append(dp > 0.0 ? Segment{s.p, m, s.id} : Segment{m, s.q, s.id});
            back.append(dp > 0.0 ? Segment{m, s.q, s.id} : Segment{s.p, m, s.id});
        }
    }
    if (front.count() >= n || back.count() >= n) {
        fileOneByOne(segments, at);
        return;
    }
    segments = DynArray<Segment>(); // freed before the sides are built
    const int32_t split = addNode(-1, from, to);
    if (*at < 0) *at = split;
    int32_t frontRoot = -1, backRoot = -1;
    build(front, depth + 1, &frontRoot);
    build(back, depth + 1, &backRoot);
    nodes_[split].front = frontRoot;
    nodes_[split].back = backRoot;
}

int SegmentTree::nearest(const Point2D& p, double maxDistance, int32_t* id) const {
    settle();
    if (nodes_.count() == 0) return 0;
    double bound = maxDistance;
    int found = 0;
    // Depth first, the side of p before the other; the other side is searched only when its line lies closer
    // than the nearest segment found by then. Each entry is a node to visit, or (with `far` set) the other
    // side of a node to visit when its line is still close enough.
    struct Visit {
        int32_t node;
        bool far;
        double lineDistance;
    };
    DynArray<Visit> stack;
    stack.append(Visit{0, false, 0.0});
    while (stack.count() > 0) {
        const Visit visit = stack[stack.count() - 1];
        stack.setCount(stack.count() - 1);
        if (visit.far) {
            if (visit.lineDistance < bound) stack.append(Visit{visit.node, false, 0.0});
            continue;
        }
        const Node& node = nodes_[visit.node];
        const double a = node.line.signedDistance(p);
        if (node.id >= 0) {
            double t = node.line.paramOf(p);
            t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
            // The true distance to the segment: |a| inside it, and right also for segments too short to have
            // a meaningful line.
            const double g = Vector2::length(p - node.line.pointAt(t));
            if (g < bound) {
                bound = g;
                *id = node.id;
                found = 1;
            }
        }
        const int32_t first = a > 0.0 ? node.front : node.back;
        const int32_t second = a > 0.0 ? node.back : node.front;
        if (second >= 0) stack.append(Visit{second, true, std::fabs(a)});
        if (first >= 0) stack.append(Visit{first, false, 0.0});
    }
    return found;
}
