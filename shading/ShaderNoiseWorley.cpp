// "Cellular": a two-colour pattern driven by cellular noise.
#include "shading/ShaderNoiseWorley.h"

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"

namespace {

using Self = ShaderNoiseWorley;
using S = WorleyNoiseSettings;

// "RingComplexity" and "FlatQuality" are whole numbers, read in the switch form.
template <auto Field>
int readInteger(CommandIO* io, CommandEnabler* object) {
    int v;
    // A nonzero result leaves before v is read, so a failed line changes no setting.
    if (io->readSwitch(&v) != 0) return -1;
    auto* shader = static_cast<Self*>(object);
    // The cast is unchecked and relies on this table being used with ShaderNoiseWorley objects,
    // the class whose keywordTable returns it.
    shader->editableSettings().*Field = v;
    // Refreshing after each value keeps the generator in step with the settings, whichever keyword
    // comes last in the block.
    shader->refreshDerived();
    return 0;
}

// Covers the settings that writeBody stores. The two integer fields use readInteger, the real ones
// readNoiseReal. Unlike the cloudy noise table, this one registers no "end" reader of its own.
void fillShaderNoiseWorleyKeywords(NameTable& table) {
    Shader::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "Type", readNoiseName<Self, &S::type, parseWorleyNoiseType>);
    CommandEnabler::registerKeywordIn(table, "Method", readNoiseName<Self, &S::method, parseWorleyNoiseMethod>);
    CommandEnabler::registerKeywordIn(table, "Color1", readNoiseColor<Self, &S::color1>);
    CommandEnabler::registerKeywordIn(table, "Color2", readNoiseColor<Self, &S::color2>);
    CommandEnabler::registerKeywordIn(table, "Size", readNoiseReal<Self, &S::size>);
    CommandEnabler::registerKeywordIn(table, "Stretch", readNoiseReal<Self, &S::stretch>);
    CommandEnabler::registerKeywordIn(table, "Gamma", readNoiseReal<Self, &S::gamma>);
    CommandEnabler::registerKeywordIn(table, "BlackPoint", readNoiseReal<Self, &S::blackPoint>);
    CommandEnabler::registerKeywordIn(table, "WhitePoint", readNoiseReal<Self, &S::whitePoint>);
    CommandEnabler::registerKeywordIn(table, "Seed", readNoiseSeed<Self>);
    CommandEnabler::registerKeywordIn(table, "RingComplexity", readInteger<&S::ringComplexity>);
    CommandEnabler::registerKeywordIn(table, "Exponent", readNoiseReal<Self, &S::exponent>);
    CommandEnabler::registerKeywordIn(table, "FlatQuality", readInteger<&S::flatQuality>);
}

} // namespace

// As reset runs here, a new shader can be evaluated before any setting has been read or edited.
ShaderNoiseWorley::ShaderNoiseWorley() {
    reset();
    worleyNoisePresets();
}

// The table is constructed on the first call and shared by all cellular shaders; callers get a
// pointer to it and do not own it.
NameTable* ShaderNoiseWorley::keywordTable() {
    static KeywordTable keywords(fillShaderNoiseWorleyKeywords, kKeywordTableBuckets);
    return keywords.table();
}

// Assigning a fresh settings object restores each field's default, including fields added later.
// The generator and curve are then rebuilt to match.
void ShaderNoiseWorley::reset() {
    shaderKind = kNoiseWorley;
    settings_ = WorleyNoiseSettings();
    refreshDerived();
}

// Must run after every change to settings_, because evaluate uses type, method, size, seed and the
// three cell parameters only through the generator configured here.
void ShaderNoiseWorley::refreshDerived() {
    const WorleyNoiseSettings& s = settings_;
    // The generator receives the reciprocal of size, so a size of 0.25 is passed as 4 and larger
    // sizes give larger cells. This needs a nonzero size. The cloudy noise shader passes its size
    // unchanged.
    generator_.configure(s.type, s.method, static_cast<float>(1.0 / s.size), static_cast<int>(s.seed), s.ringComplexity,
                         s.exponent, s.flatQuality);
    generator_.prepare();
    rebuildGammaCurve();
}

// Type and method are stored by name rather than by number, and the colours in straight form. The
// base class writes its lines first.
int ShaderNoiseWorley::writeBody(CommandIO* io) {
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

// The base settings must agree too. Colours may differ within the tolerance of nearlyEquals, while
// numbers, types and the seed must match exactly, so a slightly moved slider already counts as a
// change.
bool ShaderNoiseWorley::sameSettings(const Shader& other) const {
    const auto* o = dynamic_cast<const ShaderNoiseWorley*>(&other);
    if (o == nullptr || !equalsBase(other)) return false;
    const WorleyNoiseSettings& a = settings_;
    const WorleyNoiseSettings& b = o->settings_;
    return a.type == b.type && a.method == b.method && a.color1.nearlyEquals(b.color1) &&
           a.color2.nearlyEquals(b.color2) && a.size == b.size && a.stretch == b.stretch && a.gamma == b.gamma &&
           a.blackPoint == b.blackPoint && a.whitePoint == b.whitePoint && a.seed == b.seed &&
           a.ringComplexity == b.ringComplexity && a.exponent == b.exponent && a.flatQuality == b.flatQuality;
}

// One sample at (uMin, vMin); the far corner, time and point-sample flag are ignored, so the
// footprint is not averaged here.
RGBAColor& ShaderNoiseWorley::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double, double, double,
                                       bool) const {
    const WorleyNoiseSettings& s = settings_;
    float stretched[2];
    stretchNoisePoint(s.stretch, uMin, vMin, stretched);
    // The generator takes three coordinates; the constant 0 keeps the pattern on one plane of the
    // noise.
    double point[3] = {stretched[0], stretched[1], 0.0};
    float o = generator_.value(point);
    // The value goes in as it comes, without the shift from -1..1 that the cloudy noise shader
    // applies. gammaCurve_ must already match s.gamma, which refreshDerived sees to.
    o = toneMapNoise(o, s.blackPoint, s.whitePoint, s.gamma, gammaCurve_);
    // Mixing premultiplied colours keeps a fully transparent colour from tinting the blend.
    out = blendNoiseColors(s.color1.premultiplied, s.color2.premultiplied, o);
    return finishNoiseColor(out, greyscale);
}
