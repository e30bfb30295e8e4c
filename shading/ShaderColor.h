#pragma once

#include "shading/Shader.h"

// One flat colour: the default content of a new layer.
class ShaderColor : public Shader {
public:
    ShaderColor();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderColor"; }

    void copyFrom(const Shader& other) override;
    // The base, and colours within 0.001 in each component.
    bool sameSettings(const Shader& other) const override;
    Shader* clone() const override;
    const char* shortName() const override { return "Color"; }
    const char* displayName() const override { return "Basic Color"; }
    const char* editorHint() const override { return "Double-click to open the Color Picker"; }
    bool hasEditor() const override { return true; }
    // The colour dialog, starting at the current colour; on OK the chosen colour with alpha 1.
    bool openEditor(void* parentWindow, int role, int option) override;
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax, double time,
                        bool pointSample) const override;
    void textureSize(int& width, int& height) const override { width = 8, height = 8; }

    void setColor(const RGBAColor& c);
    const RGBAColor& color() const { return color_; }
    double luminance() const { return luminance_; }

private:
    RGBAColor color_{0.8f, 0.8f, 0.8f, 1.0f};
    double luminance_ = 0.8;
};
