// The bump channel: the relief of a surface.
#include "shading/MaterialChannelBump.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/ChannelSample.h"

namespace {

using Kind = MaterialChannelBump;

// Base keywords go into the same table as the kind's own, so one lookup serves both when a channel
// is read back.
void fillBumpKeywords(NameTable& table) {
    MaterialChannel::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "amount", MaterialChannel::readDoubleField<Kind, &Kind::amount>);
}

} // namespace

MaterialChannelBump::MaterialChannelBump() {
    valueKind = kValue;
    setTemplateColor(RGBAColor{0.0f, 0.0f, 0.0f, 0.0f});
}

NameTable* MaterialChannelBump::keywordTable() {
    // A static local is built at the first call and then shared by all bump channels.
    static KeywordTable keywords(fillBumpKeywords, 61);
    return keywords.table();
}

int MaterialChannelBump::writeBody(CommandIO* io) {
    io->writeFormattedLine("amount %g\n", amount);
    return MaterialChannel::writeBody(io);
}

void MaterialChannelBump::reset() {
    MaterialChannel::reset();
    amount = 0.0;
}

// Copies settings and layers first, then relinks the copy, because relink works on the layers the
// copy already holds. The new channel belongs to the caller.
MaterialChannel* MaterialChannelBump::cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const {
    auto* copy = new MaterialChannelBump();
    copy->copyKindFrom(*this);
    copy->relink(target, source, copyMode);
    return copy;
}

void MaterialChannelBump::copyKindFrom(const MaterialChannel& other) {
    copyFrom(other);
    // Given another kind, the cast yields null: the base part is still copied and amount keeps its
    // value.
    if (const auto* source = dynamic_cast<const Kind*>(&other)) amount = source->amount;
}

bool MaterialChannelBump::isSameAs(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && equals(other) && amount == o->amount;
}

bool MaterialChannelBump::equalsWithin(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && std::fabs(amount - o->amount) <= 0.001 && MaterialChannel::equalsWithin(other);
}

namespace {

// The normal tilted along the two surface directions by the height field's slopes, or left as it is when the
// result has no length.
Vector3 tilted(const Vector3& n, const Vector3& dPdu, const Vector3& dPdv, double a, double b) {
    // For a normal (0,0,1) with dPdu (1,0,0) and dPdv (0,1,0), a = 0.3 and b = 0 give (-0.3,0,1)
    // before normalizing: height rising along u leans the normal back against u.
    const Vector3 sum = n + a * n.cross(dPdv) - b * n.cross(dPdu);
    return sum.lengthSquared() > 0.0 ? Vector3::normalized(sum) : n;
}

} // namespace

RGBAColor& MaterialChannelBump::evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool) const {
    out = RGBAColor{};
    // Only an exact zero switches the relief off; a negative amount passes and tilts the other
    // way.
    if (!active || amount == 0.0 || layerCount() == 0) return out;
    float du = static_cast<float>(sample.uMax - sample.uMin);
    float dv = static_cast<float>(sample.vMax - sample.vMin);
    bool degenerate = false;
    // A footprint without width would be compared with itself and show no slope, so a small step
    // stands in for the missing width.
    if (du == 0.0f) du = 0.001f, degenerate = true;
    if (dv == 0.0f) dv = 0.001f, degenerate = true;
    RGBAColor shifted;
    const LayerLookup lookup{true, false, sample.noClip, sample.pointSample};
    // The slope is the height here minus the height one footprint width back. Each alpha is read
    // out before the next call reuses the scratch colour.
    const float hu =
        evaluate(shifted, sample.uMin - du, sample.vMin, sample.uMax - du, sample.vMax, time, nullptr, lookup).a;
    const float hv =
        evaluate(shifted, sample.uMin, sample.vMin - dv, sample.uMax, sample.vMax - dv, time, nullptr, lookup).a;
    evaluate(out, sample.uMin, sample.vMin, sample.uMax, sample.vMax, time, nullptr, lookup);
    double gu = out.a - hu, gv = out.a - hv;
    if (degenerate) gu *= 3.0, gv *= 3.0;
    // With amount 0.5 and heights 0.6 here and 0.4 one step back, gu is 0.2 and a is 0.3.
    const double a = 3.0 * amount * gu, b = 3.0 * amount * gv;
    // The tilt is written into the caller's sample, so whatever is evaluated later on that sample
    // sees the new normals. Evaluating twice tilts twice.
    sample.normal = tilted(sample.normal, sample.dPdu, sample.dPdv, a, b);
    if (sample.hasCornerNormals)
        for (Vector3& corner : sample.cornerNormals) corner = tilted(corner, sample.dPdu, sample.dPdv, a, b);
    return out;
}
