// Colours of a gradient at a position: the outer-edge fold, the surrounding stops, the midpoint and smoothness,
// and the mixing method.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Vector3.h"
#include "shading/Gradient.h"
#include "shading/GradientFold.h"
#include "shading/GradientPairTable.h"

namespace {

constexpr double kTo01 = 0.00001525902189669642; // 1 / 65535
constexpr double kTo255 = 0.0038910505836575876; // 255 / 65535
constexpr int kMarkerEmpty = -1;
using gradientedges::fold;
using gradientedges::Folded;
using gradientedges::kMarkerBefore;

using Pair = GradientPairTable::Pair;

// Colours are taken by value: asking a colour for its other model fills that model in, and render workers share
// the gradient, so the conversion happens on a private copy.
void rgbOf(ovColor c, double out[3]) {
    out[0] = double(c.red()), out[1] = double(c.green()), out[2] = double(c.blue());
}
void hsvOf(ovColor c, double out[3]) {
    out[0] = double(c.hue()), out[1] = double(c.saturation()), out[2] = double(c.value());
}

bool mixesInHSV(int method) {
    return method == Gradient::kHSV || method == Gradient::kColorWheel;
}

uint16_t mixComponent(double start, double end, double p) {
    // Between equal ends the mix is that value; the sum below could land a rounding step under it.
    if (start == end) return static_cast<uint16_t>(static_cast<int64_t>(start));
    const double v = end * p + (1.0 - p) * start;
    return static_cast<uint16_t>(static_cast<int64_t>(v));
}

// What the mixing of the two stops works from: their colours in the method's model and the colour halfway.
Pair pairOf(const ColorStop& s0, const ColorStop& s1, int method) {
    Pair pair;
    const bool hsv = mixesInHSV(method);
    hsv ? hsvOf(s0.color, pair.start) : rgbOf(s0.color, pair.start);
    hsv ? hsvOf(s1.color, pair.end) : rgbOf(s1.color, pair.end);
    for (int i = 0; i < 3; ++i) pair.middle[i] = (pair.start[i] + pair.end[i]) * 0.5;
    const double span = s1.position - s0.position, m = s0.midPoint;
    pair.inverseSpan = 1.0 / span;
    pair.inverseToMiddle = m == 0.0 ? 0.0 : 1.0 / m;
    pair.inverseFromMiddle = m == 1.0 ? 0.0 : 1.0 / (1.0 - m);
    if (method == Gradient::kSpecialRGB) {
        // Hue and saturation of the RGB average, value the average of the two stops' values.
        ovColor average(static_cast<int>(pair.middle[0]), static_cast<int>(pair.middle[1]),
                        static_cast<int>(pair.middle[2]), ovColor::kRGB);
        double first[3], second[3];
        hsvOf(s0.color, first);
        hsvOf(s1.color, second);
        const int value = static_cast<int>((first[2] + second[2]) * 0.5);
        rgbOf(ovColor(average.hue(), average.saturation(), value, ovColor::kHSV), pair.middle);
    }
    return pair;
}

// Three components of a colour in one model; colours of stops are read in RGB. The samplers fill one in place:
// returned by value, its 16-bit fields went through the stack into a register, which stalls every sample.
struct Mixed {
    uint16_t c[3];
    bool hsv;
    ovColor color() const { return ovColor(c[0], c[1], c[2], hsv ? ovColor::kHSV : ovColor::kRGB); }
};

Mixed rgbMix(ovColor color) {
    return {{color.red(), color.green(), color.blue()}, false};
}

void mixPair(const Pair& pair, double midPoint, double u, int method, Mixed& out) {
    const double m = midPoint;
    const double* from;
    const double* to;
    double p;
    if (u <= m) {
        from = pair.start, to = pair.middle;
        p = u * pair.inverseToMiddle;
    } else {
        from = pair.middle, to = pair.end;
        p = m == 1.0 ? u - m : (u - m) * pair.inverseFromMiddle;
    }
    // A colour between two stops lies between them: a smoothness or midpoint out of its range (a damaged file)
    // would otherwise push the fraction out to where no component can hold the mix.
    if (!(p >= 0.0)) p = 0.0;
    if (p > 1.0) p = 1.0;
    out.c[0] = mixComponent(from[0], to[0], p);
    out.c[1] = mixComponent(from[1], to[1], p);
    out.c[2] = mixComponent(from[2], to[2], p);
    out.hsv = mixesInHSV(method);
}

std::vector<Pair> pairsOf(const DynArray<ColorStop>& list, int method) {
    std::vector<Pair> pairs;
    for (int i = 0; i + 1 < list.count(); ++i) pairs.push_back(pairOf(list[i], list[i + 1], method));
    return pairs;
}

// The colour of a stop list at a position (see Gradient::sampleStops); the pairs, when given, hold the mixing
// colours of the list's neighbouring stops.
void sampleList(const DynArray<ColorStop>& list, double position, int method, double smoothness, double offset,
                int outerEdges, int* marker, const std::vector<Pair>* pairs, Mixed& result) {
    const int n = list.count();
    int where = 0;
    result = Mixed{{0, 0, 0}, false};
    const Folded f = fold(position, offset, outerEdges, n);
    const double e = f.position;
    if (f.black) {
        where = f.marker;
    } else if (n == 0) {
        result = {{65535, 65535, 65535}, false};
        where = kMarkerEmpty;
    } else if (e <= list[0].position) {
        result = rgbMix(list[0].color);
        where = kMarkerBefore;
    } else if (e >= list[n - 1].position) {
        result = rgbMix(list[n - 1].color);
        where = n + 2;
    } else {
        bool found = false;
        for (int i = 0; i + 1 < n && !found; ++i)
            if (e == list[i].position) result = rgbMix(list[i].color), where = i, found = true;
        for (int i = 0; i + 1 < n && !found; ++i) {
            const double p0 = list[i].position, p1 = list[i + 1].position;
            if (!(p0 < e && e < p1)) continue;
            const auto mixWith = [&](const Pair& pair) {
                const double t = (e - p0) * pair.inverseSpan;
                const double s = smoothness;
                const double u = t * (1.0 - s) + s * (3.0 * t * t - 2.0 * t * t * t);
                mixPair(pair, list[i].midPoint, u, method, result);
            };
            // A pair made here only when no table holds it: building one per sample costs more than the mix.
            if (pairs != nullptr)
                mixWith((*pairs)[static_cast<std::size_t>(i)]);
            else
                mixWith(pairOf(list[i], list[i + 1], method));
            where = e < list[i].midPoint ? i : n > 2 ? i + 1 : 2;
            found = true;
        }
        if (!found) where = 0; // out of order or not a number: black
    }
    if (marker != nullptr) *marker = where;
}

Mixed sampledList(const DynArray<ColorStop>& list, double position, int method, double smoothness, double offset,
                  int outerEdges, int* marker, const std::vector<Pair>* pairs) {
    Mixed result;
    sampleList(list, position, method, smoothness, offset, outerEdges, marker, pairs, result);
    return result;
}

void toFloats(const Mixed& color, const Mixed& opacity, float rgba[4]) {
    // Only a colour mixed in HSV needs converting.
    const Mixed rgb = color.hsv ? rgbMix(color.color()) : color;
    for (int i = 0; i < 3; ++i) rgba[i] = static_cast<float>(rgb.c[i] * kTo01);
    rgba[3] = static_cast<float>(opacity.c[0] * kTo01);
}

} // namespace

