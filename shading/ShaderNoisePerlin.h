#pragma once

#include "shading/NoiseShader.h"
#include "shading/PerlinNoise.h"
#include "shading/PerlinNoiseSettings.h"

// "Cloudy Noise": a two-colour pattern driven by the fractal Perlin sum, as clouds, marble stripes or lava,
// with black and white points, a gamma curve, a stretch and a seed. Stored under the class keyword
// "ShaderNoise".
class ShaderNoisePerlin : public NoiseShader<PerlinNoiseSettings, PerlinNoise> {
public:
    // Octave counts beyond this are cut: more octaves than a float point can double through add only time.
    static constexpr int kMaxOctaves = 32;

    ShaderNoisePerlin();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderNoise"; }

    bool sameSettings(const Shader& other) const override;
    Shader* clone() const override { return cloneAs<ShaderNoisePerlin>(); }
    const char* shortName() const override { return "Cloudy"; }
    const char* displayName() const override { return "Cloudy Noise"; }
    const char* editorHint() const override { return "Double-click to open the Noise Editor"; }
    void reset() override;
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax, double time,
                        bool pointSample) const override;
    void refreshDerived() override;
    // The modal noise editor: every row change reaches the shader at once; Cancel puts every setting back.
    bool openEditor(void* parentWindow, int role, int option) override;
    void applyEditorRows(VellShaderParamRows& rows) override;
    VellShaderParamRows editorRows() const;
};
