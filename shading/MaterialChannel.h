#pragma once

#include "foundation/AString.h"
#include "foundation/CommandEnabler.h"
#include "foundation/CommandIO.h"
#include "foundation/DynArray.h"
#include "foundation/RGBAColor.h"
#include "shading/ShaderBlock.h"

class NameTable;
class SceneX;
struct ChannelSample;

// One appearance channel of a material: an ordered stack of shader layers (index 0 on top) that are evaluated
// top-down and composited bottom-up with each layer's blend mode, optionally over a base colour. The answer is
// premultiplied and clamped to at most 1. Five kinds (colour, specular, bump, transparency, reflectivity) add
// their own values and defaults.
//
// Evaluation runs on every render worker at once and only reads the channel.
class MaterialChannel : public CommandEnabler {
public:
    // What a channel answers: a colour, or one value carried in alpha (the luminance of the layered colour).
    enum ValueKind { kValue = 1, kColor = 4 };

    MaterialChannel();
    ~MaterialChannel() override;
    MaterialChannel(const MaterialChannel&) = delete;
    MaterialChannel& operator=(const MaterialChannel&) = delete;

    int writeBody(CommandIO* io) override;
    const char* className() const override { return "MaterialChannel"; }

    // A new channel of the same kind with this one's settings, its layers' scene references made valid in the
    // target scene.
    virtual MaterialChannel* cloneIntoScene(SceneX* target, SceneX* source, int copyMode) const = 0;
    // The kind's own fields and the base part of another channel of the same kind.
    virtual void copyKindFrom(const MaterialChannel& other) = 0;
    void assignFrom(const MaterialChannel& other) { copyKindFrom(other); }
    // The base part and every own field exactly.
    virtual bool isSameAs(const MaterialChannel& other) const { return equals(other); }
    // Own numeric fields within 0.001, then the layers' shaders.
    virtual bool equalsWithin(const MaterialChannel& other) const;
    virtual bool usesBaseColor() const { return false; }
    virtual bool isEmpty() const;
    // Back to the kind's defaults, without layers.
    virtual void reset();
    // The answer at the point (u, v) without a base colour, as the panels' previews ask.
    virtual RGBAColor& evaluateSimple(RGBAColor& out, bool greyscale, double u, double v, double time) const;
    virtual ShaderBlock& newLayerTemplate() { return newLayerTemplate_; }
    // The template of a layer added as an image, its image shader made at the first call.
    ShaderBlock& imageLayerTemplate();
    bool layerLumForAlpha() const { return false; }

    void copyFrom(const MaterialChannel& other);
    bool equals(const MaterialChannel& other) const;
    void relink(SceneX* target, SceneX* source, int copyMode);

    // The kind's answer for one shading sample (lit: the sample receives light).
    virtual RGBAColor& evaluateSample(RGBAColor& out, ChannelSample& sample, double time, bool lit) const = 0;
    // The layered answer over the sample's footprint, greyscale for one-value channels.
    RGBAColor& evaluateAt(RGBAColor& out, const ChannelSample& sample, double time, const RGBAColor* base,
                          bool lumForAlpha) const;

    // The layered answer over a footprint; base is the colour beneath every layer, or null.
    RGBAColor& evaluate(RGBAColor& out, double uMin, double vMin, double uMax, double vMax, double time,
                        const RGBAColor* base, const LayerLookup& lookup) const;

    int layerCount() const { return layers_.count(); }
    int activeLayerCount() const;
    ShaderBlock* layerAt(int index);
    const ShaderBlock* layerAt(int index) const;
    // Appends a copy of the block (its shaders cloned), or a default block; the new last layer.
    ShaderBlock* appendLayer(const ShaderBlock* block = nullptr);
    void copyLayersFrom(const MaterialChannel& other);
    // Empties the stack but keeps its storage for the next appends.
    void clearLayers() { layers_.setCount(0); }
    // The last layer, appended when there is none, given an image / layer-map shader when it has no shader.
    ShaderBlock* lastLayerWithImage();
    ShaderBlock* lastLayerWithLayerMap();

    void maxTextureSize(int& width, int& height) const;
    double maxMovieDuration() const;
    bool usesLayerMap() const;
    bool usesLayer(int layer) const;
    bool isImageMissing() const;
    void collectMissingFiles(DynArray<AString>& list) const;
    void attachToScene(SceneX* scene);
    void markUsed();

    bool active = true;
    int valueKind = kColor;

    // "active", "begin" and "end" of every kind's keyword table.
    static void fillBaseKeywords(NameTable& table);
    // Reads a number into a field of the channel; the handler fails when the value cannot be read.
    template <class Kind, double Kind::*Field>
    static int readDoubleField(CommandIO* io, CommandEnabler* object);
    template <class Kind, int Kind::*Field>
    static int readIntField(CommandIO* io, CommandEnabler* object);

protected:
    // Sets the template's shader to a flat colour.
    void setTemplateColor(const RGBAColor& color);

private:
    ShaderBlock* lastLayerWithShader(int kind);

    // Blocks past the count are kept after clearLayers and overwritten by the next appends.
    DynArray<ShaderBlock> layers_{0, 10};
    ShaderBlock newLayerTemplate_;
    ShaderBlock imageLayerTemplate_;
};

template <class Kind, double Kind::*Field>
int MaterialChannel::readDoubleField(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    static_cast<Kind*>(object)->*Field = value;
    return 0;
}

template <class Kind, int Kind::*Field>
int MaterialChannel::readIntField(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    static_cast<Kind*>(object)->*Field = value;
    return 0;
}
