#pragma once

#include "shading/MaterialChannel.h"

// The colour of a surface: the layers over the channel's own colour when that is in use.
class MaterialChannelColor : public MaterialChannel {
public:
    MaterialChannelColor();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "MaterialChannelColor"; }

    MaterialChannel* cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const override;
    void copyKindFrom(const MaterialChannel& other) override;
    bool isSameAs(const MaterialChannel& other) const override;
    bool equalsWithin(const MaterialChannel& other) const override;
    bool usesBaseColor() const override { return useBaseColor; }
    bool isEmpty() const override { return false; }
    void reset() override;
    RGBAColor& evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool lit) const override;
    RGBAColor& evaluateSimple(RGBAColor& out, bool greyscale, double u, double v, double time) const override;
    // The template of a new layer: a flat layer of the channel's current colour.
    ShaderBlock& newLayerTemplate() override;

    bool useBaseColor = true;
    RGBAColor color{0.8f, 0.8f, 0.8f, 1.0f};
};
