#pragma once

#include "shading/MaterialChannel.h"

// The relief of a surface: the layers' value as a height field whose slope tilts the normals, scaled by amount.
class MaterialChannelBump : public MaterialChannel {
public:
    MaterialChannelBump();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "MaterialChannelBump"; }

    MaterialChannel* cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const override;
    void copyKindFrom(const MaterialChannel& other) override;
    bool isSameAs(const MaterialChannel& other) const override;
    bool equalsWithin(const MaterialChannel& other) const override;
    bool isEmpty() const override { return amount == 0.0 || MaterialChannel::isEmpty(); }
    void reset() override;
    RGBAColor& evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool lit) const override;

    double amount = 0.0;
};
