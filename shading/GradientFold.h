#pragma once
// How a gradient position outside 0..1 comes back into it by the outer-edge mode: shared by the sampling of one
// position and the sampling of rows of them, which must agree to the bit.

#include <cmath>

#include "shading/Gradient.h"

namespace gradientedges {

constexpr int kMarkerBefore = -2;

// Brings e into 0..1 by whole turns; 1 itself stays 1. Bounded by fmod so that huge offsets cannot loop.
inline double wrapIntoUnit(double e) {
    if (e < 0.0 || e > 1.0) {
        if (!std::isfinite(e)) return e;
        e = std::fmod(e, 1.0);
        if (e < 0.0) e += 1.0;
        if (e == 0.0) e = 0.0;
    }
    return e;
}

struct Folded {
    double position;
    int marker; // set when the fold already decided the marker
    bool black; // outside with the None mode
};

// Inlined always, so that a row folded with one mode keeps only that mode's arithmetic in its loop.
[[gnu::always_inline]] inline Folded fold(double a, double c, int outerEdges, int stopCount) {
    Folded f{a, 0, false};
    switch (outerEdges) {
    case Gradient::kEdgeRepeat: {
        const double d = a - c;
        if (d > 0.0) {
            f.position = d - std::trunc(d);
            if (f.position == 0.0) f.position = 0.9999;
        } else if (d == 0.0) {
            f.position = 0.0;
        } else {
            f.position = d - std::trunc(d) + 1.0;
        }
        break;
    }
    case Gradient::kEdgeMirror: {
        const double d = std::fabs(a - c);
        const double k = std::trunc(d);
        const double r = d - k;
        f.position = std::fmod(k, 2.0) == 0.0 ? r : 1.0 - r;
        break;
    }
    case Gradient::kEdgeClamp: {
        double p = a;
        if (a < 0.0)
            p = 0.0, f.marker = kMarkerBefore;
        else if (a > 1.0)
            p = 1.0, f.marker = stopCount + 2;
        f.position = wrapIntoUnit(p - c);
        break;
    }
    case Gradient::kEdgeNone:
        if (a < 0.0 || a > 1.0) {
            f.black = true;
            f.marker = a < 0.0 ? kMarkerBefore : stopCount + 2;
        } else {
            f.position = wrapIntoUnit(a - c);
        }
        break;
    default: break;
    }
    return f;
}

} // namespace gradientedges
