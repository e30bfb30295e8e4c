#include "shading/ShaderNoisePerlin.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/ProceduralTextureSize.h"

namespace {


ShaderNoisePerlin* noiseOf(CommandEnabler* object) { return static_cast<ShaderNoisePerlin*>(object); }

// Every handler ends by refreshing what derives from the settings.
int refreshed(CommandEnabler* object)
{
    noiseOf(object)->refreshDerived();
    return 0;
}

template <double PerlinNoiseSettings::*Field>
int readReal(CommandIO* io, CommandEnabler* object)
{
    double v;
    if (io->readDouble(&v) != 0) return -1;
    noiseOf(object)->editableSettings().*Field = v;
    return refreshed(object);
}

template <NoiseColorPair PerlinNoiseSettings::*Field>
int readColor(CommandIO* io, CommandEnabler* object)
{
    float v[4];
    if (io->readFloats(v, 4) != 0) return -1;
    (noiseOf(object)->editableSettings().*Field).set(RGBAColor{v[0], v[1], v[2], v[3]});
    return refreshed(object);
}

int readType(CommandIO* io, CommandEnabler* object)
{
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    noiseOf(object)->editableSettings().type = parsePerlinNoiseType(name);
    return refreshed(object);
}

int readSeed(CommandIO* io, CommandEnabler* object)
{
    unsigned long v;
    if (io->readUnsignedLong(&v) != 0) return -1;
    noiseOf(object)->editableSettings().seed = v;
    return refreshed(object);
}

// The block closes with "end ShaderNoise" even when it was opened as "ShaderNoisePerlin".
int readEnd(CommandIO* io, CommandEnabler* object) { return CommandEnabler::handleEnd(io, object); }

int truncatedCount(double v, int limit)
{
    if (std::isnan(v)) return 0;
    if (v > limit) return limit;
    if (v < -1.0) return -1;
    return static_cast<int>(v);
}

}  // namespace

ShaderNoisePerlin::ShaderNoisePerlin()
{
    reset();
    registerBaseKeywords();
    registerKeyword("Type", readType);
    registerKeyword("Color1", readColor<&PerlinNoiseSettings::color1>);
    registerKeyword("Color2", readColor<&PerlinNoiseSettings::color2>);
    registerKeyword("Size", readReal<&PerlinNoiseSettings::size>);
    registerKeyword("Complexity", readReal<&PerlinNoiseSettings::complexity>);
    registerKeyword("Stretch", readReal<&PerlinNoiseSettings::stretch>);
    registerKeyword("Persistence", readReal<&PerlinNoiseSettings::persistence>);
    registerKeyword("Narrow", readReal<&PerlinNoiseSettings::narrow>);
    registerKeyword("Gamma", readReal<&PerlinNoiseSettings::gamma>);
    registerKeyword("BlackPoint", readReal<&PerlinNoiseSettings::blackPoint>);
    registerKeyword("WhitePoint", readReal<&PerlinNoiseSettings::whitePoint>);
    registerKeyword("NumStripes", readReal<&PerlinNoiseSettings::numStripes>);
    registerKeyword("Seed", readSeed);
    registerKeyword("end", readEnd);
    perlinNoisePresets();
}

NameTable* ShaderNoisePerlin::keywordTable()
{
    static NameTable table(kKeywordTableBuckets);
    return &table;
}

void ShaderNoisePerlin::reset()
{
    shaderKind = kNoisePerlin;
    settings_ = PerlinNoiseSettings();
    refreshDerived();
}

void ShaderNoisePerlin::setSettings(const PerlinNoiseSettings& settings)
{
    settings_ = settings;
    refreshDerived();
}

void ShaderNoisePerlin::refreshDerived()
{
    PerlinNoise fresh;
    fresh.configure(settings_.type, truncatedCount(settings_.complexity, kMaxOctaves),
                    static_cast<float>(settings_.size), 1.0f, static_cast<float>(settings_.persistence),
                    static_cast<int>(settings_.seed));
    generator_ = fresh;
    generator_.prepare();
    if (settings_.gamma != 0.0) gammaCurve_ = gammaCurveFor(settings_.gamma);
}

