#pragma once

#include "shading/GradientUnit.h"
#include "shading/Shader.h"

// A colour gradient laid over texture space, carried in a whole gradient-wipe settings record so that one editor
// and one gradient library serve both.
class ShaderGradient : public Shader {
public:
    ShaderGradient();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderGradient"; }

    void copyFrom(const Shader& other) override;
    // The base and the gradient settings with their stops: two different gradients are different layers.
    bool sameSettings(const Shader& other) const override;
    Shader* clone() const override;
    const char* shortName() const override { return "Gradient"; }
    const char* displayName() const override { return "Gradient"; }
    const char* editorHint() const override { return "Double-click to open the Gradient Editor"; }
    void reset() override { gradientUnit = GradientUnit(); }
    bool hasEditor() const override { return true; }
    // The gradient editor on a working copy: taken on OK (every setting but the name), dropped on Cancel.
    bool openEditor(void* parentWindow, int role, int option) override;
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax, double time,
                        bool pointSample) const override;
    void textureSize(int& width, int& height) const override;

    GradientUnit gradientUnit;
};
