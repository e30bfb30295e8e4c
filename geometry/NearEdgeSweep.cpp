// NearEdgeSweep: the pairs of edges near each other, from sweeps that keep the edges under the sweep line in order.
#include "geometry/NearEdgeSweep.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "geometry/EdgeProximityGrid.h"

namespace {
// How far, in reaches, an edge no steeper than a diagonal may pass a vertex's sweep line from the vertex and
// still come within the reach of it: the square root of two, rounded up.
constexpr double kPassingInReaches = 1.5;
// How far, in reaches, an end of such an edge that stops short of the vertex's sweep line may lie from the
// vertex: one along the sweep and two across it, taken both ways for both sweeps.
constexpr double kEndInReaches = 2.0;

// An edge in a sweep's frame, its ends in order along the sweep.
struct Span {
    double at0, height0, at1, height1, slope;
    int32_t v0, v1;
};

// At one place along the sweep: edges leave, then upright edges are checked against those passing, then edges
// enter, then the vertices there look for the edges passing near them.
enum EventKind : int32_t { kLeave = 0, kUpright = 1, kEnter = 2, kVertex = 3 };
struct Event {
    double at;
    int32_t kind, item;
};

struct Height {
    double value;
};

// The order of the edges under the sweep line, by their heights where it stands. Heights closer than the slack
// are only ordered for edges leaving one vertex there, by their slopes; any other such pair may cross, and is
// marked in doubt.
struct Below {
    using is_transparent = void;
    const std::vector<Span>* spans;
    const double* at;
    bool* doubt;
    double slack;

    double heightOf(int32_t e) const {
        const Span& s = (*spans)[e];
        if (*at <= s.at0) return s.height0;
        if (*at >= s.at1) return s.height1;
        return s.height0 + (s.height1 - s.height0) * ((*at - s.at0) / (s.at1 - s.at0));
    }
    bool operator()(int32_t a, int32_t b) const {
        if (a == b) return false;
        const double ha = heightOf(a), hb = heightOf(b);
        if (std::fabs(ha - hb) > slack) return ha < hb;
        const Span &sa = (*spans)[a], &sb = (*spans)[b];
        const double slopes = 1e-9 * (1.0 + std::fabs(sa.slope) + std::fabs(sb.slope));
        if (sa.v0 != sb.v0 || std::fabs(sa.slope - sb.slope) <= slopes) {
            *doubt = true;
            return ha < hb;
        }
        return sa.slope < sb.slope;
    }
    bool operator()(int32_t a, Height h) const { return heightOf(a) < h.value; }
    bool operator()(Height h, int32_t a) const { return h.value < heightOf(a); }
};
} // namespace

struct NearEdgeSweep::Frame {
    bool turned; // along y, heights in x
    double along(const Point2D& p) const { return turned ? p.y : p.x; }
    double height(const Point2D& p) const { return turned ? p.x : p.y; }
};

NearEdgeSweep::NearEdgeSweep(const DynArray<int32_t>& from, const DynArray<int32_t>& to,
                             const DynArray<Point2D>& points, double reach)
    : from_(&from), to_(&to), points_(&points), reach_(reach) {
    edgesAt_.build(from.count(), points.count(), [&from, &to](int32_t e, int32_t& first, int32_t& second) {
        first = from[e];
        second = to[e];
    });
    double largest = 0.0;
    for (const Point2D& p : points) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
    // Far above the rounding of every height and distance computed here, far below any reach.
    slack_ = 1e-9 * (1.0 + largest);
}

bool NearEdgeSweep::nearPairs(DynArray<EdgePair>& pairs) {
    pairs.setCount(0);
    for (bool turned : {false, true})
        if (!sweep(Frame{turned}, pairs)) return false;
    pairsOfCloseVertices(pairs);
    return true;
}

void NearEdgeSweep::pairsAt(int32_t v, int32_t other, DynArray<EdgePair>& pairs) const {
    const int32_t c = (*from_)[other], d = (*to_)[other];
    if (c == v || d == v) return;
    for (const int32_t* e = edgesAt_.begin(v); e != edgesAt_.end(v); ++e) {
        const int32_t a = (*from_)[*e], b = (*to_)[*e];
        if (a == c || a == d || b == c || b == d) continue;
        pairs.append(EdgePair{*e, other});
    }
}

