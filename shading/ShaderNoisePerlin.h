#pragma once

#include "foundation/CubicSegment2.h"
#include "shading/PerlinNoise.h"
#include "shading/PerlinNoiseSettings.h"
#include "shading/Shader.h"

// "Cloudy Noise": a two-colour pattern driven by the fractal Perlin sum, as clouds, marble stripes or lava,
// with black and white points, a gamma curve, a stretch and a seed. Stored under the class keyword
// "ShaderNoise".
class ShaderNoisePerlin : public Shader {
public:
    ShaderNoisePerlin();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderNoise"; }

    void copyFrom(const Shader& other) override;
    bool sameSettings(const Shader& other) const override;
    Shader* clone() const override;
    const char* shortName() const override { return "Cloudy"; }
    const char* displayName() const override { return "Cloudy Noise"; }
    const char* editorHint() const override { return "Double-click to open the Noise Editor"; }
    void reset() override;
    bool hasEditor() const override { return true; }
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax,
                        double time, bool pointSample) const override;
    void textureSize(int& width, int& height) const override;

    const PerlinNoiseSettings& settings() const { return settings_; }
    // Replaces the settings (a preset, an editor's rows) and rebuilds what derives from them.
    void setSettings(const PerlinNoiseSettings& settings);
    PerlinNoiseSettings& editableSettings() { return settings_; }
    // Configures the generator, builds its tables and the gamma curve; run after every change of a setting.
    void refreshDerived();

    // Octave counts beyond this are cut: more octaves than a float point can double through add nothing but
    // time.
    static constexpr int kMaxOctaves = 32;

private:
    PerlinNoise generator_;
    CubicSegment2 gammaCurve_{};
    PerlinNoiseSettings settings_;
};
