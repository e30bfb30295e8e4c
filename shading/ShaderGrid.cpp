// Anti-aliased line patterns over texture space.
#include "shading/ShaderGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/Matrix4.h"
#include "foundation/NameTable.h"
#include "foundation/Vector3.h"
#include "shading/ProceduralTextureSize.h"
#include "shading/FiniteReads.h"

namespace {

constexpr double kSqrt3 = 1.732050807568877;
constexpr double kDegreesPerRadian = 57.2957786667;
// Ordered by style value: style 1 is entry 0. Both name functions rely on this offset.
constexpr const char* kStyleNames[] = {"GridPaper", "RadialCircles", "RadialSquares", "RadialTriangles"};

ShaderGrid* gridOf(CommandEnabler* object) {
    return static_cast<ShaderGrid*>(object);
}

// The field is a template argument, so each instantiation is an ordinary function that fits the
// keyword table, with no separate reader for each setting.
template <double GridSettings::*Field>
int readReal(CommandIO* io, CommandEnabler* object) {
    double v;
    if (readFiniteDouble(io, &v) != 0) return -1;
    gridOf(object)->settings.*Field = v;
    return 0;
}

template <bool GridSettings::*Field>
int readFlag(CommandIO* io, CommandEnabler* object) {
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    gridOf(object)->settings.*Field = v != 0;
    return 0;
}

template <RGBAColor GridSettings::*Field>
int readColor(CommandIO* io, CommandEnabler* object) {
    float v[4];
    if (readFiniteFloats(io, v, 4) != 0) return -1;
    gridOf(object)->settings.*Field = RGBAColor{v[0], v[1], v[2], v[3]};
    return 0;
}

// Only a failed token read is an error. An unknown style name is accepted and becomes GridPaper.
int readStyle(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    gridOf(object)->settings.Style = parseGridStyle(name);
    return 0;
}

bool within(const RGBAColor& a, const RGBAColor& b) {
    auto close = [](float x, float y) { return std::fabs(x - y) < 0.001f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// The footprint in pattern units: two opposite corners and the bounds of the four corners.
struct Box {
    double x0, y0, x1, y1;

    // Entries 0 and 1 are diagonally opposite. The square rings use just these two, so the order
    // matters.
    void corners(Vector3 out[4]) const {
        out[0] = Vector3(x0, y0, 0.0);
        out[1] = Vector3(x1, y1, 0.0);
        out[2] = Vector3(x0, y1, 0.0);
        out[3] = Vector3(x1, y0, 0.0);
    }

    // The bounds of the four corners transformed by m.
    Box transformed(const Matrix4& m) const {
        Vector3 c[4];
        corners(c);
        // Starts inside out so that the first corner sets all four bounds. The result is an
        // axis-aligned box around the turned footprint and can be larger than it: a unit square
        // turned by 45 degrees gives a box about 1.414 wide.
        Box b{1e300, 1e300, -1e300, -1e300};
        for (const Vector3& p : c) {
            Vector3 q;
            Matrix4::transformPoint(q, m, p);
            b.x0 = std::min(b.x0, q.x), b.x1 = std::max(b.x1, q.x);
            b.y0 = std::min(b.y0, q.y), b.y1 = std::max(b.y1, q.y);
        }
        return b;
    }
};

Matrix4 rotationZ(double degrees) {
    Matrix4 m;
    m.makeEulerRotation(0.0, 0.0, degrees, "xyz");
    return m;
}

// Rings: the interval of ring distances covered by the footprint.
void ringInterval(int style, const Box& box, double& a, double& b) {
    Vector3 c[4];
    box.corners(c);
    double lo = 1e300, hi = -1e300;
    if (style == GridSettings::kRadialCircles) {
        for (const Vector3& p : c) {
            // Squared distances order the same way as distances, so two square roots at the end
            // are enough. A corner at (3, 4) gives 25 and then 5.
            const double d = p.x * p.x + p.y * p.y;
            lo = std::min(lo, d), hi = std::max(hi, d);
        }
        a = std::sqrt(lo), b = std::sqrt(hi);
    } else if (style == GridSettings::kRadialSquares) {
        for (int i = 0; i < 2; ++i) {
            const double d = std::max(std::fabs(c[i].x), std::fabs(c[i].y));
            lo = std::min(lo, d), hi = std::max(hi, d);
        }
        a = lo, b = hi;
    } else {
        for (const Vector3& p : c) {
            // Twice the largest of three edge distances, halved after the loop. The point (0, -1)
            // gives 2 and so lies on ring 1, while (0, 1) gives 1 and lies on ring 0.5.
            const double t = std::max({-2.0 * p.y, p.y - kSqrt3 * p.x, p.y + kSqrt3 * p.x});
            lo = std::min(lo, t), hi = std::max(hi, t);
        }
        a = 0.5 * lo, b = 0.5 * hi;
    }
}

// The direction of (x, y) in degrees from +y towards +x, in [0, 360); the zero vector gives 90.
double spokeAngle(double x, double y) {
    const double length = std::sqrt(x * x + y * y);
    if (length == 0.0) return 90.0;
    // The clamp keeps a rounding excess from leaving the range of acos, which would give NaN.
    const double a = std::acos(std::clamp(y / length, -1.0, 1.0)) * kDegreesPerRadian;
    // acos covers only half a turn, so the left side is mirrored: (1, 0) gives 90 and (-1, 0)
    // gives 270.
    return x < 0.0 ? 360.0 - a : a;
}

// Turns the box by the angle of the spoke nearest its centre, then measures that spoke as a
// vertical line across the box's x extent.
double spokeCoverage(const GridSettings& s, const Box& box, double W) {
    // Undoes the ring scale W / HLineSpacing, which brings x back to texture units, the units of
    // the half width m.
    const double toTexture = s.HLineSpacing / W;
    const double m = (s.VWidth / W) * 0.5;
    const double cx = (box.x0 + box.x1) * 0.5, cy = (box.y0 + box.y1) * 0.5;
    double n = 0.0;
    if (s.VLineSpacing != 0.0) {
        // Rounds to the nearest spoke, an exact half going to the lower one. With spokes every 30
        // degrees, 100 gives 3.33 and spoke 3, and 110 gives 3.67 and spoke 4. A spacing of 0
        // skips this and leaves only spoke 0.
        const double q = spokeAngle(cx, cy) / s.VLineSpacing;
        n = std::trunc(q);
        if (q - n > 0.5) n += 1.0;
    }
    const Box turned = box.transformed(rotationZ(n * s.VLineSpacing));
    double coverage = gridLineCoverage(turned.x0 * toTexture, turned.x1 * toTexture, m, false);
    // Tests spoke 0 again for boxes that begin just left of it. With a spacing of 50, an angle of
    // 359 picks spoke 7 at 350 degrees, and the spoke at 0 would be missed. The larger coverage
    // wins.
    if (box.x0 < 0.0 && box.x1 * toTexture >= -m && cy >= 0.0)
        coverage = std::max(coverage, gridLineCoverage(box.x0 * toTexture, box.x1 * toTexture, m, false));
    return coverage;
}

RGBAColor withAlpha(const RGBAColor& c, float alpha) {
    return RGBAColor{c.r, c.g, c.b, alpha};
}

// These keywords must match the words writeBody emits, or a saved grid would not read back.
void fillShaderGridKeywords(NameTable& table) {
    Shader::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "Style", readStyle);
    CommandEnabler::registerKeywordIn(table, "HVisible", readFlag<&GridSettings::HVisible>);
    CommandEnabler::registerKeywordIn(table, "HColor", readColor<&GridSettings::HColor>);
    CommandEnabler::registerKeywordIn(table, "HWidth", readReal<&GridSettings::HWidth>);
    CommandEnabler::registerKeywordIn(table, "HLineSpacing", readReal<&GridSettings::HLineSpacing>);
    CommandEnabler::registerKeywordIn(table, "HCenter", readReal<&GridSettings::HCenter>);
    CommandEnabler::registerKeywordIn(table, "HShift", readReal<&GridSettings::HShift>);
    CommandEnabler::registerKeywordIn(table, "VVisible", readFlag<&GridSettings::VVisible>);
    CommandEnabler::registerKeywordIn(table, "VColor", readColor<&GridSettings::VColor>);
    CommandEnabler::registerKeywordIn(table, "VWidth", readReal<&GridSettings::VWidth>);
    CommandEnabler::registerKeywordIn(table, "VLineSpacing", readReal<&GridSettings::VLineSpacing>);
    CommandEnabler::registerKeywordIn(table, "VCenter", readReal<&GridSettings::VCenter>);
    CommandEnabler::registerKeywordIn(table, "VShift", readReal<&GridSettings::VShift>);
    CommandEnabler::registerKeywordIn(table, "LineRotation", readReal<&GridSettings::LineRotation>);
    CommandEnabler::registerKeywordIn(table, "FillColor", readColor<&GridSettings::FillColor>);
}

} // namespace

// The whole-struct assignment also overwrites presetName, so the name is saved first and put back.
void GridSettings::copyValuesFrom(const GridSettings& other) {
    const AString name = presetName;
    *this = other;
    presetName = name;
}

const char* gridStyleName(int style) {
    return style >= 1 && style <= 4 ? kStyleNames[style - 1] : "GridPaper";
}

// Answers 1 to 4, and 1 for a null or unknown name, so the result is always a style that
// gridStyleName can write.
int parseGridStyle(const char* name) {
    for (int i = 0; i < 4; ++i)
        if (name != nullptr && std::strcmp(name, kStyleNames[i]) == 0) return i + 1;
    return 1;
}

double gridLineCoverage(double a, double b, double m, bool periodic) {
    if (a > b) std::swap(a, b);
    const double ta = std::trunc(a), tb = std::trunc(b);
    double ra = a - ta;
    // Adds the 1 lost by dropping different whole parts, so that rb does not fall below ra when
    // the interval crosses into the next cell.
    double rb = b - tb + (ta < tb ? 1.0 : 0.0);
    if (periodic) {
        // Folds the interval towards the line at 0: -0.3 to -0.2 first becomes 0.7 to 0.8, then
        // returns to -0.3 to -0.2 because it is nearer the next line.
        if (ra < 0.0 && rb < 0.0) ra += 1.0, rb += 1.0;
        if (ra > 0.5) {
            if (rb > 0.5) ra -= 1.0, rb -= 1.0;
            if (ra > 0.5 && rb < 0.5) ra -= 1.0;
        }
    }
    // These two tests must come first: they also settle an interval of zero width, which would
    // otherwise divide by zero below. An interval that merely touches the band counts as
    // uncovered.
    if (m <= ra || rb <= -m) return 0.0;
    if (-m <= ra && rb <= m) return 1.0;
    if (ra <= -m && m <= rb) return 2.0 * m / (rb - ra);
    if (-m <= ra && ra <= m && m <= rb) return (m - ra) / (rb - ra);
    if (ra <= -m && -m <= rb && rb <= m) return (rb + m) / (rb - ra);
    return 0.0;
}

ShaderGrid::ShaderGrid() {
    shaderKind = kGrid;
}

NameTable* ShaderGrid::keywordTable() {
    static KeywordTable keywords(fillShaderGridKeywords, kKeywordTableBuckets);
    return keywords.table();
}

// Returns the pattern to its defaults but keeps the preset name, and leaves the base shader's
// settings alone.
void ShaderGrid::reset() {
    settings.copyValuesFrom(GridSettings());
}

// The canvas size and preset name are not written. Numbers keep six significant digits, so a value
// such as 1/3 comes back slightly changed.
int ShaderGrid::writeBody(CommandIO* io) {
    Shader::writeBody(io);
    const GridSettings& s = settings;
    io->writeFormattedLine("Style \"%s\"\n", gridStyleName(s.Style));
    io->writeFormattedLine("HVisible %d\n", s.HVisible ? 1 : 0);
    io->writeFormattedLine("HColor %g %g %g %g\n", s.HColor.r, s.HColor.g, s.HColor.b, s.HColor.a);
    io->writeFormattedLine("HWidth %g\n", s.HWidth);
    io->writeFormattedLine("HLineSpacing %g\n", s.HLineSpacing);
    io->writeFormattedLine("HCenter %g\n", s.HCenter);
    io->writeFormattedLine("HShift %g\n", s.HShift);
    io->writeFormattedLine("VVisible %d\n", s.VVisible ? 1 : 0);
    io->writeFormattedLine("VColor %g %g %g %g\n", s.VColor.r, s.VColor.g, s.VColor.b, s.VColor.a);
    io->writeFormattedLine("VWidth %g\n", s.VWidth);
    io->writeFormattedLine("VLineSpacing %g\n", s.VLineSpacing);
    io->writeFormattedLine("VCenter %g\n", s.VCenter);
    io->writeFormattedLine("VShift %g\n", s.VShift);
    io->writeFormattedLine("FillColor %g %g %g %g\n", s.FillColor.r, s.FillColor.g, s.FillColor.b, s.FillColor.a);
    io->writeFormattedLine("LineRotation %g\n", s.LineRotation);
    return 0;
}

// Unlike reset, this takes the preset name too. A shader of another kind passes on only its base
// settings.
void ShaderGrid::copyFrom(const Shader& other) {
    Shader::copyFrom(other);
    if (const auto* source = dynamic_cast<const ShaderGrid*>(&other)) settings = source->settings;
}

// The preset name is not compared, so grids that differ only in name are equal. Colours have a
// tolerance, but the other numbers must match exactly.
bool ShaderGrid::sameSettings(const Shader& other) const {
    const auto* o = dynamic_cast<const ShaderGrid*>(&other);
    if (o == nullptr || !equalsBase(other)) return false;
    const GridSettings& a = settings;
    const GridSettings& b = o->settings;
    return a.canvasWidth == b.canvasWidth && a.canvasHeight == b.canvasHeight && a.Style == b.Style &&
           a.HVisible == b.HVisible && within(a.HColor, b.HColor) && a.HWidth == b.HWidth &&
           a.HLineSpacing == b.HLineSpacing && a.HCenter == b.HCenter && a.HShift == b.HShift &&
           a.VVisible == b.VVisible && within(a.VColor, b.VColor) && a.VWidth == b.VWidth &&
           a.VLineSpacing == b.VLineSpacing && a.VCenter == b.VCenter && a.VShift == b.VShift &&
           a.LineRotation == b.LineRotation && within(a.FillColor, b.FillColor);
}

Shader* ShaderGrid::clone() const {
    auto* copy = new ShaderGrid();
    copy->copyFrom(*this);
    return copy;
}

void ShaderGrid::textureSize(int& width, int& height) const {
    width = proceduralTextureWidth();
    height = proceduralTextureHeight();
}

// Converts the footprint to pattern units, measures how much of it the two line families cover (ch
// and cv), then mixes line colours and fill by those shares.
RGBAColor& ShaderGrid::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax,
                                double, bool) const {
    const GridSettings& s = settings;
    const double W = s.canvasWidth, H = s.canvasHeight;
    // Written as a negation so that NaN is caught as well. It must precede the divisions by W and
    // H, and such a canvas yields opaque black.
    if (!(W > 0.0) || !(H > 0.0)) {
        out = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
        return out;
    }
    const double A = W / H;
    // Centres are percentages away from the middle of the texture: 0 gives 0.5 and 50 gives 1.0.
    const double hc = s.HCenter * 0.01 + 0.5;
    const double vc = s.VCenter * 0.01 + 0.5;
    double ch = 0.0, cv = 0.0;

    if (s.Style == GridSettings::kGridPaper) {
        // Cells across the canvas: 640 wide with a spacing of 64 gives 10. A spacing of 0 falls
        // back to one cell instead of dividing by zero.
        const double sx = s.VLineSpacing != 0.0 ? W / s.VLineSpacing : 1.0;
        const double sy = s.HLineSpacing != 0.0 ? H / s.HLineSpacing : 1.0;
        Box box{(uMin - hc) * sx, (vMin - vc) * sy, (uMax - hc) * sx, (vMax - vc) * sy};
        if (s.LineRotation != 0.0) {
            // Scaled so that the rotation is isotropic in texture space.
            const double k = sy * A / sx;
            // k equals VLineSpacing / HLineSpacing: with 64 and 32 it is 2. The scale and its
            // inverse enclose the rotation, so x is still counted in columns afterwards.
            Matrix4 squeeze, unsqueeze, m1, m;
            squeeze.makeScale(k, 1.0, 1.0);
            unsqueeze.makeScale(1.0 / k, 1.0, 1.0);
            Matrix4::multiply(m1, squeeze, rotationZ(s.LineRotation));
            Matrix4::multiply(m, m1, unsqueeze);
            box = box.transformed(m);
        }
        // Shifts are percentages of one cell, so 25 moves the lines by a quarter of a cell.
        const double vShift = s.VShift * 0.01, hShift = s.HShift * 0.01;
        // Both line widths are measured against the canvas width, so A converts this one to the
        // vertical scale. On a 640 by 480 canvas, a width of 8 and a spacing of 32 give a half
        // width of 0.125 cells, a quarter of the row in all.
        ch = gridLineCoverage(box.y0 - hShift, box.y1 - hShift, (s.HWidth / W) * 0.5 * sy * A, true);
        cv = gridLineCoverage(box.x0 - vShift, box.x1 - vShift, (s.VWidth / W) * 0.5 * sx, true);
    } else {
        const double scale = s.HLineSpacing != 0.0 ? W / s.HLineSpacing : 1.0;
        // One scale serves both axes, and dividing v by A keeps the rings in proportion on a
        // canvas that is not square.
        Box box{(uMin - vc) * scale, (vMin - hc) * scale / A, (uMax - vc) * scale, (vMax - hc) * scale / A};
        // VShift is a percentage of the angle between spokes: 50 with a spacing of 30 adds 15
        // degrees to the rotation.
        if (s.LineRotation != 0.0 || s.VShift != 0.0)
            box = box.transformed(rotationZ(s.LineRotation + s.VShift * 0.01 * s.VLineSpacing));
        double a, b;
        ringInterval(s.Style, box, a, b);
        const double shift = s.HShift * 0.01;
        ch = gridLineCoverage(a - shift, b - shift, (s.HWidth / W) * 0.5 * scale, true);
        cv = spokeCoverage(s, box, W);
    }

    RGBAColor result;
    double coverage = 0.0;
    if (s.HVisible && s.VVisible) {
        result = withAlpha(s.HColor, static_cast<float>(s.HColor.a * ch));
        result.overStraight(withAlpha(s.VColor, static_cast<float>(s.VColor.a * cv)));
        // Treats the two families as independent: 0.5 and 0.5 cover 0.75, not 1.
        coverage = ch + (1.0 - ch) * cv;
    } else if (s.HVisible) {
        result = withAlpha(s.HColor, static_cast<float>(s.HColor.a * ch));
        coverage = ch;
    } else if (s.VVisible) {
        result = withAlpha(s.VColor, static_cast<float>(s.VColor.a * cv));
        coverage = cv;
    } else {
        result = s.FillColor;
        // Full coverage, as the fill is already the whole result.
        coverage = 1.0;
    }
    if ((s.HVisible || s.VVisible) && s.FillColor.a > 0.0001f && coverage < 1.0) {
        const RGBAColor fill = withAlpha(s.FillColor, static_cast<float>(s.FillColor.a * (1.0 - coverage)));
        const float lineAlpha = result.a;
        result.overStraight(fill);
        // Lines and fill occupy separate parts of the footprint, so their alphas add up. An opaque
        // line over a quarter and an opaque fill over the rest give 0.25 + 0.75 = 1, where
        // ordinary compositing would give 0.8125 and let the layers beneath show through.
        result.a = lineAlpha + fill.a;
    }
    // Greyscale reports opacity in all four channels, not the luminance of the colours.
    if (greyscale)
        out = RGBAColor{result.a, result.a, result.a, result.a};
    else
        out = result;
    return out;
}
