// The reflectivity channel: what a surface mirrors.
#include "shading/MaterialChannelReflectivity.h"

#include <algorithm>
#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/ChannelSample.h"

namespace {

using Kind = MaterialChannelReflectivity;

void fillReflectivityKeywords(NameTable& table) {
    MaterialChannel::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "amount", MaterialChannel::readDoubleField<Kind, &Kind::amount>);
    CommandEnabler::registerKeywordIn(table, "raytraceAmount",
                                      MaterialChannel::readDoubleField<Kind, &Kind::raytraceAmount>);
    CommandEnabler::registerKeywordIn(table, "numRays", MaterialChannel::readIntField<Kind, &Kind::numRays>);
    CommandEnabler::registerKeywordIn(table, "spread", MaterialChannel::readDoubleField<Kind, &Kind::spread>);
    CommandEnabler::registerKeywordIn(table, "falloffStart",
                                      MaterialChannel::readDoubleField<Kind, &Kind::falloffStart>);
    CommandEnabler::registerKeywordIn(table, "falloffEnd", MaterialChannel::readDoubleField<Kind, &Kind::falloffEnd>);
}

// Tolerance for the real-valued settings; the ray count is compared exactly instead.
bool near(double a, double b) {
    return std::fabs(a - b) <= 0.001;
}

} // namespace

MaterialChannelReflectivity::MaterialChannelReflectivity() {
    valueKind = kColor;
    setTemplateColor(RGBAColor{0.8f, 0.8f, 1.0f, 1.0f});
}

NameTable* MaterialChannelReflectivity::keywordTable() {
    static KeywordTable keywords(fillReflectivityKeywords, 61);
    return keywords.table();
}

int MaterialChannelReflectivity::writeBody(CommandIO* io) {
    io->writeFormattedLine("amount %g\n", amount);
    io->writeFormattedLine("raytraceAmount %g\n", raytraceAmount);
    io->writeFormattedLine("numRays %d\n", numRays);
    io->writeFormattedLine("spread %g\n", spread);
    io->writeFormattedLine("falloffStart %g\n", falloffStart);
    io->writeFormattedLine("falloffEnd %g\n", falloffEnd);
    return MaterialChannel::writeBody(io);
}

// The base reset drops the layers, and with both amounts at zero the channel then counts as empty.
void MaterialChannelReflectivity::reset() {
    MaterialChannel::reset();
    amount = raytraceAmount = spread = falloffStart = falloffEnd = 0.0;
    numRays = 1;
}

MaterialChannel* MaterialChannelReflectivity::cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const {
    auto* copy = new MaterialChannelReflectivity();
    copy->copyKindFrom(*this);
    copy->relink(target, source, copyMode);
    return copy;
}

void MaterialChannelReflectivity::copyKindFrom(const MaterialChannel& other) {
    copyFrom(other);
    // Settings are taken only from a channel of this kind; from another kind just the base part
    // arrives.
    if (const auto* source = dynamic_cast<const Kind*>(&other)) {
        amount = source->amount;
        raytraceAmount = source->raytraceAmount;
        numRays = source->numRays;
        spread = source->spread;
        falloffStart = source->falloffStart;
        falloffEnd = source->falloffEnd;
    }
}

bool MaterialChannelReflectivity::isSameAs(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && equals(other) && amount == o->amount && raytraceAmount == o->raytraceAmount && numRays == o->numRays &&
           spread == o->spread && falloffStart == o->falloffStart && falloffEnd == o->falloffEnd;
}

bool MaterialChannelReflectivity::equalsWithin(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && near(amount, o->amount) && near(raytraceAmount, o->raytraceAmount) && numRays == o->numRays &&
           near(spread, o->spread) && near(falloffStart, o->falloffStart) && near(falloffEnd, o->falloffEnd) &&
           MaterialChannel::equalsWithin(other);
}

bool MaterialChannelReflectivity::isEmpty() const {
    if (amount == 0.0 && raytraceAmount == 0.0) return true;
    // A nonzero raytraceAmount keeps the channel in use even without layers. Otherwise the layered
    // environment is the only source, and the base class decides.
    return raytraceAmount == 0.0 && MaterialChannel::isEmpty();
}

