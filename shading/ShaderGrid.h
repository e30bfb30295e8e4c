#pragma once

#include "shading/GridSettings.h"
#include "shading/Shader.h"

// Anti-aliased line patterns over texture space: graph paper, or rings (circles, squares, triangles) crossed by
// spokes, over a fill colour. Lines are box-filtered against the sample's footprint in closed form, so thin
// lines fade instead of flickering as the footprint grows.
class ShaderGrid : public Shader {
public:
    ShaderGrid();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderGrid"; }

    void copyFrom(const Shader& other) override;
    bool sameSettings(const Shader& other) const override;
    Shader* clone() const override;
    const char* shortName() const override { return "Grid"; }
    const char* displayName() const override { return "Grid"; }
    const char* editorHint() const override { return "Double-click to open the Grid Editor"; }
    void reset() override;
    bool hasEditor() const override { return true; }
    // The modal "Grid Editor": every row change reaches the shader at once; Cancel puts every setting back.
    bool openEditor(void* parentWindow, int role, int option) override;
    void applyEditorRows(VellShaderParamRows& rows) override;
    // The rows of the editor, each at the shader's current value.
    VellShaderParamRows editorRows() const;
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax, double time,
                        bool pointSample) const override;
    void textureSize(int& width, int& height) const override;

    // Takes every setting of a preset record but its name.
    void setSource(const GridSettings& source) { settings.copyValuesFrom(source); }

    GridSettings settings;
};

// The fraction of the interval [a, b] covered by the line between -m and m after the interval is reduced to
// one period (periodic families) or taken as it is (spokes).
double gridLineCoverage(double a, double b, double m, bool periodic);
