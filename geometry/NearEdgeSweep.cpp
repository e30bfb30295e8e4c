// NearEdgeSweep: the pairs of edges near each other, from sweeps that keep the edges under the sweep line in order.
#include "geometry/NearEdgeSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// An edge in a sweep's frame, from its end first along the sweep: what the order of the edges under the sweep
// line reads, kept in its nodes.
struct Span {
    double at0, height0, slope;
    int32_t v0, edge;
    // Where the edge passes the sweep line at `at`, within its reach along the sweep.
    double heightAt(double at) const { return at == at0 ? height0 : height0 + slope * (at - at0); }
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
    const double* at;
    bool* doubt;
    double slack;

    bool operator()(const Span& a, const Span& b) const {
        if (a.edge == b.edge) return false;
        const double ha = a.heightAt(*at), hb = b.heightAt(*at);
        if (std::fabs(ha - hb) > slack) return ha < hb;
        const double slopes = 1e-9 * (1.0 + std::fabs(a.slope) + std::fabs(b.slope));
        if (a.v0 != b.v0 || std::fabs(a.slope - b.slope) <= slopes) {
            *doubt = true;
            return ha < hb;
        }
        return a.slope < b.slope;
    }
    bool operator()(const Span& a, Height h) const { return a.heightAt(*at) < h.value; }
    bool operator()(Height h, const Span& a) const { return h.value < a.heightAt(*at); }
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

bool NearEdgeSweep::nearPairs(DynArray<EdgePair>& pairs, int64_t most) {
    pairs.setCount(0);
    for (bool turned : {false, true})
        if (!sweep(Frame{turned}, pairs, most)) return false;
    return pairsOfCloseVertices(pairs, most);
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

bool NearEdgeSweep::sweep(const Frame& frame, DynArray<EdgePair>& pairs, int64_t most) {
    const DynArray<Point2D>& points = *points_;
    const int32_t n = from_->count(), vertexCount = points.count();
    // The sweep across x orders every edge that is not upright and shows that no two cross; the one across y
    // then only needs the edges steeper than a diagonal, which no vertex's height finds across x.
    const bool checks = !frame.turned;
    std::vector<Span> spans(n);
    enum Role : uint8_t { kOut, kSloped, kStanding };
    std::vector<uint8_t> role(n, kOut);
    std::vector<int32_t> uprights;
    for (int32_t e = 0; e < n; ++e) {
        int32_t v0 = (*from_)[e], v1 = (*to_)[e];
        if (v0 < 0) continue;
        const Point2D d = points[v1] - points[v0];
        if (!checks && std::fabs(d.x) >= std::fabs(d.y)) continue;
        if (frame.along(points[v1]) < frame.along(points[v0])) std::swap(v0, v1);
        const double at0 = frame.along(points[v0]), at1 = frame.along(points[v1]);
        const double height0 = frame.height(points[v0]), height1 = frame.height(points[v1]);
        spans[e] = Span{at0, height0, at1 > at0 ? (height1 - height0) / (at1 - at0) : 0.0, v0, e};
        role[e] = at1 > at0 ? kSloped : kStanding;
        if (role[e] == kStanding) uprights.push_back(e);
    }
    // The events in order from the vertices in order: every edge enters and leaves at one of its vertices.
    struct Placed {
        double at;
        int32_t vertex;
    };
    std::vector<Placed> byPlace;
    byPlace.reserve(vertexCount);
    for (int32_t v = 0; v < vertexCount; ++v)
        if (!edgesAt_.empty(v)) byPlace.push_back(Placed{frame.along(points[v]), v});
    std::sort(byPlace.begin(), byPlace.end(),
              [](const Placed& p, const Placed& q) { return p.at != q.at ? p.at < q.at : p.vertex < q.vertex; });
    std::vector<Event> events;
    events.reserve(2 * static_cast<size_t>(n) + byPlace.size());
    for (size_t first = 0, last = 0; first < byPlace.size(); first = last) {
        const double place = byPlace[first].at;
        while (last < byPlace.size() && byPlace[last].at == place) ++last;
        for (int32_t kind : {kLeave, kUpright, kEnter}) {
            for (size_t k = first; k < last; ++k) {
                const int32_t v = byPlace[k].vertex;
                for (const int32_t* e = edgesAt_.begin(v); e != edgesAt_.end(v); ++e) {
                    const bool starts = spans[*e].v0 == v;
                    if (kind == kLeave ? role[*e] == kSloped && !starts
                                       : role[*e] == (kind == kEnter ? kSloped : kStanding) && starts)
                        events.push_back(Event{place, kind, *e});
                }
            }
        }
        for (size_t k = first; k < last; ++k) events.push_back(Event{place, kVertex, byPlace[k].vertex});
    }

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
    auto lowOf = [&](int32_t e) {
        return std::min(frame.height(points[(*from_)[e]]), frame.height(points[(*to_)[e]]));
    };
    auto highOf = [&](int32_t e) {
        return std::max(frame.height(points[(*from_)[e]]), frame.height(points[(*to_)[e]]));
    };
    if (checks) {
        // Upright edges meet only upright edges at their place that run along them: in order of their lower ends,
        // each is checked against the one reaching highest before it.
        std::sort(uprights.begin(), uprights.end(), [&](int32_t e1, int32_t e2) {
            const double at1 = frame.along(points[(*from_)[e1]]), at2 = frame.along(points[(*from_)[e2]]);
            return at1 != at2 ? at1 < at2 : lowOf(e1) < lowOf(e2);
        });
        int32_t highest = -1;
        for (const int32_t e : uprights) {
            if (highest >= 0 && frame.along(points[(*from_)[e]]) == frame.along(points[(*from_)[highest]]) &&
                lowOf(e) <= highOf(highest) + slack_) {
                if (clash(e, highest)) return false;
                if (highOf(e) > highOf(highest)) highest = e;
            } else {
                highest = e;
            }
        }
    }

    double at = 0.0;
    bool doubt = false;
    using Order = std::set<Span, Below>;
    Order order(Below{&at, &doubt, slack_});
    std::vector<Order::iterator> placeOf(n);
    std::vector<uint8_t> placed(n, 0);
    // Per vertex, an edge of the order right beside the vertex where the sweep stands at it (kAtTop for the end of
    // the order): the edge after the last one that left there, or one that entered there. Edges entering there
    // are placed from it, and the vertex looks for its near edges from it, instead of from the root.
    constexpr int32_t kNone = -1, kAtTop = -2;
    std::vector<int32_t> beside(vertexCount, kNone);
    auto besideOf = [&](int32_t v, Order::iterator* at) {
        const int32_t e = beside[v];
        if (e == kAtTop) *at = order.end();
        if (e == kAtTop || (e >= 0 && placed[e])) {
            if (e >= 0) *at = placeOf[e];
            return true;
        }
        return false;
    };
    const double passing = kPassingInReaches * reach_ + slack_;
    for (const Event& event : events) {
        at = event.at;
        switch (event.kind) {
        case kLeave: {
            const int32_t e = event.item;
            const Order::iterator place = placeOf[e], after = std::next(place);
            if (checks && place != order.begin() && after != order.end() && clash(std::prev(place)->edge, after->edge))
                return false;
            beside[(*from_)[e] == spans[e].v0 ? (*to_)[e] : (*from_)[e]] = after == order.end() ? kAtTop : after->edge;
            order.erase(place);
            placed[e] = 0;
            break;
        }
        case kUpright: {
            if (!checks) break;
            const double low = lowOf(event.item) - slack_, high = highOf(event.item) + slack_;
            for (Order::iterator it = order.lower_bound(Height{low}); it != order.end() && it->heightAt(at) <= high;
                 ++it)
                if (clash(event.item, it->edge)) return false;
            break;
        }
        case kEnter: {
            const int32_t e = event.item;
            Order::iterator hint;
            const Order::iterator place =
                besideOf(spans[e].v0, &hint) ? order.insert(hint, spans[e]) : order.insert(spans[e]).first;
            if (doubt || place->edge != e) return false;
            placeOf[e] = place;
            placed[e] = 1;
            beside[spans[e].v0] = e;
            if (!checks) break;
            if (place != order.begin() && clash(std::prev(place)->edge, e)) return false;
            const Order::iterator after = std::next(place);
            if (after != order.end() && clash(e, after->edge)) return false;
            break;
        }
        default: {
            const int32_t v = event.item;
            const double height = frame.height(points[v]), low = height - passing, high = height + passing;
            // From beside the vertex down to the lowest edge within the band, or from the root.
            Order::iterator it;
            if (besideOf(v, &it)) {
                while (it != order.begin() && std::prev(it)->heightAt(at) >= low) --it;
            } else {
                it = order.lower_bound(Height{low});
            }
            for (; it != order.end() && it->heightAt(at) <= high; ++it) pairsAt(v, it->edge, pairs);
            if (pairs.count() > most) return false;
            break;
        }
        }
    }
    return true;
}

bool NearEdgeSweep::pairsOfCloseVertices(DynArray<EdgePair>& pairs, int64_t most) const {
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
        if (pairs.count() > most) return false;
    }
    return true;
}
