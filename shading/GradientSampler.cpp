// The gradient-wipe sampler: its set-up from the wipe settings and the sampling of one point.
#include "shading/GradientSampler.h"

#include <algorithm>
#include <cmath>

#include "shading/Gradient.h"
#include "shading/GradientUnit.h"

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kPi = 3.14159265358979323846;
// A Size of 0 stands for this width, so that nothing divides by zero.
constexpr double kSmallestSize = 0.001;

double inTurn(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

bool isAngular(int type) {
    return type == Gradient::kRadial || type == Gradient::kMirrorWrap;
}

double rawValue(int type, double x, double y) {
    switch (type) {
    case Gradient::kRadial: return angleDegrees(x, y);
    case Gradient::kMirrorWrap: {
        const double a = angleDegrees(x, y);
        return a > 180.0 ? std::fabs(a - 360.0) : a;
    }
    case Gradient::kCircle: return std::sqrt(x * x + y * y);
    case Gradient::kSquare: return std::max(std::fabs(x), std::fabs(y));
    case Gradient::kTriangle: return largestOfThree(2.0 * y, -y - kSqrt3 * x, kSqrt3 * x - y);
    default: return x;
    }
}

// Repeats of the given first width: each the one before times q, as long as the rule of the kind allows.
void buildRepeats(GradientSampler& s, double first, double q, double limit, bool withCentres, double startX,
                  double startY) {
    double w = first, total = 0.0, shiftX = 0.0, shiftY = 0.0;
    while (s.widths.size() < GradientSampler::kMostRepeats) {
        s.widths.push_back(w);
        s.inverseWidths.push_back(w != 0.0 ? 1.0 / w : 0.0);
        total += w;
        s.ends.push_back(total);
        if (withCentres) {
            shiftX += w * s.asymmetry * q * s.asymmetryDirection[0];
            shiftY += w * s.asymmetry * q * s.asymmetryDirection[1];
            s.centres.push_back({startX + shiftX, startY + shiftY});
            s.offsets.push_back({shiftX, shiftY});
        }
        w *= q;
        if (!(w > 0.0)) break;
        const bool more = s.widths.size() < 2 || (q >= 1.0 ? total < limit : w > 1.0);
        if (!more) break;
    }
}

} // namespace

double largestOfThree(double a, double b, double c) {
    return std::max(a, std::max(b, c));
}

void GradientSampler::setQuadrantRotation(double degrees) {
    const double d = inTurn(degrees);
    double c = std::cos(d * kPi / 180.0), s = std::sin(d * kPi / 180.0);
    for (int quarter = 0; quarter <= 4; ++quarter)
        if (std::fabs(d - 90.0 * quarter) < 0.001) {
            const int q = quarter % 4;
            c = q == 0 ? 1.0 : q == 2 ? -1.0 : 0.0;
            s = q == 1 ? 1.0 : q == 3 ? -1.0 : 0.0;
        }
    // Turning the point by minus the angle.
    xx = c, xy = s, yx = -s, yy = c;
}

GradientSampler GradientSampler::forUnit(const GradientUnit& unit, int width, int height) {
    GradientSampler s;
    s.pairs = GradientPairTable::of(unit.gradient);
    const int type = unit.gradient.type;
    double rotation = inTurn(unit.Rotation);
    if (type == Gradient::kLinear) rotation = inTurn(rotation - 90.0);
    double angle = std::isfinite(unit.Angle) ? unit.Angle : 360.0;
    if (angle != 0.0 && angle <= 360.0) {
        const double turns = 360.0 / angle;
        if (turns == std::floor(turns)) angle += 0.001;
    }
    s.inverseAngle = angle != 0.0 ? 1.0 / std::fabs(angle) : 1.0;
    const double stretch = unit.Stretch * 0.01;
    s.stretchOn = !(std::fabs(1.0 - stretch) <= 0.0001);
    if (std::fabs(stretch) > 0.001) {
        s.stretch = 1.0 / stretch;
    } else {
        s.stretch = 1.0;
        s.stretchOn = false;
    }
    s.stretchSquared = s.stretch * s.stretch;
    const double first = unit.Size != 0.0 ? unit.Size : kSmallestSize;
    s.inverseSize = 1.0 / first;
    s.shift = unit.Shift * 0.01;
    s.flip = unit.Flip;

    const double q = unit.ScaleRepeats * 0.01;
    s.asymmetry = unit.AsymAmount * 0.01;
    const double turn = (inTurn(unit.AsymDirection) - rotation) * kPi / 180.0;
    s.asymmetryDirection[0] = -std::sin(turn);
    s.asymmetryDirection[1] = std::cos(turn);
    const bool repeating = unit.OuterEdges == Gradient::kEdgeRepeat || unit.OuterEdges == Gradient::kEdgeMirror;
    if (s.asymmetry > 0.0 || (q != 1.0 && repeating)) {
        if (isAngular(type)) {
            buildRepeats(s, std::fabs(angle), q, 360.0, false, 0.0, 0.0);
        } else {
            const double sx = unit.StartPosition[0], sy = unit.StartPosition[1];
            const double overshoot = std::max({0.0, -sx, -sy, sx - width, sy - height});
            const double extent = 4.0 * std::max(width, height) + overshoot;
            buildRepeats(s, first, q, extent, true, sx, sy);
        }
    }
    s.setQuadrantRotation(rotation + (isAngular(type) ? 180.0 : 0.0));
    return s;
}

