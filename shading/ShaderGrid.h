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