bool NearEdgeSweep::sweep(const Frame& frame, DynArray<EdgePair>& pairs) {
    const DynArray<Point2D>& points = *points_;
    const int32_t n = from_->count(), vertexCount = points.count();
    std::vector<Span> spans(n);
    std::vector<Event> events;
    events.reserve(2 * static_cast<size_t>(n) + vertexCount);
    for (int32_t e = 0; e < n; ++e) {
        int32_t v0 = (*from_)[e], v1 = (*to_)[e];
        if (v0 < 0) continue;
        if (frame.along(points[v1]) < frame.along(points[v0])) std::swap(v0, v1);
        Span& s = spans[e];
        s.v0 = v0;
        s.v1 = v1;
        s.at0 = frame.along(points[v0]);
        s.height0 = frame.height(points[v0]);
        s.at1 = frame.along(points[v1]);
        s.height1 = frame.height(points[v1]);
        s.slope = s.at1 > s.at0 ? (s.height1 - s.height0) / (s.at1 - s.at0) : 0.0;
        if (s.at1 > s.at0) {
            events.push_back(Event{s.at0, kEnter, e});
            events.push_back(Event{s.at1, kLeave, e});
        } else {
            events.push_back(Event{s.at0, kUpright, e});
        }
    }
    for (int32_t v = 0; v < vertexCount; ++v)
        if (!edgesAt_.empty(v)) events.push_back(Event{frame.along(points[v]), kVertex, v});
    std::sort(events.begin(), events.end(), [](const Event& p, const Event& q) {
        return p.at != q.at ? p.at < q.at : p.kind != q.kind ? p.kind < q.kind : p.item < q.item;
    });

    double at = 0.0;
    bool doubt = false;
    const Below below{&spans, &at, &doubt, slack_};
    using Order = std::set<int32_t, Below>;
    Order order(below);
    std::vector<Order::iterator> placeOf(n);
    // Whether two edges may cross or lie along each other: then the order may not hold.
    const double slack2 = slack_ * slack_;
    auto clash = [&](int32_t e1, int32_t e2) {
        const int32_t a = (*from_)[e1], b = (*to_)[e1], c = (*from_)[e2], d = (*to_)[e2];
        const Point2D &pa = points[a], &pb = points[b], &pc = points[c], &pd = points[d];
        const bool ac = a == c || a == d, bc = b == c || b == d;
        if (ac && bc) return true;
        if (ac || bc) {
            // Edges from one vertex only meet elsewhere when one runs along the other.
            const Point2D& free1 = ac ? pb : pa;
            const Point2D& free2 = (ac ? a : b) == c ? pd : pc;
            return proximity::pointSegmentDistanceSquared(free1, pc, pd) <= slack2 ||
                   proximity::pointSegmentDistanceSquared(free2, pa, pb) <= slack2;
        }
        return proximity::segmentsWithin(pa, pb, pc, pd, slack_);
    };
    const double passing = kPassingInReaches * reach_ + slack_;
    for (const Event& event : events) {
        at = event.at;
        switch (event.kind) {
        case kLeave: {
            const Order::iterator place = placeOf[event.item];
            if (place != order.begin()) {
                const Order::iterator after = std::next(place);
                if (after != order.end() && clash(*std::prev(place), *after)) return false;
            }
            order.erase(place);
            break;
        }
        case kUpright: {
            const Span& s = spans[event.item];
            const double low = std::min(s.height0, s.height1) - slack_, high = std::max(s.height0, s.height1) + slack_;
            for (Order::iterator it = order.lower_bound(Height{low}); it != order.end() && below.heightOf(*it) <= high;
                 ++it)
                if (clash(event.item, *it)) return false;
            break;
        }
        case kEnter: {
            const Order::iterator place = order.insert(event.item).first;
            if (doubt) return false;
            placeOf[event.item] = place;
            if (place != order.begin() && clash(*std::prev(place), event.item)) return false;
            const Order::iterator after = std::next(place);
            if (after != order.end() && clash(event.item, *after)) return false;
            break;
        }
        default: {
            const int32_t v = event.item;
            const double height = frame.height(points[v]);
            for (Order::iterator it = order.lower_bound(Height{height - passing});
                 it != order.end() && below.heightOf(*it) <= height + passing; ++it)
                pairsAt(v, *it, pairs);
            break;
        }
        }
    }
    return true;
}

void NearEdgeSweep::pairsOfCloseVertices(DynArray<EdgePair>& pairs) const {
    const DynArray<Point2D>& points = *points_;
    const int32_t vertexCount = points.count();
    const double box = kEndInReaches * reach_ + slack_;
    double left = 0.0;
    bool any = false;
    for (int32_t v = 0; v < vertexCount; ++v) {
        if (edgesAt_.empty(v)) continue;
        left = any ? std::min(left, points[v].x) : points[v].x;
        any = true;
    }
    // Columns as wide as the box, each in order of height: a vertex's close ones lie in its column and the next.
    struct Placed {
        int64_t column;
        double y;
        int32_t vertex;
    };
    std::vector<Placed> placed;
    for (int32_t v = 0; v < vertexCount; ++v)
        if (!edgesAt_.empty(v))
            placed.push_back(Placed{static_cast<int64_t>(std::floor((points[v].x - left) / box)), points[v].y, v});
    auto before = [](const Placed& p, const Placed& q) {
        return p.column != q.column ? p.column < q.column : p.y != q.y ? p.y < q.y : p.vertex < q.vertex;
    };
    std::sort(placed.begin(), placed.end(), before);
    for (size_t k = 0; k < placed.size(); ++k) {
        const Placed& p = placed[k];
        const Point2D& at = points[p.vertex];
        for (int64_t column : {p.column, p.column + 1}) {
            // In its own column only those after it, so that each pair is met once.
            auto first = column == p.column ? placed.begin() + k + 1
                                            : std::lower_bound(placed.begin() + k + 1, placed.end(),
                                                               Placed{column, at.y - box, -1}, before);
            for (auto q = first; q != placed.end() && q->column == column && q->y <= at.y + box; ++q) {
                if (std::fabs(points[q->vertex].x - at.x) > box) continue;
                for (const int32_t* e = edgesAt_.begin(q->vertex); e != edgesAt_.end(q->vertex); ++e)
                    pairsAt(p.vertex, *e, pairs);
            }
        }
    }
}
