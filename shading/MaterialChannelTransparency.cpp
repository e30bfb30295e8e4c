// The transparency channel: how much light passes a surface and how it bends.
#include "shading/MaterialChannelTransparency.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/ChannelSample.h"

namespace {

using Kind = MaterialChannelTransparency;

// The base keywords go in first, then the four that writeBody writes, so a written block can be
// read back by the same names.
void fillTransparencyKeywords(NameTable& table) {
    MaterialChannel::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "amount", MaterialChannel::readDoubleField<Kind, &Kind::amount>);
    CommandEnabler::registerKeywordIn(table, "refraction", MaterialChannel::readDoubleField<Kind, &Kind::refraction>);
    CommandEnabler::registerKeywordIn(table, "numRays", MaterialChannel::readIntField<Kind, &Kind::numRays>);
    CommandEnabler::registerKeywordIn(table, "spread", MaterialChannel::readDoubleField<Kind, &Kind::spread>);
}

// The bound is absolute and inclusive, so 0.3 and 0.3005 are near while 0.3 and 0.302 are not. A
// NaN is near nothing.
bool near(double a, double b) {
    return std::fabs(a - b) <= 0.001;
}

} // namespace

MaterialChannelTransparency::MaterialChannelTransparency() {
    valueKind = kValue;
    setTemplateColor(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
}

// The static table is built on the first call and then shared by every channel of this class.
NameTable* MaterialChannelTransparency::keywordTable() {
    static KeywordTable keywords(fillTransparencyKeywords, 61);
    return keywords.table();
}

// %g keeps six significant digits: 1.23456789 is written as 1.23457, a difference equalsWithin
// accepts but isSameAs does not.
int MaterialChannelTransparency::writeBody(CommandIO* io) {
    io->writeFormattedLine("amount %g\n", amount);
    io->writeFormattedLine("refraction %g\n", refraction);
    io->writeFormattedLine("numRays %d\n", numRays);
    io->writeFormattedLine("spread %g\n", spread);
    return MaterialChannel::writeBody(io);
}

void MaterialChannelTransparency::reset() {
    MaterialChannel::reset();
    amount = 0.0;
    refraction = 1.0;
    numRays = 1;
    spread = 0.0;
}

// The settings are copied before relink, which then works on the copied layers. The caller owns
// the returned channel.
MaterialChannel* MaterialChannelTransparency::cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const {
    auto* copy = new MaterialChannelTransparency();
    copy->copyKindFrom(*this);
    copy->relink(target, source, copyMode);
    return copy;
}

// The shared part is taken from any kind of channel; the four numbers follow only when the other
// is a transparency channel too, and otherwise keep their values.
void MaterialChannelTransparency::copyKindFrom(const MaterialChannel& other) {
    copyFrom(other);
    if (const auto* source = dynamic_cast<const Kind*>(&other)) {
        amount = source->amount;
        refraction = source->refraction;
        numRays = source->numRays;
        spread = source->spread;
    }
}

// An exact comparison; a channel of another class fails the cast and is never the same.
bool MaterialChannelTransparency::isSameAs(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && equals(other) && amount == o->amount && refraction == o->refraction && numRays == o->numRays &&
           spread == o->spread;
}

bool MaterialChannelTransparency::equalsWithin(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && near(amount, o->amount) && near(refraction, o->refraction) && numRays == o->numRays &&
           near(spread, o->spread) && MaterialChannel::equalsWithin(other);
}

// An amount of 0 with a refraction of 1.5 is not empty, because either setting alone can change
// what is seen.
bool MaterialChannelTransparency::isEmpty() const {
    return amount <= 0.0 && refraction == 1.0 && MaterialChannel::isEmpty();
}

// Without active layers the colour starts as opaque white, which is also passed to the layers as
// their base.
RGBAColor& MaterialChannelTransparency::evaluateSimple(RGBAColor& out, bool greyscale, double u, double v,
                                                       double time) const {
    const RGBAColor white{1.0f, 1.0f, 1.0f, 1.0f};
    LayerLookup lookup;
    lookup.greyscale = greyscale;
    if (activeLayerCount() > 0)
        evaluate(out, u, v, u, v, time, &white, lookup);
    else
        out = white;
    // The amount removes alpha: 0.25 turns an alpha of 1 into 0.75, and 1 leaves nothing.
    out.a = static_cast<float>(out.a * (1.0 - amount));
    return out;
}

// White stands for no modulation. The amount is not applied here, so a caller has to combine it
// with this colour itself.
RGBAColor& MaterialChannelTransparency::evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool) const {
    if (!active || activeLayerCount() == 0) return out = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    return evaluateAt(out, sample, time, nullptr, false);
}
