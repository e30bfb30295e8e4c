// "Cloudy Noise": a two-colour pattern driven by the fractal Perlin sum.
#include "shading/ShaderNoisePerlin.h"

#include <cmath>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"

namespace {

using Self = ShaderNoisePerlin;
using S = PerlinNoiseSettings;

// The block closes with "end ShaderNoise" even when it was opened as "ShaderNoisePerlin".
int readEnd(CommandIO* io, CommandEnabler* object) {
    return CommandEnabler::handleEnd(io, object);
}

// Turns the stored complexity into an octave count without converting an out-of-range double to
// int, which is undefined in C++. NaN gives 0, values above limit give limit, and values below -1
// give -1. The rest lose their fraction towards zero, so with a limit of 32, 4.9 becomes 4, 40
// becomes 32 and -0.5 becomes 0.
int truncatedCount(double v, int limit) {
    if (std::isnan(v)) return 0;
    if (v > limit) return limit;
    if (v < -1.0) return -1;
    return static_cast<int>(v);
}

// Each reader is bound at compile time to one settings field through a member pointer. The
// keywords must match the words writeBody puts out, or a stored setting finds no reader.
void fillShaderNoisePerlinKeywords(NameTable& table) {
    Shader::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "Type", readNoiseName<Self, &S::type, parsePerlinNoiseType>);
    CommandEnabler::registerKeywordIn(table, "Color1", readNoiseColor<Self, &S::color1>);
    CommandEnabler::registerKeywordIn(table, "Color2", readNoiseColor<Self, &S::color2>);
    CommandEnabler::registerKeywordIn(table, "Size", readNoiseReal<Self, &S::size>);
    CommandEnabler::registerKeywordIn(table, "Complexity", readNoiseReal<Self, &S::complexity>);
    CommandEnabler::registerKeywordIn(table, "Stretch", readNoiseReal<Self, &S::stretch>);
    CommandEnabler::registerKeywordIn(table, "Persistence", readNoiseReal<Self, &S::persistence>);
    CommandEnabler::registerKeywordIn(table, "Narrow", readNoiseReal<Self, &S::narrow>);
    CommandEnabler::registerKeywordIn(table, "Gamma", readNoiseReal<Self, &S::gamma>);
    CommandEnabler::registerKeywordIn(table, "BlackPoint", readNoiseReal<Self, &S::blackPoint>);
    CommandEnabler::registerKeywordIn(table, "WhitePoint", readNoiseReal<Self, &S::whitePoint>);
    CommandEnabler::registerKeywordIn(table, "NumStripes", readNoiseReal<Self, &S::numStripes>);
    CommandEnabler::registerKeywordIn(table, "Seed", readNoiseSeed<Self>);
    CommandEnabler::registerKeywordIn(table, "end", readEnd);
}

} // namespace

// The virtual reset call resolves to this class's version during construction, so the generator
// and gamma curve already match the default settings when the constructor ends.
ShaderNoisePerlin::ShaderNoisePerlin() {
    reset();
    perlinNoisePresets();
}

// One table serves all shaders of this class. It is a local static, constructed on the first call,
// and holds no per-shader state because the readers receive the object as an argument.
NameTable* ShaderNoisePerlin::keywordTable() {
    static KeywordTable keywords(fillShaderNoisePerlinKeywords, kKeywordTableBuckets);
    return keywords.table();
}

// The derived state is refreshed last, since it is computed from the settings just assigned.
void ShaderNoisePerlin::reset() {
    shaderKind = kNoisePerlin;
    settings_ = PerlinNoiseSettings();
    refreshDerived();
}

// Rebuilds the generator and gamma curve from the settings. It has to follow any change to
// settings_, because evaluate sees complexity, size, persistence and seed only through the
// generator.
void ShaderNoisePerlin::refreshDerived() {
    PerlinNoise fresh;
    // Only the generator gets the cut octave count; settings_ keeps the value as entered, so
    // writeBody stores 4.9 although 4 octaves are summed.
    fresh.configure(settings_.type, truncatedCount(settings_.complexity, kMaxOctaves),
                    static_cast<float>(settings_.size), 1.0f, static_cast<float>(settings_.persistence),
                    static_cast<int>(settings_.seed));
    generator_ = fresh;
    // Prepared after the assignment, on the member that evaluate samples.
    generator_.prepare();
    rebuildGammaCurve();
}

