// The specular channel: the highlight of a surface.
#include "shading/MaterialChannelSpecular.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/ChannelSample.h"

namespace {

using Kind = MaterialChannelSpecular;

void fillSpecularKeywords(NameTable& table) {
    MaterialChannel::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "brightness", MaterialChannel::readDoubleField<Kind, &Kind::brightness>);
    CommandEnabler::registerKeywordIn(table, "sharpness", MaterialChannel::readDoubleField<Kind, &Kind::sharpness>);
}

} // namespace

MaterialChannelSpecular::MaterialChannelSpecular() {
    valueKind = kValue;
    // New layers start as flat opaque white, the same answer a lit sample gets without active
    // layers.
    setTemplateColor(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
}

NameTable* MaterialChannelSpecular::keywordTable() {
    static KeywordTable keywords(fillSpecularKeywords, 61);
    return keywords.table();
}

int MaterialChannelSpecular::writeBody(CommandIO* io) {
    io->writeFormattedLine("brightness %g\n", brightness);
    io->writeFormattedLine("sharpness %g\n", sharpness);
    return MaterialChannel::writeBody(io);
}

void MaterialChannelSpecular::reset() {
    // The base part is cleared first, then the kind's own defaults are set.
    MaterialChannel::reset();
    brightness = 0.2;
    sharpness = 80.0;
}

MaterialChannel* MaterialChannelSpecular::cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const {
    auto* copy = new MaterialChannelSpecular();
    copy->copyKindFrom(*this);
    copy->relink(target, source, copyMode);
    return copy;
}

void MaterialChannelSpecular::copyKindFrom(const MaterialChannel& other) {
    copyFrom(other);
    // For a channel of another kind the cast is null, and brightness and sharpness keep their
    // values.
    if (const auto* source = dynamic_cast<const Kind*>(&other)) {
        brightness = source->brightness;
        sharpness = source->sharpness;
    }
}

bool MaterialChannelSpecular::isSameAs(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    // Exact comparison: sharpness 80 and 80.0005 differ here, yet match in equalsWithin.
    return o && equals(other) && brightness == o->brightness && sharpness == o->sharpness;
}

bool MaterialChannelSpecular::equalsWithin(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const Kind*>(&other);
    return o && std::fabs(brightness - o->brightness) <= 0.001 && std::fabs(sharpness - o->sharpness) <= 0.001 &&
           MaterialChannel::equalsWithin(other);
}

bool MaterialChannelSpecular::isEmpty() const {
    // With no brightness there is no highlight, whatever the layers hold; sharpness plays no part.
    return brightness == 0.0 || MaterialChannel::isEmpty();
}

RGBAColor& MaterialChannelSpecular::evaluateSimple(RGBAColor& out, bool greyscale, double u, double v,
                                                   double time) const {
    // The preview lays the layers over opaque white, so uncovered areas show as full highlight.
    // evaluateSample passes no base instead.
    const RGBAColor white{1.0f, 1.0f, 1.0f, 1.0f};
    LayerLookup lookup;
    lookup.greyscale = greyscale;
    // The same point serves as both corners, making a footprint of zero size.
    return evaluate(out, u, v, u, v, time, &white, lookup);
}

RGBAColor& MaterialChannelSpecular::evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool lit) const {
    // Without light there is no highlight, so the layers are not evaluated at all.
    if (!active || !lit) return out = RGBAColor{};
    // Counts active layers rather than all layers, so a stack whose layers are all switched off
    // acts like an empty one and leaves the highlight at full strength.
    if (activeLayerCount() == 0) return out = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Brightness and sharpness do not enter this answer; it carries only what the layers say.
    return evaluateAt(out, sample, time, nullptr, layerLumForAlpha());
}
