// Colours of a gradient at a position: the outer-edge fold, the surrounding stops, the midpoint and smoothness,
// and the mixing method.

#include <cmath>

#include "foundation/Vector3.h"
#include "shading/Gradient.h"

namespace {

constexpr double kTo01 = 0.00001525902189669642; // 1 / 65535
constexpr double kTo255 = 0.0038910505836575876; // 255 / 65535
constexpr int kMarkerEmpty = -1;
constexpr int kMarkerBefore = -2;

// Brings e into 0..1 by whole turns; 1 itself stays 1. Bounded by fmod so that huge offsets cannot loop.
double wrapIntoUnit(double e) {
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

Folded fold(double a, double c, int outerEdges, int stopCount) {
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

struct Components {
    double v[3];
};

// Colours are taken by value: asking a colour for its other model fills that model in, and render workers share
// the gradient, so the conversion happens on a private copy.
Components rgbOf(ovColor c) {
    return {{double(c.red()), double(c.green()), double(c.blue())}};
}
Components hsvOf(ovColor c) {
    return {{double(c.hue()), double(c.saturation()), double(c.value())}};
}

uint16_t mixComponent(double start, double end, double p) {
    const double v = end * p + (1.0 - p) * start;
    return static_cast<uint16_t>(static_cast<int64_t>(v));
}

ovColor mixStops(const ColorStop& s0, const ColorStop& s1, double u, int method) {
    const double m = s0.midPoint;
    const bool hsv = method == Gradient::kHSV || method == Gradient::kColorWheel;
    const Components a = hsv ? hsvOf(s0.color) : rgbOf(s0.color);
    const Components b = hsv ? hsvOf(s1.color) : rgbOf(s1.color);
    Components mid{{(a.v[0] + b.v[0]) * 0.5, (a.v[1] + b.v[1]) * 0.5, (a.v[2] + b.v[2]) * 0.5}};
    if (method == Gradient::kSpecialRGB) {
        // Hue and saturation of the RGB average, value the average of the two stops' values.
        ovColor average(static_cast<int>(mid.v[0]), static_cast<int>(mid.v[1]), static_cast<int>(mid.v[2]),
                        ovColor::kRGB);
        const int value = static_cast<int>((hsvOf(s0.color).v[2] + hsvOf(s1.color).v[2]) * 0.5);
        ovColor special(average.hue(), average.saturation(), value, ovColor::kHSV);
        mid = rgbOf(special);
    }
    const Components* from;
    const Components* to;
    double p;
    if (u <= m) {
        from = &a, to = &mid;
        p = m == 0.0 ? 0.0 : u / m;
    } else {
        from = &mid, to = &b;
        p = m == 1.0 ? u - m : (u - m) / (1.0 - m);
    }
    // A colour between two stops lies between them: a smoothness or midpoint out of its range (a damaged file)
    // would otherwise push the fraction out to where no component can hold the mix.
    if (!(p >= 0.0)) p = 0.0;
    if (p > 1.0) p = 1.0;
    const uint16_t c0 = mixComponent(from->v[0], to->v[0], p);
    const uint16_t c1 = mixComponent(from->v[1], to->v[1], p);
    const uint16_t c2 = mixComponent(from->v[2], to->v[2], p);
    return ovColor(c0, c1, c2, hsv ? ovColor::kHSV : ovColor::kRGB);
}

} // namespace

ovColor Gradient::sampleStops(const DynArray<ColorStop>& list, double position, bool rgbOnly, double offset,
                              int outerEdges, int* marker) const {
    const int method = rgbOnly ? kRGB : interpType;
    const int n = list.count();
    int where = 0;
    ovColor result(0, 0, 0, ovColor::kRGB);
    const Folded f = fold(position, offset, outerEdges, n);
    const double e = f.position;
    if (f.black) {
        where = f.marker;
    } else if (n == 0) {
        result = ovColor(65535, 65535, 65535, ovColor::kRGB);
        where = kMarkerEmpty;
    } else if (e <= list[0].position) {
        result = list[0].color;
        where = kMarkerBefore;
    } else if (e >= list[n - 1].position) {
        result = list[n - 1].color;
        where = n + 2;
    } else {
        bool found = false;
        for (int i = 0; i + 1 < n && !found; ++i)
            if (e == list[i].position) result = list[i].color, where = i, found = true;
        for (int i = 0; i + 1 < n && !found; ++i) {
            const double p0 = list[i].position, p1 = list[i + 1].position;
            if (!(p0 < e && e < p1)) continue;
            const double t = (e - p0) / (p1 - p0);
            const double s = interpSmoothness;
            const double u = t * (1.0 - s) + s * (3.0 * t * t - 2.0 * t * t * t);
            result = mixStops(list[i], list[i + 1], u, method);
            where = e < list[i].midPoint ? i : n > 2 ? i + 1 : 2;
            found = true;
        }
        if (!found) where = 0; // out of order or not a number: black
    }
    if (marker != nullptr) *marker = where;
    return result;
}

void Gradient::sampleColorAndOpacity(double position, double offset, int outerEdges, ovColor& color,
                                     double& opacity) const {
    color = sampleStops(colorStops, position, false, offset, outerEdges);
    opacity = sampleStops(opacityStops, position, true, offset, outerEdges).red() / 65535.0;
}

void Gradient::sampleRGBA(double position, double offset, int outerEdges, float rgba[4], int* colorMarker,
                          int* opacityMarker) const {
    const ovColor c = sampleStops(colorStops, position, false, offset, outerEdges, colorMarker);
    const ovColor o = sampleStops(opacityStops, position, true, offset, outerEdges, opacityMarker);
    rgba[0] = static_cast<float>(c.red() * kTo01);
    rgba[1] = static_cast<float>(c.green() * kTo01);
    rgba[2] = static_cast<float>(c.blue() * kTo01);
    rgba[3] = static_cast<float>(o.red() * kTo01);
}

float Gradient::sampleOpacity(double position, double offset, int outerEdges, int* opacityMarker) const {
    return static_cast<float>(sampleStops(opacityStops, position, true, offset, outerEdges, opacityMarker).red() *
                              kTo01);
}

void Gradient::sampleRGBA8(double position, double offset, int outerEdges, uint8_t rgba[4], int* colorMarker,
                           int* opacityMarker) const {
    const ovColor c = sampleStops(colorStops, position, false, offset, outerEdges, colorMarker);
    const ovColor o = sampleStops(opacityStops, position, true, offset, outerEdges, opacityMarker);
    rgba[0] = static_cast<uint8_t>(c.red() * kTo255);
    rgba[1] = static_cast<uint8_t>(c.green() * kTo255);
    rgba[2] = static_cast<uint8_t>(c.blue() * kTo255);
    rgba[3] = static_cast<uint8_t>(o.red() * kTo255);
}

uint8_t Gradient::sampleOpacity8(double position, double offset, int outerEdges, int* opacityMarker) const {
    return static_cast<uint8_t>(sampleStops(opacityStops, position, true, offset, outerEdges, opacityMarker).red() *
                                kTo255);
}

bool Gradient::hasTransparency() const {
    for (const ColorStop& s : opacityStops) {
        const Components c = rgbOf(s.color);
        if (c.v[0] != 65535 || c.v[1] != 65535 || c.v[2] != 65535) return true;
    }
    return false;
}

double angleDegrees(double x, double y) {
    Vector3 unit;
    Vector3::normalize(unit, Vector3(x, y, 0.0));
    const double c = -unit.y;
    if (std::fabs(1.0 - c) < 1e-8) return 0.0;
    if (std::fabs(-1.0 - c) < 1e-8) return 180.0;
    if (std::fabs(c) < 1e-8) return x >= 0.0 ? 90.0 : 270.0;
    const double a = std::acos(c) * 57.2957786667;
    return x >= 0.0 ? a : 360.0 - a;
}
