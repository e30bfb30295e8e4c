// One appearance channel of a material: a stack of shader layers.
#include "shading/MaterialChannel.h"

#include <algorithm>
#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/ChannelSample.h"
#include "shading/Shader.h"
#include "shading/ShaderColor.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"

namespace {

// The cast is unchecked, so the handlers below may be registered only for MaterialChannel objects.
MaterialChannel* channelOf(CommandEnabler* object) {
    return static_cast<MaterialChannel*>(object);
}

int readActive(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    // Any switch value other than 0 turns the channel on.
    channelOf(object)->active = value != 0;
    return 0;
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[65];
    // The class name is checked before a layer is appended, so a block of another class fails
    // without leaving an empty layer behind.
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "ShaderBlock") != 0) return -1;
    // A layer index may follow the class name; it takes no part in where the layer goes.
    io->pushObject(channelOf(object)->appendLayer());
    return 0;
}

// One evaluated layer, kept until the layers are composited bottom-up.
struct LayerResult {
    RGBAColor color;
    int style;
    // Not yet multiplied into the alpha of color; the compositing loop in evaluate does that.
    double amount;
};

} // namespace

MaterialChannel::MaterialChannel() = default;

// Makes the image shader on the first call and answers the same member block each time, so a
// change made through the reference stays in the template.
ShaderBlock& MaterialChannel::imageLayerTemplate() {
    // An image shader holds a whole path: made for every channel, the ten of each of a library's hundreds of
    // materials would carry megabytes that only an added image layer ever uses.
    if (imageLayerTemplate_.rgbShader() == nullptr) imageLayerTemplate_.setRgbShader(new ShaderImage());
    return imageLayerTemplate_;
}

MaterialChannel::~MaterialChannel() = default;