int ShaderNoisePerlin::writeBody(CommandIO* io)
{
    Shader::writeBody(io);
    const PerlinNoiseSettings& s = settings_;
    const RGBAColor& c1 = s.color1.straight;
    const RGBAColor& c2 = s.color2.straight;
    io->writeFormattedLine("Type \"%s\"\n", perlinNoiseTypeName(s.type));
    io->writeFormattedLine("Color1 %g %g %g %g\n", c1.r, c1.g, c1.b, c1.a);
    io->writeFormattedLine("Color2 %g %g %g %g\n", c2.r, c2.g, c2.b, c2.a);
    io->writeFormattedLine("Size %g\n", s.size);
    io->writeFormattedLine("Complexity %g\n", s.complexity);
    io->writeFormattedLine("Persistence %g\n", s.persistence);
    io->writeFormattedLine("Stretch %g\n", s.stretch);
    io->writeFormattedLine("BlackPoint %g\n", s.blackPoint);
    io->writeFormattedLine("WhitePoint %g\n", s.whitePoint);
    io->writeFormattedLine("Gamma %g\n", s.gamma);
    io->writeFormattedLine("Narrow %g\n", s.narrow);
    io->writeFormattedLine("NumStripes %g\n", s.numStripes);
    io->writeFormattedLine("Seed %lu\n", s.seed);
    return 0;
}

void ShaderNoisePerlin::copyFrom(const Shader& other)
{
    Shader::copyFrom(other);
    if (const auto* source = dynamic_cast<const ShaderNoisePerlin*>(&other)) setSettings(source->settings_);
}

bool ShaderNoisePerlin::sameSettings(const Shader& other) const
{
    const auto* o = dynamic_cast<const ShaderNoisePerlin*>(&other);
    if (o == nullptr || !equalsBase(other)) return false;
    const PerlinNoiseSettings& a = settings_;
    const PerlinNoiseSettings& b = o->settings_;
    return a.type == b.type && a.color1.nearlyEquals(b.color1) && a.color2.nearlyEquals(b.color2) &&
           a.size == b.size && a.complexity == b.complexity && a.persistence == b.persistence &&
           a.stretch == b.stretch && a.narrow == b.narrow && a.gamma == b.gamma && a.blackPoint == b.blackPoint &&
           a.whitePoint == b.whitePoint && a.numStripes == b.numStripes && a.seed == b.seed;
}

Shader* ShaderNoisePerlin::clone() const
{
    auto* copy = new ShaderNoisePerlin();
    copy->Shader::copyFrom(*this);
    copy->generator_ = generator_;
    copy->gammaCurve_ = gammaCurve_;
    copy->settings_ = settings_;
    return copy;
}

void ShaderNoisePerlin::textureSize(int& width, int& height) const
{
    width = proceduralTextureWidth();
    height = proceduralTextureHeight();
}

RGBAColor& ShaderNoisePerlin::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double, double,
                                       double, bool) const
{
    const PerlinNoiseSettings& s = settings_;
    float point[2];
    stretchNoisePoint(s.stretch, uMin, vMin, point);
    const float n = generator_.fractalSum2Prepared(point);
    float o = (n + 1.0f) * 0.5f;
    o = toneMapNoise(o, s.blackPoint, s.whitePoint, s.gamma, gammaCurve_);

    const RGBAColor& c1 = s.color1.premultiplied;
    const RGBAColor& c2 = s.color2.premultiplied;
    if (s.type == PerlinNoiseSettings::kMarble) {
        const double stripes = std::trunc(std::isnan(s.numStripes) ? 0.0 : s.numStripes);
        const double r = std::sin(2.0 * kPi * (uMin + 2.0 * (o - 0.5))) * (s.narrow * 0.25) + stripes * uMin;
        const double k = std::trunc(r);
        const double h = s.narrow * 0.5;
        double f = 0.0;
        bool inStripe = true;
        if (r - k < h) f = (r - k) / h;
        else if ((k + 1.0) - r < h) f = (r - (k + 1.0)) / h;
        else inStripe = false;
        if (!inStripe || f <= -100.0) out = c1;
        else out = blendNoiseColors(c1, c2, static_cast<float>(std::fabs(std::cos(f * kPi / 2.0))));
    } else {
        out = blendNoiseColors(c1, c2, o);
    }
    return finishNoiseColor(out, greyscale);
}
