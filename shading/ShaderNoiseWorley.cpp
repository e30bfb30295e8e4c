#include "shading/ShaderNoiseWorley.h"

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/ProceduralTextureSize.h"

namespace {

ShaderNoiseWorley* noiseOf(CommandEnabler* object) { return static_cast<ShaderNoiseWorley*>(object); }

int refreshed(CommandEnabler* object)
{
    noiseOf(object)->refreshDerived();
    return 0;
}

template <double WorleyNoiseSettings::*Field>
int readReal(CommandIO* io, CommandEnabler* object)
{
    double v;
    if (io->readDouble(&v) != 0) return -1;
    noiseOf(object)->editableSettings().*Field = v;
    return refreshed(object);
}

template <int32_t WorleyNoiseSettings::*Field>
int readInteger(CommandIO* io, CommandEnabler* object)
{
    int v;
    if (io->readSwitch(&v) != 0) return -1;
    noiseOf(object)->editableSettings().*Field = v;
    return refreshed(object);
}

template <NoiseColorPair WorleyNoiseSettings::*Field>
int readColor(CommandIO* io, CommandEnabler* object)
{
    float v[4];
    if (io->readFloats(v, 4) != 0) return -1;
    (noiseOf(object)->editableSettings().*Field).set(RGBAColor{v[0], v[1], v[2], v[3]});
    return refreshed(object);
}

template <int32_t WorleyNoiseSettings::*Field, int (*Parse)(const char*)>
int readNamed(CommandIO* io, CommandEnabler* object)
{
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    noiseOf(object)->editableSettings().*Field = Parse(name);
    return refreshed(object);
}

int readSeed(CommandIO* io, CommandEnabler* object)
{
    unsigned long v;
    if (io->readUnsignedLong(&v) != 0) return -1;
    noiseOf(object)->editableSettings().seed = v;
    return refreshed(object);
}

}  // namespace

ShaderNoiseWorley::ShaderNoiseWorley()
{
    reset();
    registerBaseKeywords();
    registerKeyword("Type", readNamed<&WorleyNoiseSettings::type, parseWorleyNoiseType>);
    registerKeyword("Method", readNamed<&WorleyNoiseSettings::method, parseWorleyNoiseMethod>);
    registerKeyword("Color1", readColor<&WorleyNoiseSettings::color1>);
    registerKeyword("Color2", readColor<&WorleyNoiseSettings::color2>);
    registerKeyword("Size", readReal<&WorleyNoiseSettings::size>);
    registerKeyword("Stretch", readReal<&WorleyNoiseSettings::stretch>);
    registerKeyword("Gamma", readReal<&WorleyNoiseSettings::gamma>);
    registerKeyword("BlackPoint", readReal<&WorleyNoiseSettings::blackPoint>);
    registerKeyword("WhitePoint", readReal<&WorleyNoiseSettings::whitePoint>);
    registerKeyword("Seed", readSeed);
    registerKeyword("RingComplexity", readInteger<&WorleyNoiseSettings::ringComplexity>);
    registerKeyword("Exponent", readReal<&WorleyNoiseSettings::exponent>);
    registerKeyword("FlatQuality", readInteger<&WorleyNoiseSettings::flatQuality>);
    worleyNoisePresets();
}

NameTable* ShaderNoiseWorley::keywordTable()
{
    static NameTable table(kKeywordTableBuckets);
    return &table;
}

void ShaderNoiseWorley::reset()
{
    shaderKind = kNoiseWorley;
    settings_ = WorleyNoiseSettings();
    refreshDerived();
}

void ShaderNoiseWorley::setSettings(const WorleyNoiseSettings& settings)
{
    settings_ = settings;
    refreshDerived();
}

void ShaderNoiseWorley::refreshDerived()
{
    const WorleyNoiseSettings& s = settings_;
    generator_.configure(s.type, s.method, static_cast<float>(1.0 / s.size), static_cast<int>(s.seed),
                         s.ringComplexity, s.exponent, s.flatQuality);
    generator_.prepare();
    if (s.gamma != 0.0) gammaCurve_ = gammaCurveFor(s.gamma);
}

int ShaderNoiseWorley::writeBody(CommandIO* io)
{
    Shader::writeBody(io);
    const WorleyNoiseSettings& s = settings_;
    const RGBAColor& c1 = s.color1.straight;
    const RGBAColor& c2 = s.color2.straight;
    io->writeFormattedLine("Type \"%s\"\n", worleyNoiseTypeName(s.type));
    io->writeFormattedLine("Method \"%s\"\n", worleyNoiseMethodName(s.method));
    io->writeFormattedLine("Color1 %g %g %g %g\n", c1.r, c1.g, c1.b, c1.a);
    io->writeFormattedLine("Color2 %g %g %g %g\n", c2.r, c2.g, c2.b, c2.a);
    io->writeFormattedLine("Size %g\n", s.size);
    io->writeFormattedLine("Stretch %g\n", s.stretch);
    io->writeFormattedLine("BlackPoint %g\n", s.blackPoint);
    io->writeFormattedLine("WhitePoint %g\n", s.whitePoint);
    io->writeFormattedLine("Gamma %g\n", s.gamma);
    io->writeFormattedLine("RingComplexity %d\n", s.ringComplexity);
    io->writeFormattedLine("Exponent %g\n", s.exponent);
    io->writeFormattedLine("FlatQuality %d\n", s.flatQuality);
    io->writeFormattedLine("Seed %lu\n", s.seed);
    return 0;
}

void ShaderNoiseWorley::copyFrom(const Shader& other)
{
    Shader::copyFrom(other);
    if (const auto* source = dynamic_cast<const ShaderNoiseWorley*>(&other)) setSettings(source->settings_);
}

bool ShaderNoiseWorley::sameSettings(const Shader& other) const
{
    const auto* o = dynamic_cast<const ShaderNoiseWorley*>(&other);
    if (o == nullptr || !equalsBase(other)) return false;
    const WorleyNoiseSettings& a = settings_;
    const WorleyNoiseSettings& b = o->settings_;
    return a.type == b.type && a.method == b.method && a.color1.nearlyEquals(b.color1) &&
           a.color2.nearlyEquals(b.color2) && a.size == b.size && a.stretch == b.stretch && a.gamma == b.gamma &&
           a.blackPoint == b.blackPoint && a.whitePoint == b.whitePoint && a.seed == b.seed &&
           a.ringComplexity == b.ringComplexity && a.exponent == b.exponent && a.flatQuality == b.flatQuality;
}

Shader* ShaderNoiseWorley::clone() const
{
    auto* copy = new ShaderNoiseWorley();
    copy->Shader::copyFrom(*this);
    copy->generator_ = generator_;
    copy->gammaCurve_ = gammaCurve_;
    copy->settings_ = settings_;
    return copy;
}

void ShaderNoiseWorley::textureSize(int& width, int& height) const
{
    width = proceduralTextureWidth();
    height = proceduralTextureHeight();
}

RGBAColor& ShaderNoiseWorley::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double, double,
                                       double, bool) const
{
    const WorleyNoiseSettings& s = settings_;
    float stretched[2];
    stretchNoisePoint(s.stretch, uMin, vMin, stretched);
    double point[3] = {stretched[0], stretched[1], 0.0};
    float o = generator_.value(point);
    o = toneMapNoise(o, s.blackPoint, s.whitePoint, s.gamma, gammaCurve_);
    out = blendNoiseColors(s.color1.premultiplied, s.color2.premultiplied, o);
    return finishNoiseColor(out, greyscale);
}
