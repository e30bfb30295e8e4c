/*
 * Mirrors the view direction at a surface point, looks the layers up there as an environment and
 * scales the answer by amount. The settings for traced reflections are kept, compared and written
 * alongside.
 */
#pragma once

#include "shading/MaterialChannel.h"

// What a surface mirrors: the layers as a latitude-longitude environment, and the settings of traced reflections.
class MaterialChannelReflectivity : public MaterialChannel {
public:
    MaterialChannelReflectivity();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "MaterialChannelReflectivity"; }

    MaterialChannel* cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const override;
    void copyKindFrom(const MaterialChannel& other) override;
    bool isSameAs(const MaterialChannel& other) const override;
    bool equalsWithin(const MaterialChannel& other) const override;
    bool isEmpty() const override;
    void reset() override;
    RGBAColor& evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool lit) const override;

    double amount = 0.0;
    // Does not scale the layered answer; sample evaluation only tests it for zero when there are
    // no layers.
    double raytraceAmount = 0.0;
    int numRays = 1;
    double spread = 0.0;
    double falloffStart = 0.0;
    double falloffEnd = 0.0;
};
