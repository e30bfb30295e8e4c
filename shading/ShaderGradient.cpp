// A colour gradient laid over texture space as a shader.
#include "shading/ShaderGradient.h"

#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/GradientWipeSampling.h"
#include "shading/ProceduralTextureSize.h"

namespace {

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "GradientUnit") != 0) return -1;
    io->pushObject(&static_cast<ShaderGradient*>(object)->gradientUnit);
    return 0;
}

// The one point of a footprint that a gradient is sampled at: its minimum corner, except that a footprint
// straddling an end of the square takes that end (the far end when it straddles both).
double pickCoordinate(double low, double high) {
    double c = low;
    if (low < 0.0 && 0.0 < high) c = 0.0;
    if (low < 1.0 && 1.0 < high) c = 1.0;
    return c;
}

void fillShaderGradientKeywords(NameTable& table) {
    Shader::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
}

} // namespace

ShaderGradient::ShaderGradient() {
    shaderKind = kGradient;
}

NameTable* ShaderGradient::keywordTable() {
    static KeywordTable keywords(fillShaderGradientKeywords, kKeywordTableBuckets);
    return keywords.table();
}

int ShaderGradient::writeBody(CommandIO* io) {
    Shader::writeBody(io);
    gradientUnit.writeBlock(io);
    return 0;
}

void ShaderGradient::copyFrom(const Shader& other) {
    Shader::copyFrom(other);
    if (const auto* source = dynamic_cast<const ShaderGradient*>(&other)) gradientUnit = source->gradientUnit;
}

bool ShaderGradient::sameSettings(const Shader& other) const {
    const auto* o = dynamic_cast<const ShaderGradient*>(&other);
    if (o == nullptr || !equalsBase(other)) return false;
    // The unit's name is not a setting of the layer.
    GradientUnit mine(o->gradientUnit.Name);
    mine = gradientUnit;
    return mine.sameSettings(o->gradientUnit);
}

Shader* ShaderGradient::clone() const {
    auto* copy = new ShaderGradient();
    copy->copyFrom(*this);
    return copy;
}

void ShaderGradient::textureSize(int& width, int& height) const {
    width = proceduralTextureWidth();
    height = proceduralTextureHeight();
}

RGBAColor& ShaderGradient::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax,
                                    double, bool) const {
    const double u = pickCoordinate(uMin, uMax);
    const double v = pickCoordinate(vMin, vMax);
    const Gradient& gradient = gradientUnit.gradient;
    double x, y;
    if (gradient.type == Gradient::kLinear) {
        x = v, y = u;
    } else {
        x = (0.5 - u) * 2.0;
        y = (v - 0.5) * 2.0;
        if (gradient.type == Gradient::kTriangle) y = -y;
    }
    out = sampleGradientAt(gradient, x, y, true);
    if (greyscale) {
        const float value = gradient.hasTransparency() ? out.a : shadingLuminance(out.r, out.g, out.b);
        out = RGBAColor{value, value, value, 1.0f};
    }
    return out;
}