int ShaderNoisePerlin::writeBody(CommandIO* io) {
    Shader::writeBody(io);
    const PerlinNoiseSettings& s = settings_;
    // The straight colours are stored; evaluate blends the premultiplied ones.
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

// Colours are compared with a tolerance and the other settings exactly. A shader of another class
// is unequal, and the cast result is tested before it is used.
bool ShaderNoisePerlin::sameSettings(const Shader& other) const {
    const auto* o = dynamic_cast<const ShaderNoisePerlin*>(&other);
    if (o == nullptr || !equalsBase(other)) return false;
    const PerlinNoiseSettings& a = settings_;
    const PerlinNoiseSettings& b = o->settings_;
    return a.type == b.type && a.color1.nearlyEquals(b.color1) && a.color2.nearlyEquals(b.color2) && a.size == b.size &&
           a.complexity == b.complexity && a.persistence == b.persistence && a.stretch == b.stretch &&
           a.narrow == b.narrow && a.gamma == b.gamma && a.blackPoint == b.blackPoint && a.whitePoint == b.whitePoint &&
           a.numStripes == b.numStripes && a.seed == b.seed;
}

// Samples the single point (uMin, vMin). The far corner, the time and the point-sample flag have
// no influence on the result.
RGBAColor& ShaderNoisePerlin::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double, double, double,
                                       bool) const {
    const PerlinNoiseSettings& s = settings_;
    float point[2];
    stretchNoisePoint(s.stretch, uMin, vMin, point);
    const float n = generator_.fractalSum2Prepared(point);
    // Shifts a signed sum into the range for tone mapping: -1 becomes 0, 0 becomes 0.5 and 1
    // becomes 1.
    float o = (n + 1.0f) * 0.5f;
    o = toneMapNoise(o, s.blackPoint, s.whitePoint, s.gamma, gammaCurve_);

    const RGBAColor& c1 = s.color1.premultiplied;
    const RGBAColor& c2 = s.color2.premultiplied;
    if (s.type == PerlinNoiseSettings::kMarble) {
        // Only whole stripes count, so 5.9 acts as 5.
        const double stripes = std::trunc(std::isnan(s.numStripes) ? 0.0 : s.numStripes);
        // A ramp of stripes * uMin bent by a sine whose phase the noise shifts: o = 0.5 shifts
        // nothing, o = 0.75 shifts half a period. The sine's swing is a quarter of narrow.
        const double r = std::sin(2.0 * kPi * (uMin + 2.0 * (o - 0.5))) * (s.narrow * 0.25) + stripes * uMin;
        const double k = std::trunc(r);
        const double h = s.narrow * 0.5;
        double f = 0.0;
        bool inStripe = true;
        // A line is drawn around each whole number of r, with f running from 0 at its centre to 1
        // or -1 at its edges. With h = 0.25, r = 2.1 gives f = 0.4 and r = 2.9 gives -0.4.
        if (r - k < h)
            f = (r - k) / h;
        else if ((k + 1.0) - r < h)
            f = (r - (k + 1.0)) / h;
        else
            inStripe = false;
        // Truncation makes r - k negative for negative r, so a tiny h can drive f far below -1:
        // -0.5 / 0.005 is -100. Such points take the first colour.
        if (!inStripe || f <= -100.0)
            out = c1;
        else
            out = blendNoiseColors(c1, c2, static_cast<float>(std::fabs(std::cos(f * kPi / 2.0))));
    } else {
        // Cloud and lava share this blend; the type reaches the noise itself through the
        // generator.
        out = blendNoiseColors(c1, c2, o);
    }
    return finishNoiseColor(out, greyscale);
}
