#pragma once

#include <cstdint>

#include "foundation/AString.h"
#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/RGBAColor.h"
#include "shading/LayerLookup.h"

class NameTable;
class SceneX;
class Shader;

// One layer of a material channel: a colour shader and an alpha shader (either may be absent) with the
// settings that invert, repeat and blend the layer's result onto the layers beneath.
class ShaderBlock : public CommandEnabler {
public:
    ShaderBlock();
    ShaderBlock(const ShaderBlock& other);
    ShaderBlock& operator=(const ShaderBlock& other);
    ~ShaderBlock() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderBlock"; }

    // Every setting, with clones of the other's shaders.
    void copyFrom(const ShaderBlock& other);
    bool sameBlockSettings(const ShaderBlock& other) const;
    void relinkToScene(SceneX* target, SceneX* source, int copyMode);
    void resetBlock(bool deleteShaders);
    void resetAll() { resetBlock(true); }
    bool sameShaders(const ShaderBlock& other) const;
    bool isEmpty() const;
    void maxTextureSize(int& width, int& height) const;
    double maxMovieDuration() const;
    bool isLayerMap() const;
    bool usesLayer(int index) const;
    bool isImageMissing() const;
    void collectMissingFiles(DynArray<AString>& list) const;
    void attachToScene(SceneX* scene);
    void markUsed();

    // What this layer yields for one footprint.
    RGBAColor& evaluate(RGBAColor& out, double uMin, double vMin, double uMax, double vMax, double time,
                        const LayerLookup& lookup) const;

    Shader* rgbShader() const { return rgbShader_; }
    Shader* alphaShader() const { return alphaShader_; }
    // Adopt the shader, deleting the one that was there.
    void setRgbShader(Shader* shader);
    void setAlphaShader(Shader* shader);
    // Store a clone of the shader, deleting the one that was there.
    bool setRgbShaderCopy(const Shader* shader);
    bool setAlphaShaderCopy(const Shader* shader);

    bool active = true;
    int32_t blendingStyle = 1;
    double blendingAmount = 1.0;
    bool rgbInverted = false;
    bool alphaInverted = false;
    bool rgbRepeat = true;
    bool alphaRepeat = true;
    bool useLumForAlpha = false;

    // A shader read under an index other than 0 or 1 reads its lines into this holder and is dropped with the
    // next such shader or with the block.
    void holdDiscardedShader(Shader* shader);

    Shader* rgbShader_ = nullptr;
    Shader* alphaShader_ = nullptr;
    Shader* discarded_ = nullptr;
};