ovColor Gradient::sampleStops(const DynArray<ColorStop>& list, double position, bool rgbOnly, double offset,
                              int outerEdges, int* marker) const {
    return sampledList(list, position, rgbOnly ? kRGB : interpType, interpSmoothness, offset, outerEdges, marker,
                       nullptr)
        .color();
}

GradientPairTable GradientPairTable::of(const Gradient& gradient) {
    GradientPairTable table;
    table.source = &gradient;
    table.color = pairsOf(gradient.colorStops, gradient.interpType);
    table.opacity = pairsOf(gradient.opacityStops, Gradient::kRGB);
    table.colorIndex = GradientStopIndex::of(gradient.colorStops, table.color, mixesInHSV(gradient.interpType));
    table.opacityIndex = GradientStopIndex::of(gradient.opacityStops, table.opacity, false);
    const DynArray<ColorStop>& stops = gradient.opacityStops;
    table.opacityConstant = true;
    table.opacityValue = stops.count() > 0 ? ovColor(stops[0].color).red() : 65535;
    for (int i = 0; i < stops.count() && table.opacityConstant; ++i)
        table.opacityConstant = ovColor(stops[i].color).red() == table.opacityValue &&
                                (i == 0 || stops[i - 1].position <= stops[i].position);
    return table;
}

