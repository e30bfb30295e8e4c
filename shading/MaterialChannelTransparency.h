/*
 * Declares the transparency kind of material channel, adding four numbers to the layered base
 * channel and overriding how it is read, written, copied, compared and evaluated.
 */
#pragma once

#include "shading/MaterialChannel.h"

// How much light passes a surface, how it bends (refraction index) and how its traced rays spread.
class MaterialChannelTransparency : public MaterialChannel {
public:
    MaterialChannelTransparency();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "MaterialChannelTransparency"; }

    MaterialChannel* cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const override;
    void copyKindFrom(const MaterialChannel& other) override;
    bool isSameAs(const MaterialChannel& other) const override;
    bool equalsWithin(const MaterialChannel& other) const override;
    bool isEmpty() const override;
    void reset() override;
    RGBAColor& evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool lit) const override;
    RGBAColor& evaluateSimple(RGBAColor& out, bool greyscale, double u, double v, double time) const override;

    double amount = 0.0;
    // 1 means no bending; isEmpty() requires exactly this value, and MaterialX::mayBeTransparent
    // can rule a material out when it differs.
    double refraction = 1.0;
    // Compared exactly even in equalsWithin, where the other numbers get a tolerance.
    int numRays = 1;
    double spread = 0.0;
};
