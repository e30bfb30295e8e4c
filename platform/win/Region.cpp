// Region: a set of pixels kept as horizontal bands of x spans: the shape behind clip and paint regions.
#include "platform/win/Region.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kinemora::win {

namespace {

using Spans = std::vector<Region::Span>;

// Builds, combines and queries regions whose bands run top to bottom and whose spans run left to
// right, both half-open. The polygon, ellipse and combining code all pass their rows to
// appendBand, which drops empty bands and joins equal neighbours; this keeps one form for one set
// of pixels, and operator== relies on it when it compares bands directly. Look-ups rely on the
// order: spansAt finds the band of a row by binary search, and inside then walks that band's
// spans.
const Spans* spansAt(const std::vector<Region::Band>& bands, int y) {
    // The search gives the first band that ends below y, which may also start below it. With bands
    // [0, 5) and [8, 10), y 5 finds the second, and the y0 test then reports the gap as null.
    auto it = std::upper_bound(bands.begin(), bands.end(), y,
                               [](int value, const Region::Band& band) { return value < band.y1; });
    if (it == bands.end() || y < it->y0) return nullptr;
    return &it->spans;
}

// The cursor skips spans that end at or before x and never goes back, so calls that share a cursor
// must pass x in ascending order. A single query starts it at 0.
bool inside(const Spans* spans, std::size_t& cursor, int x) {
    if (!spans) return false;
    while (cursor < spans->size() && (*spans)[cursor].x1 <= x) ++cursor;
    return cursor < spans->size() && (*spans)[cursor].x0 <= x;
}

bool apply(Region::Op op, bool a, bool b) {
    switch (op) {
    case Region::Op::And: return a && b;
    case Region::Op::Or: return a || b;
    case Region::Op::Xor: return a != b;
    case Region::Op::Diff: return a && !b;
    }
    return false;
}

// Between two neighbouring edges neither input changes, so testing the left edge decides the whole
// piece. For a = [0, 10), b = [5, 15) and Xor, the edges 0, 5, 10, 15 give [0, 5) and [10, 15).
Spans combineSpans(const Spans* a, const Spans* b, Region::Op op) {
    std::vector<int> edges;
    if (a)
        for (const auto& s : *a) edges.insert(edges.end(), {s.x0, s.x1});
    if (b)
        for (const auto& s : *b) edges.insert(edges.end(), {s.x0, s.x1});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    Spans out;
    std::size_t ca = 0, cb = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int x = edges[i];
        if (!apply(op, inside(a, ca, x), inside(b, cb, x))) continue;
        // Touching pieces are joined, so Or of the same two inputs gives the single span [0, 15)
        // and not three. Without this, equal rows could hold different spans and appendBand would
        // not merge them.
        if (!out.empty() && out.back().x1 == x)
            out.back().x1 = edges[i + 1];
        else
            out.push_back({x, edges[i + 1]});
    }
    return out;
}

} // namespace

Region Region::rect(int left, int top, int right, int bottom) {
    Region r;
    if (right > left && bottom > top) r.bands_.push_back({top, bottom, {{left, right}}});
    return r;
}

void Region::appendBand(int y0, int y1, std::vector<Span> spans) {
    if (spans.empty() || y1 <= y0) return;
    // Shapes that arrive row by row collapse here: a ten-row rectangle from polygon ends as one
    // band, which complexity() and the one-rectangle path in combine recognise.
    if (!bands_.empty() && bands_.back().y1 == y0 && bands_.back().spans == spans) {
        bands_.back().y1 = y1;
        return;
    }
    bands_.push_back({y0, y1, std::move(spans)});
}

// Each pixel row is cut by a line through its centre; the sorted crossings with the outline bound
// the filled spans. The last point joins back to the first, and fewer than three points give an
// empty region.
Region Region::polygon(const POINT* points, int count, bool winding) {
    Region r;
    if (!points || count < 3) return r;
    int yMin = INT_MAX, yMax = INT_MIN;
    for (int i = 0; i < count; ++i) {
        yMin = std::min<int>(yMin, points[i].y);
        yMax = std::max<int>(yMax, points[i].y);
    }
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = yMin; y < yMax; ++y) {
        const double sampleY = y + 0.5; // a pixel belongs to the polygon when its centre does
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& p = points[i];
            const POINT& q = points[(i + 1) % count];
            // A horizontal edge never crosses a sample line, and skipping it keeps the division
            // below from dividing by zero.
            if (p.y == q.y) continue;
            const bool upward = q.y > p.y;
            const double lo = upward ? p.y : q.y, hi = upward ? q.y : p.y;
            // Vertices lie at whole y and samples at halves, so no sample line passes through a
            // vertex and the closed outline always crosses it an even number of times.
            if (sampleY < lo || sampleY >= hi) continue;
            const double t = (sampleY - p.y) / double(q.y - p.y);
            crossings.push_back({p.x + t * (q.x - p.x), upward ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        Spans spans;
        int wind = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            // With winding, the directions add up and any non-zero sum is inside; otherwise the
            // value flips between 0 and 1. For a square within a square drawn the same way round,
            // the sums 1, 2, 1, 0 fill the inner one, while 1, 0, 1, 0 leaves it as a hole.
            wind = winding ? wind + crossings[i].direction : (wind ^ 1);
            if (wind == 0) continue;
            // Rounding picks the first pixel whose centre is at or right of the crossing: 2.5
            // gives 2, and 2.6 gives 3. The same rule for the end makes it exclusive.
            const int x0 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
            const int x1 = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
            if (x1 <= x0) continue;
            if (!spans.empty() && spans.back().x1 >= x0)
                spans.back().x1 = std::max(spans.back().x1, x1);
            else
                spans.push_back({x0, x1});
        }
        r.appendBand(y, y + 1, std::move(spans));
    }
    return r;
}

