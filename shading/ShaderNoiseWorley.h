#pragma once

#include "shading/NoiseShader.h"
#include "shading/WorleyNoise.h"
#include "shading/WorleyNoiseSettings.h"

// "Cellular": a two-colour pattern driven by cellular noise in four types and four distance methods, with the
// cloudy noise shader's tone mapping, colours and stretch.
class ShaderNoiseWorley : public NoiseShader<WorleyNoiseSettings, WorleyNoise> {
public:
    ShaderNoiseWorley();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderNoiseWorley"; }

    bool sameSettings(const Shader& other) const override;
    Shader* clone() const override { return cloneAs<ShaderNoiseWorley>(); }
    const char* shortName() const override { return "Cellular"; }
    const char* displayName() const override { return "Cellular"; }
    const char* editorHint() const override { return "Double-click to open the Cellular Noise Editor"; }
    void reset() override;
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax, double time,
                        bool pointSample) const override;
    void refreshDerived() override;
    // The modal noise editor: every row change reaches the shader at once; Cancel puts every setting back.
    bool openEditor(void* parentWindow, int role, int option) override;
    void applyEditorRows(VellShaderParamRows& rows) override;
    VellShaderParamRows editorRows() const;
};
