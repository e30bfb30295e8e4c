#pragma once

#include "shading/Shader.h"

// One of the numbered layer pictures ("Layer Map 1", ...) that a host application hands to the effect plug-in,
// read from the texture cache's entry for that layer, or from the cache's stand-in entry where the host supplied
// none (always so in the standalone application).
class ShaderLayerMap : public Shader {
public:
    ShaderLayerMap();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderLayerMap"; }

    void copyFrom(const Shader& other) override;
    bool sameSettings(const Shader& other) const override;
    bool equalsValue(const Shader& other) const override { return sameSettings(other); }
    Shader* clone() const override;
    const char* shortName() const override { return shortName_; }
    const char* displayName() const override { return displayName_; }
    const char* editorHint() const override { return "Layer Map"; }
    void reset() override;
    bool hasEditor() const override { return false; }
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax, double time,
                        bool pointSample) const override;
    void textureSize(int& width, int& height) const override;
    bool isLayerMap() const override { return true; }
    bool usesLayer(int layer) const override { return layer == index_; }

    // Layer numbers a host can supply, and the number of a shader that shows none yet.
    static constexpr int kNoLayer = -1;
    static constexpr int kFirstLayer = 0;
    static constexpr int kLastLayer = 10;
    static bool isLayerIndex(int index) { return index == kNoLayer || (index >= kFirstLayer && index <= kLastLayer); }

    // The layer number, the kind (8 + n) and both names; false, changing nothing, for a number outside the
    // layers (the kind would leave the shader kinds).
    bool setLayerIndex(int index);
    // The layer number alone.
    void setSource(int index) { index_ = index; }
    int layerIndex() const { return index_; }

private:
    char displayName_[32] = "Layer Map";
    char shortName_[32] = "Layer Map";
    int index_ = -1;
};
