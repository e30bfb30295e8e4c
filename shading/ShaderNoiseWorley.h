#pragma once

#include "foundation/CubicSegment2.h"
#include "shading/Shader.h"
#include "shading/WorleyNoise.h"
#include "shading/WorleyNoiseSettings.h"

// "Cellular": a two-colour pattern driven by cellular noise in four types and four distance methods, with the
// cloudy noise shader's tone mapping, colours and stretch.
class ShaderNoiseWorley : public Shader {
public:
    ShaderNoiseWorley();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderNoiseWorley"; }

    void copyFrom(const Shader& other) override;
    bool sameSettings(const Shader& other) const override;
    Shader* clone() const override;
    const char* shortName() const override { return "Cellular"; }
    const char* displayName() const override { return "Cellular"; }
    const char* editorHint() const override { return "Double-click to open the Cellular Noise Editor"; }
    void reset() override;
    bool hasEditor() const override { return true; }
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax,
                        double time, bool pointSample) const override;
    void textureSize(int& width, int& height) const override;

    const WorleyNoiseSettings& settings() const { return settings_; }
    void setSettings(const WorleyNoiseSettings& settings);
    WorleyNoiseSettings& editableSettings() { return settings_; }
    void refreshDerived();

private:
    WorleyNoise generator_;
    CubicSegment2 gammaCurve_{};
    WorleyNoiseSettings settings_;
};