// The ellipse equation at each row's centre gives half the width of that row. For a box of 4 by 4,
// row 0 has dy -0.75 and half about 1.32, giving [1, 3); row 1 has half about 1.94, giving [0, 4).
Region Region::ellipse(int left, int top, int right, int bottom) {
    Region r;
    if (right <= left || bottom <= top) return r;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    for (int y = top; y < bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1.0) continue;
        const double half = rx * std::sqrt(1.0 - dy * dy);
        const int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
        const int x1 = static_cast<int>(std::ceil(cx + half - 0.5));
        if (x1 > x0) r.appendBand(y, y + 1, {{x0, x1}});
    }
    return r;
}

RECT Region::bounds() const {
    RECT box;
    if (bands_.empty()) return box;
    box.left = INT_MAX;
    box.right = INT_MIN;
    for (const auto& band : bands_) {
        // The order of the spans makes the first and last the extremes of a band. front() and
        // back() need at least one span, which holds because appendBand refuses a band without
        // any.
        box.left = std::min(box.left, band.spans.front().x0);
        box.right = std::max(box.right, band.spans.back().x1);
    }
    box.top = bands_.front().y0;
    box.bottom = bands_.back().y1;
    return box;
}

bool Region::contains(int x, int y) const {
    const Spans* spans = spansAt(bands_, y);
    std::size_t cursor = 0;
    return inside(spans, cursor, x);
}

int Region::complexity() const {
    if (bands_.empty()) return 1;
    return (bands_.size() == 1 && bands_[0].spans.size() == 1) ? 2 : 3;
}

void Region::offset(int dx, int dy) {
    for (auto& band : bands_) {
        band.y0 += dy;
        band.y1 += dy;
        for (auto& span : band.spans) {
            span.x0 += dx;
            span.x1 += dx;
        }
    }
}

std::vector<RECT> Region::rects() const {
    std::vector<RECT> out;
    for (const auto& band : bands_)
        for (const auto& span : band.spans) out.push_back({span.x0, band.y0, span.x1, band.y1});
    return out;
}

Region Region::combine(const Region& a, const Region& b, Op op) {
    // Clipping to one rectangle, the usual case while drawing, needs no merge of band edges: each band is cut to
    // the rectangle, which gives the bands and spans that the general merge below gives.
    if (op == Op::And) {
        const bool aIsRect = a.bands_.size() == 1 && a.bands_[0].spans.size() == 1;
        const bool bIsRect = b.bands_.size() == 1 && b.bands_[0].spans.size() == 1;
        // And gives the same result either way round, so whichever input is the rectangle serves
        // as the box; when both are, b does.
        if (aIsRect || bIsRect) return (bIsRect ? a : b).clippedTo(bIsRect ? b.bands_[0] : a.bands_[0]);
    }
    // The band edges of both inputs cut the plane into strips within which neither changes, so the
    // top row of a strip stands for all of it. Taking rows [3, 6) from a rectangle of rows [0, 10)
    // with the same x range gives strips at 0, 3, 6, 10, and the middle one comes out empty and is
    // dropped.
    std::vector<int> ys;
    for (const auto& band : a.bands_) ys.insert(ys.end(), {band.y0, band.y1});
    for (const auto& band : b.bands_) ys.insert(ys.end(), {band.y0, band.y1});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Region out;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        out.appendBand(ys[i], ys[i + 1], combineSpans(spansAt(a.bands_, ys[i]), spansAt(b.bands_, ys[i]), op));
    return out;
}

Region Region::clippedTo(const Band& box) const {
    const Span& limit = box.spans[0];
    Region out;
    for (const Band& band : bands_) {
        const int y0 = std::max(band.y0, box.y0), y1 = std::min(band.y1, box.y1);
        if (y1 <= y0) continue;
        Spans spans;
        for (const Span& span : band.spans) {
            const int x0 = std::max(span.x0, limit.x0), x1 = std::min(span.x1, limit.x1);
            if (x1 > x0) spans.push_back({x0, x1});
        }
        // Clipping can make neighbouring bands equal, and appendBand then joins them: an L of [0,
        // 10) above [0, 4), cut to x [0, 4), becomes one band.
        out.appendBand(y0, y1, std::move(spans));
    }
    return out;
}

bool Region::operator==(const Region& other) const {
    if (bands_.size() != other.bands_.size()) return false;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const auto& x = bands_[i];
        const auto& y = other.bands_[i];
        if (x.y0 != y.y0 || x.y1 != y.y1 || x.spans != y.spans) return false;
    }
    return true;
}

} // namespace kinemora::win