namespace {

// The latitude-longitude coordinates of the mirror direction of the view at a point.
void reflectedCoordinates(const Vector3& eye, const Vector3& point, const Vector3& normal, double& u, double& v) {
    // The view vector points from the surface to the eye; mirroring it about the normal gives the
    // outgoing direction r. Looking straight along a normal of (0,0,1) gives r = (0,0,1), which
    // lands at u = 0.5, v = 0.5.
    const Vector3 view = Vector3::normalized(eye - point);
    const Vector3 r = Vector3::normalized(2.0 * normal.dot(view) * normal - view);
    double x = -r.z, y = -r.x;
    const double length = std::sqrt(x * x + y * y);
    // The length is zero when r points straight up or down. The division is skipped there, and v
    // alone tells the direction: about 1 for up, 0 for down.
    if (length > 0.0) x /= length, y /= length;
    double angle = std::atan2(y, x);
    // atan2 answers from -pi to pi, while the map needs 0 to 1. A quarter turn below zero,
    // -1.5708, becomes 4.7124 and so u = 0.75.
    if (angle < 0.0) angle += 6.2831854;
    u = angle * 0.1591549;
    // Rounding can push r.y slightly past 1, where asin would return NaN, hence the clamp. The
    // outer fmin keeps v from exceeding 1 for the same reason.
    v = std::fmin((std::asin(std::clamp(r.y, -1.0, 1.0)) + 1.5707963) * 0.3183098, 1.0);
}

} // namespace

RGBAColor& MaterialChannelReflectivity::evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool) const {
    out = RGBAColor{};
    // Written as a negated comparison so that a NaN amount is turned away together with zero and
    // negative ones.
    if (!active || !(amount > 0.0) || (layerCount() == 0 && raytraceAmount == 0.0)) return out;
    double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
    // Builds the box in the map that encloses the mirror directions of the four corners. If the
    // bump channel has already tilted this sample's normals, the reflection follows the relief.
    for (int i = 0; i < 4; ++i) {
        double u, v;
        reflectedCoordinates(sample.eye, sample.cornerPoints[i], sample.cornerNormals[i], u, v);
        if (i == 0) {
            uMin = uMax = u, vMin = vMax = v;
        } else {
            uMin = std::fmin(uMin, u), uMax = std::fmax(uMax, u);
            vMin = std::fmin(vMin, v), vMax = std::fmax(vMax, v);
        }
    }
    // The centre's own coordinates show which way round the box runs: a centre outside it means
    // the footprint is the complement.
    double uc, vc;
    reflectedCoordinates(sample.eye, sample.point, sample.normal, uc, vc);
    // Corners on both sides of the map's seam: the footprint runs the other way round, across the seam.
    if (uc < uMin || uc > uMax || uMax - uMin > 0.5) std::swap(uMin, uMax);
    if (vc < vMin || vc > vMax || vMax - vMin > 0.5) std::swap(vMin, vMax);
    LayerLookup lookup;
    lookup.lumForAlpha = layerLumForAlpha();
    // After the swaps, a minimum above its maximum marks an axis that wraps; a box in normal order
    // takes a single lookup.
    if (uMin <= uMax && vMin <= vMax) {
        evaluate(out, uMin, vMin, uMax, vMax, time, nullptr, lookup);
    } else {
        RGBAColor a, b;
        // A wrapped footprint is looked up in two parts, one from 0 up and one ending at 1.
        // Corners at u = 0.05 and 0.95 are swapped to uMin 0.95 and uMax 0.05, giving the parts 0
        // to 0.05 and 0.95 to 1.
        const double a0 = uMin <= uMax ? uMin : 0.0, a1 = vMin <= vMax ? vMin : 0.0;
        const double b2 = uMin <= uMax ? uMax : 1.0, b3 = vMin <= vMax ? vMax : 1.0;
        evaluate(a, a0, a1, uMax, vMax, time, nullptr, lookup);
        evaluate(b, uMin, vMin, b2, b3, time, nullptr, lookup);
        // Each part counts by its share of the area, so the two equal strips of that example weigh
        // one half each.
        const double areaA = (uMax - a0) * (vMax - a1), areaB = (b2 - uMin) * (b3 - vMin);
        const double sum = areaA + areaB;
        const double wa = sum != 0.0 ? areaA / sum : areaA, wb = sum != 0.0 ? areaB / sum : areaB;
        out = RGBAColor{float(wa * a.r + wb * b.r), float(wa * a.g + wb * b.g), float(wa * a.b + wb * b.b),
                        float(wa * a.a + wb * b.a)};
    }
    const float scale = static_cast<float>(amount);
    // Alpha is scaled along with the colours, which keeps the result premultiplied.
    out.r *= scale, out.g *= scale, out.b *= scale, out.a *= scale;
    return out;
}
