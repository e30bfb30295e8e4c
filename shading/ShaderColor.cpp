// One flat colour as a shader.
#include "shading/ShaderColor.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/ColorPicker.h"
#include "shading/FiniteReads.h"

namespace {

// Nothing is stored until all four numbers are read, so a failed read returns -1 and the old
// colour stays.
int readColor(CommandIO* io, CommandEnabler* object) {
    float v[4];
    if (readFiniteFloats(io, v, 4) != 0) return -1;
    static_cast<ShaderColor*>(object)->setColor(RGBAColor{v[0], v[1], v[2], v[3]});
    return 0;
}

// The comparison is strict and false for NaN, so a colour with a NaN component equals nothing, not
// even its own copy.
bool within(float a, float b) {
    return std::fabs(a - b) < 0.001f;
}

void fillShaderColorKeywords(NameTable& table) {
    Shader::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "color", readColor);
}

} // namespace

ShaderColor::ShaderColor() {
    shaderKind = kColor;
    setColor(color_);
}

NameTable* ShaderColor::keywordTable() {
    static KeywordTable keywords(fillShaderColorKeywords, kKeywordTableBuckets);
    return keywords.table();
}

// Sets the colour and its luminance as a pair. The greyscale branch of evaluate uses the stored
// luminance, so a write to color_ alone would leave it stale.
void ShaderColor::setColor(const RGBAColor& c) {
    color_ = c;
    luminance_ = shadingLuminance(c.r, c.g, c.b);
}

int ShaderColor::writeBody(CommandIO* io) {
    Shader::writeBody(io);
    io->writeFormattedLine("color %g %g %g %g\n", color_.r, color_.g, color_.b, color_.a);
    return 0;
}

void ShaderColor::copyFrom(const Shader& other) {
    Shader::copyFrom(other);
    if (const auto* source = dynamic_cast<const ShaderColor*>(&other)) setColor(source->color_);
}

bool ShaderColor::sameSettings(const Shader& other) const {
    const auto* o = dynamic_cast<const ShaderColor*>(&other);
    return o != nullptr && equalsBase(other) && within(color_.r, o->color_.r) && within(color_.g, o->color_.g) &&
           within(color_.b, o->color_.b) && within(color_.a, o->color_.a);
}

Shader* ShaderColor::clone() const {
    auto* copy = new ShaderColor();
    copy->copyFrom(*this);
    return copy;
}

bool ShaderColor::openEditor(void* parentWindow, int, int) {
    // NaN becomes 0 and the rest is clamped, since an out-of-range conversion to unsigned is
    // undefined. For example 0.8 gives 52428, shifted to 204, and 204 / 255 gives 0.8 again, so
    // accepting an unchanged colour does not make it drift.
    auto toByte = [](float c) {
        const double clamped = std::isnan(c) ? 0.0 : std::fmin(std::fmax(c, 0.0f), 1.0f);
        return static_cast<uint8_t>(static_cast<unsigned>(clamped * 65535.0) >> 8);
    };
    uint8_t rgb[3] = {toByte(color_.r), toByte(color_.g), toByte(color_.b)};
    if (!pickColor(parentWindow, rgb)) return false;
    // c / 255 so that white is exactly 1 (the old (c x 256) / 65535 stored 0.99611).
    setColor(RGBAColor{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f});
    return true;
}

// A flat colour ignores footprint and time. The greyscale answer is opaque and drops the colour's
// own alpha.
RGBAColor& ShaderColor::evaluate(RGBAColor& out, bool greyscale, double, double, double, double, double, bool) const {
    if (greyscale) {
        const float l = static_cast<float>(luminance_);
        out = RGBAColor{l, l, l, 1.0f};
    } else {
        out = color_;
    }
    return out;
}
