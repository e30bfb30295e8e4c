/*
 * Declares the highlight kind of material channel, adding two numbers to the layered base channel
 * and overriding its reading, writing, copying, comparing and evaluating. MaterialX creates one
 * for each of its two channel sets and reaches the facing one through specularChannel().
 */
#pragma once

#include "shading/MaterialChannel.h"

// The highlight of a surface: its brightness and sharpness, with layers that modulate the brightness.
class MaterialChannelSpecular : public MaterialChannel {
public:
    MaterialChannelSpecular();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "MaterialChannelSpecular"; }

    MaterialChannel* cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const override;
    void copyKindFrom(const MaterialChannel& other) override;
    bool isSameAs(const MaterialChannel& other) const override;
    bool equalsWithin(const MaterialChannel& other) const override;
    bool isEmpty() const override;
    void reset() override;
    RGBAColor& evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool lit) const override;
    RGBAColor& evaluateSimple(RGBAColor& out, bool greyscale, double u, double v, double time) const override;

    // Scene text's older "specular" keyword gives these two in the opposite order, sharpness
    // first.
    double brightness = 0.2;
    double sharpness = 80.0;
};
