// Cuts along lines and grids: the 2D clip and its vertex-only variant.
#include <algorithm>
#include <cmath>

#include "foundation/Bounds2.h"
#include "geometry/PolyShape2.h"

namespace {
// Crossings this close to an end of the edge are moved onto that end vertex.
constexpr double kEndSnap = 0.001;
// More grid lines than this over one shape is refused as a sign of a nonsensical step.
constexpr double kMaxGridLines = 100000.0;

struct CutSite {
    int32_t edge;
    double parameter;
};

} // namespace

// An edge visited late may already lead into an edge added at its end vertex by an earlier crossing (a
// crossing snapped onto the start of the following edge). That edge stands at the same vertex, so the
// crossing is still measured to the right point and is not lost.
bool PolyShape2::edgeCrossing(const Line2D& line, int32_t edge, EdgeCrossing* c) const {
    if (!isLive(edge)) return false;
    c->next = prec[edge].next;
    if (!isLive(c->next)) return false;
    c->from = prec[edge].vertexID;
    c->to = prec[c->next].vertexID;
    const Point2D a = points[c->from], b = points[c->to];
    const double da = line.signedDistance(a);
    const double db = line.signedDistance(b);
    if (!((da <= 0.0 && 0.0 < db) || (db <= 0.0 && 0.0 < da))) return false;
    c->h = da / (da - db);
    c->rising = da <= db;
    c->at = a * (1.0 - c->h) + b * c->h;
    return true;
}

int PolyShape2::cutByLine(const Line2D& line) {
    const int32_t n = prec.count();
    DynArray<CutSite> rising, falling;
    EdgeCrossing c;
    for (int32_t i = 0; i < n; ++i) {
        if (!edgeCrossing(line, i, &c)) continue;
        const int32_t va = c.from, vb = c.to, next = c.next;
        const double h = c.h;
        int32_t site;
        if (h < kEndSnap) {
            // At the start vertex: a fresh edge at that vertex goes in front of this one.
            site = appendEdge(va, i);
            for (int32_t k = 0; k < prec.count(); ++k)
                if (k != site && prec[k].vertexID >= 0 && prec[k].next == i) prec[k].next = site;
        } else if (h > 1.0 - kEndSnap) {
            site = appendEdge(vb, next);
            prec[i].next = site;
        } else {
            const int32_t vx = appendPointOnEdge(c.at, va, vb, h);
            // Two edges at the crossing, E1 then E2 along the edge; E1 is the site whose link the pairing
            // exchanges.
            site = appendEdge(vx, prec.count() + 1);
            appendEdge(vx, next);
            prec[i].next = site;
        }
        CutSite s{site, line.paramOf(c.at)};
        (c.rising ? rising : falling).append(s);
    }
    // Rising and falling crossings pair up into loops; an unpaired one fails the cut.
    if (rising.count() != falling.count()) return -1;
    auto byParameter = [](const CutSite& a, const CutSite& b) { return a.parameter < b.parameter; };
    std::stable_sort(rising.begin(), rising.end(), byParameter);
    std::stable_sort(falling.begin(), falling.end(), byParameter);
    for (int32_t k = 0; k < rising.count(); ++k) std::swap(prec[rising[k].edge].next, prec[falling[k].edge].next);
    return 0;
}

int PolyShape2::insertLineCrossings(const Line2D& line) {
    const int32_t n = prec.count();
    EdgeCrossing c;
    for (int32_t i = 0; i < n; ++i) {
        if (!edgeCrossing(line, i, &c) || c.h < kEndSnap || c.h > 1.0 - kEndSnap) continue;
        const int32_t vx = appendPointOnEdge(c.at, c.from, c.to, c.h);
        prec[i].next = appendEdge(vx, c.next);
    }
    return 0;
}

int PolyShape2::sliceByGrid(double xStep, double yStep, double xOrigin, double yOrigin, bool insertOnly) {
    Bounds2 box;
    for (int32_t i = 0; i < prec.count(); ++i)
        if (isLive(i) && prec[i].next >= 0) box.extendByPoint(vertexPoint(i));
    if (box.xmin > box.xmax) return 0; // nothing to cut

    DynArray<Line2D> lines;
    auto addLines = [&](double step, double origin, double lo, double hi, bool vertical) {
        if (!(step > 0.0)) return true;
        const double first = std::trunc((lo - origin) / step);
        const double last = std::trunc((hi - origin) / step);
        if (!(last - first < kMaxGridLines)) return false;
        for (double i = first; i <= last; i += 1.0) {
            const double at = origin + i * step;
            lines.append(vertical ? Line2D(Point2D(at, 0.0), Point2D(at, 1.0))
                                  : Line2D(Point2D(0.0, at), Point2D(1.0, at)));
        }
        return true;
    };
    if (!addLines(xStep, xOrigin, box.xmin, box.xmax, true) || !addLines(yStep, yOrigin, box.ymin, box.ymax, false))
        return -1;
    for (int32_t k = 0; k < lines.count(); ++k) {
        if (insertOnly)
            insertLineCrossings(lines[k]);
        else if (cutByLine(lines[k]) < 0)
            return -1;
    }
    return 0;
}