bool GradientPairTable::serves(const Gradient& gradient) const {
    return source == &gradient &&
           color.size() + 1 == static_cast<std::size_t>(std::max(gradient.colorStops.count(), 1)) &&
           opacity.size() + 1 == static_cast<std::size_t>(std::max(gradient.opacityStops.count(), 1));
}

void Gradient::sampleRGBA(double position, double offset, int outerEdges, float rgba[4],
                          const GradientPairTable& table) const {
    if (!table.serves(*this)) {
        sampleRGBA(position, offset, outerEdges, rgba);
        return;
    }
    Mixed c, o;
    sampleList(colorStops, position, interpType, interpSmoothness, offset, outerEdges, nullptr, &table.color, c);
    if (table.opacityConstant) {
        // What the search would give: black where the edges make it or the position is not a number (an empty
        // list still gives full opacity there), else the one opacity.
        const Folded f = fold(position, offset, outerEdges, opacityStops.count());
        const bool black = f.black || (opacityStops.count() > 0 && std::isnan(f.position));
        o = Mixed{{black ? uint16_t(0) : table.opacityValue, 0, 0}, false};
    } else {
        sampleList(opacityStops, position, kRGB, interpSmoothness, offset, outerEdges, nullptr, &table.opacity, o);
    }
    toFloats(c, o, rgba);
}

void Gradient::sampleColorAndOpacity(double position, double offset, int outerEdges, ovColor& color,
                                     double& opacity) const {
    color = sampleStops(colorStops, position, false, offset, outerEdges);
    opacity = sampleStops(opacityStops, position, true, offset, outerEdges).red() / 65535.0;
}

void Gradient::sampleColorAndOpacity(double position, double offset, int outerEdges, uint16_t rgb[3], double& opacity,
                                     const GradientPairTable& table) const {
    Mixed c, o;
    if (table.serves(*this)) {
        // The mixes are those of the stops themselves: the table only holds what each sample would compute again.
        sampleList(colorStops, position, interpType, interpSmoothness, offset, outerEdges, nullptr, &table.color, c);
        sampleList(opacityStops, position, kRGB, interpSmoothness, offset, outerEdges, nullptr, &table.opacity, o);
    } else {
        sampleList(colorStops, position, interpType, interpSmoothness, offset, outerEdges, nullptr, nullptr, c);
        sampleList(opacityStops, position, kRGB, interpSmoothness, offset, outerEdges, nullptr, nullptr, o);
    }
    // Only a colour mixed in HSV needs converting.
    if (c.hsv) c = rgbMix(c.color());
    rgb[0] = c.c[0], rgb[1] = c.c[1], rgb[2] = c.c[2];
    opacity = o.c[0] / 65535.0;
}

void Gradient::sampleRGBA(double position, double offset, int outerEdges, float rgba[4], int* colorMarker,
                          int* opacityMarker) const {
    Mixed c, o;
    sampleList(colorStops, position, interpType, interpSmoothness, offset, outerEdges, colorMarker, nullptr, c);
    sampleList(opacityStops, position, kRGB, interpSmoothness, offset, outerEdges, opacityMarker, nullptr, o);
    toFloats(c, o, rgba);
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
        double c[3];
        rgbOf(s.color, c);
        if (c[0] != 65535 || c[1] != 65535 || c[2] != 65535) return true;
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
