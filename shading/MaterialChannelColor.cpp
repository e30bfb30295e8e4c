// The colour channel of a surface.
#include "shading/MaterialChannelColor.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/ChannelSample.h"

namespace {

// The cast is unchecked. It holds because the handlers using it are registered only in this kind's
// keyword table.
MaterialChannelColor* kindOf(CommandEnabler* object) {
    return static_cast<MaterialChannelColor*>(object);
}

int readColor(CommandIO* io, CommandEnabler* object) {
    // The numbers are read into a local array first, so a failed read leaves the channel's colour
    // as it was.
    float v[4];
    if (io->readFloats(v, 4) != 0) return -1;
    kindOf(object)->color = RGBAColor{v[0], v[1], v[2], v[3]};
    return 0;
}

int readUseBaseColor(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    kindOf(object)->useBaseColor = value != 0;
    return 0;
}

void fillColorKeywords(NameTable& table) {
    MaterialChannel::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "color", readColor);
    CommandEnabler::registerKeywordIn(table, "useBaseColor", readUseBaseColor);
}

// Absorbs small rounding differences, such as those left by writing a colour as text with %g and
// reading it back. A NaN is near nothing, itself included.
bool near(float a, float b) {
    return std::fabs(a - b) <= 0.001f;
}

} // namespace

MaterialChannelColor::MaterialChannelColor() {
    valueKind = kColor;
    // Member initializers have run by now, so the template starts out with the default grey.
    setTemplateColor(color);
}

NameTable* MaterialChannelColor::keywordTable() {
    static KeywordTable keywords(fillColorKeywords, 61);
    return keywords.table();
}

int MaterialChannelColor::writeBody(CommandIO* io) {
    io->writeFormattedLine("color %g %g %g %g\n", color.r, color.g, color.b, color.a);
    io->writeFormattedLine("useBaseColor %d\n", useBaseColor ? 1 : 0);
    return MaterialChannel::writeBody(io);
}

void MaterialChannelColor::reset() {
    MaterialChannel::reset();
    useBaseColor = true;
    color = RGBAColor{0.8f, 0.8f, 0.8f, 1.0f};
}

// The copy is filled before relink, which then adjusts the scene references of the copied layers.
// The caller owns the result.
MaterialChannel* MaterialChannelColor::cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const {
    auto* copy = new MaterialChannelColor();
    copy->copyKindFrom(*this);
    copy->relink(target, source, copyMode);
    return copy;
}

void MaterialChannelColor::copyKindFrom(const MaterialChannel& other) {
    copyFrom(other);
    // Another kind has no base colour to offer; then only the base part is taken and both fields
    // here stay unchanged.
    if (const auto* source = dynamic_cast<const MaterialChannelColor*>(&other)) {
        useBaseColor = source->useBaseColor;
        color = source->color;
    }
}

bool MaterialChannelColor::isSameAs(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const MaterialChannelColor*>(&other);
    return o && equals(other) && useBaseColor == o->useBaseColor && near(color.r, o->color.r) &&
           near(color.g, o->color.g) && near(color.b, o->color.b) && near(color.a, o->color.a);
}

bool MaterialChannelColor::equalsWithin(const MaterialChannel& other) const {
    const auto* o = dynamic_cast<const MaterialChannelColor*>(&other);
    // The cheap field comparisons come first, so the layers' shaders are compared only when the
    // own fields already agree.
    return o && useBaseColor == o->useBaseColor && near(color.r, o->color.r) && near(color.g, o->color.g) &&
           near(color.b, o->color.b) && near(color.a, o->color.a) && MaterialChannel::equalsWithin(other);
}

RGBAColor& MaterialChannelColor::evaluateSimple(RGBAColor& out, bool greyscale, double u, double v, double time) const {
    MaterialChannel::evaluateSimple(out, greyscale, u, v, time);
    // The base colour shows only through what the layers leave uncovered. With red 0.1 at alpha
    // 0.25 over a base red of 0.8, the result is 0.1 + 0.75 * 0.8 = 0.7. Adding without
    // multiplying the layers' colour by alpha is right because their answer is already
    // premultiplied.
    if (useBaseColor && out.a < 1.0f) {
        const float rest = 1.0f - out.a;
        out.r += rest * color.r, out.g += rest * color.g, out.b += rest * color.b, out.a += rest * color.a;
    }
    return out;
}

ShaderBlock& MaterialChannelColor::newLayerTemplate() {
    // The colour is a public field that can change without notice, so the template is refreshed at
    // each request. The returned reference is to the channel's one shared template, which the next
    // request rewrites.
    setTemplateColor(color);
    return MaterialChannel::newLayerTemplate();
}

RGBAColor& MaterialChannelColor::evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool) const {
    if (!active) return out = RGBAColor{};
    // The base goes in as a pointer to the field, and null means that nothing lies beneath the
    // layers.
    return evaluateAt(out, sample, time, useBaseColor ? &color : nullptr, false);
}