bool gradientPosition(const Gradient& gradient, double px, double py, const GradientSampler& s, bool wrap,
                      double& position) {
    const int type = gradient.type;
    double x, y;
    if (type == Gradient::kTriangle) {
        py = -py;
        // The inverse of a rotation is its transpose.
        x = s.xx * px + s.yx * py;
        y = s.xy * px + s.yy * py;
    } else {
        x = s.xx * px + s.xy * py;
        y = s.yx * px + s.yy * py;
    }
    double circleY2 = y * y;
    if (s.stretchOn) {
        if (type == Gradient::kLinear)
            x *= s.stretch;
        else if (type == Gradient::kCircle)
            circleY2 *= s.stretchSquared;
        else
            y *= s.stretch;
    }
    const double v = type == Gradient::kCircle ? std::sqrt(x * x + circleY2) : rawValue(type, x, y);
    const bool angular = isAngular(type);
    double t = 0.0;
    const size_t n = s.ends.size();
    if (n == 0) {
        t = v * (angular ? s.inverseAngle : s.inverseSize);
    } else if (type == Gradient::kCircle && s.asymmetry > 0.0) {
        size_t k = 0;
        double vk = 0.0;
        for (; k < n; ++k) {
            const double ox = x + s.offsets[k].x, oy = y + s.offsets[k].y;
            vk = std::sqrt(ox * ox + oy * oy);
            if (vk <= s.ends[k]) break;
        }
        if (k == n) return false;
        t = k == 0 ? vk * s.inverseWidths[0] : static_cast<double>(k);
    } else if (type == Gradient::kLinear && x < 0.0) {
        const double m = -x;
        if (m > s.ends[n - 1] - s.ends[0] || n < 2) return false;
        size_t k = 1;
        while (k < n && m > s.ends[k] - s.ends[0]) ++k;
        t = 1.0 - static_cast<double>(k) - (m - (s.ends[k - 1] - s.ends[0])) * s.inverseWidths[k];
    } else {
        if (v > s.ends[n - 1]) return false;
        const size_t k = static_cast<size_t>(std::lower_bound(s.ends.begin(), s.ends.end(), v) - s.ends.begin());
        const double before = k == 0 ? 0.0 : s.ends[k - 1];
        t = (v - before) * s.inverseWidths[k] + static_cast<double>(k);
    }
    if (!wrap && type == Gradient::kLinear)
        t = 1.0 - t;
    else if (!wrap && type == Gradient::kMirrorWrap)
        t = std::fabs(t * 1.999);
    else if (type == Gradient::kTriangle)
        t *= 0.5;
    if (s.flip) t = 1.0 - t;
    position = t;
    return true;
}

RGBAColor sampleGradient(const Gradient& gradient, double px, double py, bool colorWanted, int edgeMode,
                         const GradientSampler& s, bool wrap) {
    RGBAColor out{0.0f, 0.0f, 0.0f, 0.0f};
    double t = 0.0;
    if (!gradientPosition(gradient, px, py, s, wrap, t)) return out;
    if (colorWanted) {
        float rgba[4];
        gradient.sampleRGBA(t, s.shift, edgeMode, rgba, s.pairs);
        out.r = rgba[0], out.g = rgba[1], out.b = rgba[2], out.a = rgba[3];
    } else {
        out.a = gradient.sampleOpacity(t, s.shift, edgeMode);
    }
    return out;
}

void sampleGradientPoints(const Gradient& gradient, const double* xs, const double* ys, int count, int edgeMode,
                          const GradientSampler& s, bool wrap, RGBAColor* out) {
    // In pieces, so that the positions live on the stack; points beyond the last repeat stay transparent black.
    constexpr int kPiece = 256;
    double positions[kPiece];
    int inside[kPiece];
    float rgba[4 * kPiece];
    for (int start = 0; start < count; start += kPiece) {
        const int n = std::min(kPiece, count - start);
        int taken = 0;
        for (int k = 0; k < n; ++k) {
            out[start + k] = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
            if (gradientPosition(gradient, xs[start + k], ys[start + k], s, wrap, positions[taken]))
                inside[taken++] = start + k;
        }
        gradient.sampleRGBARow(positions, taken, s.shift, edgeMode, rgba, s.pairs);
        for (int k = 0; k < taken; ++k) {
            RGBAColor& c = out[inside[k]];
            c.r = rgba[4 * k], c.g = rgba[4 * k + 1], c.b = rgba[4 * k + 2], c.a = rgba[4 * k + 3];
        }
    }
}