void MaterialChannel::fillBaseKeywords(NameTable& table) {
    registerKeywordIn(table, "active", readActive);
    registerKeywordIn(table, "begin", readBegin);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

// Changes only the template: layers already in the channel keep their shaders.
void MaterialChannel::setTemplateColor(const RGBAColor& color) {
    auto* shader = new ShaderColor();
    shader->setColor(color);
    newLayerTemplate_.setRgbShader(shader);
}

int MaterialChannel::writeBody(CommandIO* io) {
    io->writeFormattedLine("active %d\n", active ? 1 : 0);
    // Layers are written from the top of the stack down, and readBegin appends them in the order
    // read, so the stacking survives storing. The first layer that fails ends the block with its
    // result.
    for (int i = 0; i < layers_.count(); ++i) {
        const int result = layers_[i].writeBlock(io);
        if (result != 0) return result;
    }
    return 0;
}

// Only the layers and the active flag are reset; valueKind and the layer templates stay.
void MaterialChannel::reset() {
    layers_.clear();
    active = true;
}

void MaterialChannel::copyFrom(const MaterialChannel& other) {
    if (&other == this) return;
    active = other.active;
    valueKind = other.valueKind;
    copyLayersFrom(other);
}

void MaterialChannel::copyLayersFrom(const MaterialChannel& other) {
    // Without this test, copying a channel onto itself would clear the very layers it is about to
    // read.
    if (&other == this) return;
    clearLayers();
    for (int i = 0; i < other.layers_.count(); ++i) appendLayer(&other.layers_[i]);
}

// Layers are compared pairwise by position, so the same layers in another order are not equal. Two
// channels without layers are equal if their active flags agree.
bool MaterialChannel::equals(const MaterialChannel& other) const {
    if (active != other.active || layers_.count() != other.layers_.count()) return false;
    for (int i = 0; i < layers_.count(); ++i)
        if (!layers_[i].sameBlockSettings(other.layers_[i])) return false;
    return true;
}

// Looser than equals: the channels' active flags are not compared, and the layers are held against
// each other by their shaders.
bool MaterialChannel::equalsWithin(const MaterialChannel& other) const {
    if (layers_.count() != other.layers_.count()) return false;
    for (int i = 0; i < layers_.count(); ++i)
        if (!layers_[i].sameShaders(other.layers_[i])) return false;
    return true;
}

void MaterialChannel::relink(SceneX* target, SceneX* source, int copyMode) {
    for (int i = 0; i < layers_.count(); ++i) {
        layers_[i].relinkToScene(target, source, copyMode);
        // The flag follows the channel's own rule, so it is set again on every layer whatever the
        // layer held before.
        layers_[i].useLumForAlpha = layerLumForAlpha();
    }
}

// Counts the layers' own switches; whether the channel itself is active plays no part.
int MaterialChannel::activeLayerCount() const {
    int count = 0;
    for (int i = 0; i < layers_.count(); ++i) count += layers_[i].active ? 1 : 0;
    return count;
}

ShaderBlock* MaterialChannel::layerAt(int index) {
    return index >= 0 && index < layers_.count() ? &layers_[index] : nullptr;
}

const ShaderBlock* MaterialChannel::layerAt(int index) const {
    return index >= 0 && index < layers_.count() ? &layers_[index] : nullptr;
}

// The new layer goes to the end of the array, which is the bottom of the stack, since evaluate
// takes index 0 as the top. A given block is copied; null adds a default layer.
ShaderBlock* MaterialChannel::appendLayer(const ShaderBlock* block) {
    const int index = block ? layers_.append(*block) : layers_.append(ShaderBlock());
    return &layers_[index];
}

// Makes a layer when the channel has none and fills in a shader only where the last layer lacks
// one. A shader already there is kept even if it is of another kind, so callers must check what
// they got. Any kind but kImage makes a layer map.
ShaderBlock* MaterialChannel::lastLayerWithShader(int kind) {
    if (layers_.count() == 0) appendLayer();
    ShaderBlock* last = &layers_[layers_.count() - 1];
    if (last->rgbShader() == nullptr) {
        if (kind == Shader::kImage)
            last->setRgbShader(new ShaderImage());
        else
            last->setRgbShader(new ShaderLayerMap());
    }
    return last;
}

ShaderBlock* MaterialChannel::lastLayerWithImage() {
    return lastLayerWithShader(Shader::kImage);
}
ShaderBlock* MaterialChannel::lastLayerWithLayerMap() {
    return lastLayerWithShader(Shader::kLayerMap);
}

// True for a channel without layers; the active flag is not looked at.
bool MaterialChannel::isEmpty() const {
    for (int i = 0; i < layers_.count(); ++i)
        if (!layers_[i].isEmpty()) return false;
    return true;
}

void MaterialChannel::maxTextureSize(int& width, int& height) const {
    // An inactive channel leaves both values alone. They are passed from layer to layer, so the
    // caller must give them starting values.
    if (!active) return;
    for (int i = 0; i < layers_.count(); ++i) layers_[i].maxTextureSize(width, height);
}

// Answers 0 without layers. Unlike maxTextureSize, it does not stop for an inactive channel.
double MaterialChannel::maxMovieDuration() const {
    double longest = 0.0;
    for (int i = 0; i < layers_.count(); ++i) longest = std::max(longest, layers_[i].maxMovieDuration());
    return longest;
}

bool MaterialChannel::usesLayerMap() const {
    for (int i = 0; i < layers_.count(); ++i)
        if (layers_[i].isLayerMap()) return true;
    return false;
}

bool MaterialChannel::usesLayer(int layer) const {
    for (int i = 0; i < layers_.count(); ++i)
        if (layers_[i].usesLayer(layer)) return true;
    return false;
}

bool MaterialChannel::isImageMissing() const {
    for (int i = 0; i < layers_.count(); ++i)
        if (layers_[i].isImageMissing()) return true;
    return false;
}

void MaterialChannel::collectMissingFiles(DynArray<AString>& list) const {
    for (int i = 0; i < layers_.count(); ++i) layers_[i].collectMissingFiles(list);
}

void MaterialChannel::attachToScene(SceneX* scene) {
    for (int i = 0; i < layers_.count(); ++i) layers_[i].attachToScene(scene);
}

void MaterialChannel::markUsed() {
    for (int i = 0; i < layers_.count(); ++i) layers_[i].markUsed();
}

RGBAColor& MaterialChannel::evaluateSimple(RGBAColor& out, bool greyscale, double u, double v, double time) const {
    LayerLookup lookup;
    lookup.greyscale = greyscale;
    // The point is passed as both corners of the footprint, and with no base the layers stand
    // alone.
    return evaluate(out, u, v, u, v, time, nullptr, lookup);
}

RGBAColor& MaterialChannel::evaluateAt(RGBAColor& out, const ChannelSample& sample, double time, const RGBAColor* base,
                                       bool lumForAlpha) const {
    // The values are matched to LayerLookup by position and are all booleans, so reordering its
    // fields would swap meanings here without an error.
    const LayerLookup lookup{valueKind == kValue, lumForAlpha, sample.noClip, sample.pointSample};
    return evaluate(out, sample.uMin, sample.vMin, sample.uMax, sample.vMax, time, base, lookup);
}

// Works in two passes: the layers are evaluated from the top down, so that hidden ones can be
// skipped, then composited from the bottom up over base, if given. An inactive channel answers the
// default colour, not base.
RGBAColor& MaterialChannel::evaluate(RGBAColor& out, double uMin, double vMin, double uMax, double vMax, double time,
                                     const RGBAColor* base, const LayerLookup& lookup) const {
    // This happens before base is read, so base must not point to out.
    out = RGBAColor{};
    if (!active) return out;

    // Top-down: everything under the first opaque "Normal" layer is hidden and not evaluated.
    DynArray<LayerResult> results(10, 10);
    for (int i = 0; i < layers_.count(); ++i) {
        const ShaderBlock& layer = layers_[i];
        if (!layer.active) continue;
        LayerResult result{RGBAColor{}, layer.blendingStyle, layer.blendingAmount};
        layer.evaluate(result.color, uMin, vMin, uMax, vMax, time, lookup);
        results.append(result);
        // Style 1 is Normal. A layer of alpha 1 at amount 0.5 covers only half, so the loop goes
        // on below it; at amount 1 it stops. With noClip set the loop never stops early.
        if (!lookup.noClip && result.color.a * layer.blendingAmount >= 1.0 && layer.blendingStyle == 1) break;
    }

    RGBAColor w = base ? *base : RGBAColor{};
    const int n = results.count();
    // A shortcut for the common single layer: it gives what the loop below would, since an amount
    // of 1 or more leaves the alpha unchanged.
    if (n == 1 && results[0].style == 1 && results[0].amount >= 1.0) {
        if (base)
            results[0].color.compositeOnto(1, w);
        else
            w = results[0].color;
    } else {
        // The last result is the lowest layer evaluated. With no results the loop does not run and
        // w stays base or the default colour.
        for (int i = n - 1; i >= 0; --i) {
            RGBAColor c = results[i].color;
            // The amount thins the layer through its alpha: 0.8 at amount 0.5 becomes 0.4. Amounts
            // above 1 do not strengthen it.
            if (results[i].amount < 1.0) c.a = static_cast<float>(c.a * results[i].amount);
            // The lowest layer has nothing beneath it here, so it is taken as it is and its
            // blending style has no effect.
            if (i == n - 1 && base == nullptr)
                w = c;
            else
                c.compositeOnto(results[i].style, w);
        }
    }

    if (lookup.greyscale) {
        // The colour is weighted by its alpha before the luminance is taken, because the next line
        // overwrites that alpha: white at alpha 0.5 counts as 0.5 in each component.
        if (w.a != 1.0f) w.r *= w.a, w.g *= w.a, w.b *= w.a;
        w.a = shadingLuminance(w.r, w.g, w.b);
    }
    const float a = w.a;
    // The answer is premultiplied by alpha, so callers must not multiply again. The cap comes
    // after the product: a red of 2 at alpha 0.4 gives 0.8, where capping first would give 0.4.
    out = RGBAColor{std::min(1.0f, w.r * a), std::min(1.0f, w.g * a), std::min(1.0f, w.b * a), std::min(1.0f, a)};
    return out;
}
