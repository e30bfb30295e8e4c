// A set of pixels kept as horizontal bands of x spans: the shape behind clip and paint regions.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

namespace kinemora::win {

class Region {
public:
    struct Span {
        int x0, x1; // [x0, x1)
        bool operator==(const Span&) const = default;
    };
    struct Band {
        int y0, y1; // [y0, y1)
        std::vector<Span> spans;
    };
    enum class Op { And, Or, Xor, Diff };

    Region() = default;
    static Region rect(int left, int top, int right, int bottom);
    static Region polygon(const POINT* points, int count, bool winding);
    static Region ellipse(int left, int top, int right, int bottom);

    bool empty() const { return bands_.empty(); }
    RECT bounds() const;
    bool contains(int x, int y) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    void offset(int dx, int dy);
    const std::vector<Band>& bands() const { return bands_; }
    // The region as disjoint rectangles, band by band.
    std::vector<RECT> rects() const;

    static Region combine(const Region& a, const Region& b, Op op);
    // Builds a region band by band; bands must come top to bottom, spans left to right.
    void appendBand(int y0, int y1, std::vector<Span> spans);
    Region intersected(const Region& other) const { return combine(*this, other, Op::And); }
    Region intersected(const RECT& r) const { return combine(*this, rect(r.left, r.top, r.right, r.bottom), Op::And); }
    bool operator==(const Region& other) const;

private:
    // This region within the rectangle of a band of one span.
    Region clippedTo(const Band& box) const;

    std::vector<Band> bands_;
};

} // namespace kinemora::win
