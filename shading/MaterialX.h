#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "foundation/RGBAColor.h"
#include "scene/SceneMaterial.h"

class MapTexture;
class MaterialChannel;
class MaterialChannelBump;
class MaterialChannelColor;
class MaterialChannelReflectivity;
class MaterialChannelSpecular;
class MaterialChannelTransparency;
class Shader;
struct FrameLights;
struct ShadeRequest;
struct ShadeSample;

// A material of the scene: a shading style with its settings and ten channels in two sets of five (colour,
// specular, bump, transparency, reflectivity). The second set is the appearance at grazing angles and is used
// only by the Fresnel style.
class MaterialX : public SceneMaterial {
public:
    enum Style {
        kStandard = 0,
        kAbsolute = 1,
        kCartoon = 2,
        kMatte = 3,
        kShadowCatcher = 4,
        kWireframe = 5,
        kHiddenLine = 6,
        kFresnel = 7,
    };
    enum ChannelIndex { kColor = 0, kSpecular = 1, kBump = 2, kTransparency = 3, kReflectivity = 4, kEdgeSet = 5 };
    static constexpr int kChannelCount = 10;

    // One channel a style uses and the set it belongs to (0 facing, 1 edge).
    struct StyleChannel {
        int index;
        int set;
    };

    MaterialX(SceneX* scene, const char* name);
    MaterialX(SceneX* scene, const char* name, MaterialX* source);
    MaterialX(SceneX* target, MaterialX* source, int mode);
    // As the copy, but the channels are taken from the source (linked into the target as a copy's would be)
    // instead of cloned: for a source about to be destroyed, which is left without channels.
    struct TakeChannels {};
    MaterialX(SceneX* target, MaterialX& source, int mode, TakeChannels);
    ~MaterialX() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;
    bool isEquivalentTo(SceneMember* other) override;
    SceneMaterial* copyInto(SceneX* target, int mode) override;
    void copySettingsFrom(SceneMaterial* source) override;
    bool mayBeTransparent(bool ignoreRefraction) const override;
    bool isImageMissing() const override;

    int materialStyle() const override { return materialStyle_; }
    void setMaterialStyle(int style) { materialStyle_ = style; }
    bool usesLayerMap() const override;
    bool usesLayer(int layer) const override;
    void refreshTextures() override { shaderTextureStale = reflectionTextureStale = true; }
    void setTextureRefresh(int which, bool on) override;
    bool textureRefresh(int which) const { return (which & 1) ? reflectionTextureStale : shaderTextureStale; }
    void setUpdateFlag(int which, bool on) override { updateFlags_[which & 1] = on; }
    bool updateFlag(int which) const { return updateFlags_[which & 1]; }

    // Settings and channels of another material; drops both textures.
    void copySettings(const MaterialX& source);
    void reset();

    int styleChannels(StyleChannel out[kChannelCount]) const;
    // Without lights under the style (the override when >= 0): off by the flag, or an Absolute or Matte style.
    bool respondsToLighting(int styleOverride = -1) const;
    bool reflects() const;
    // which 4: the reflectivity channels' texture size, else the colour and transparency channels'.
    void maxTextureSize(int& width, int& height, int which) const override;
    double maxMovieDuration() const;
    void collectMissingFiles(DynArray<AString>& list) const override;
    // Every shader of every layer that shows a pattern (flat colours aside).
    void collectTextureShaders(DynArray<Shader*>& list) const;
    void attachChannels();
    // What the renderer must prepare for the material's samples: 1 texture coordinates, 2 surface derivative
    // vectors, 4 the pixel-corner points and normals.
    int renderNeeds() const override;

    MaterialChannel* channel(int index) const {
        return index >= 0 && index < kChannelCount ? channels_[index] : nullptr;
    }
    MaterialChannelColor& colorChannel() const;
    MaterialChannelSpecular& specularChannel() const;
    MaterialChannelBump& bumpChannel() const;
    MaterialChannelTransparency& transparencyChannel() const;
    MaterialChannelReflectivity& reflectivityChannel() const;

    // The colour of one surface sample: the channels the style and the request's mask ask for, lit by the
    // request's frame lights (the scene's visible lights without one). The bump channel tilts the sample's
    // normals. Matte answers alpha -1.
    RGBAColor& shade(RGBAColor& out, ShadeSample& sample, const ShadeRequest& request) const;

    RGBAColor baseColor() const;
    void setBaseColor(float r, float g, float b, float a);
    void specular(double& sharpness, double& brightness) const;
    void setSpecular(double sharpness, double brightness);
    double transparency() const;
    void setTransparency(double amount);
    double reflectivity() const;
    void setReflectivity(double amount);
    double bumpAmount() const;
    void setBumpAmount(double amount);

    double fresnelStart() const { return fresnelStart_; }
    double fresnelEnd() const { return fresnelEnd_; }
    double fresnelScale() const { return fresnelScale_; }
    void setFresnelStart(double value);
    void setFresnelEnd(double value);

    // The preview textures the texture cache made for this material; the cache owns them.
    MapTexture* shaderTexture() const { return shaderTexture_; }
    MapTexture* reflectionTexture() const { return reflectionTexture_; }
    void setShaderTexture(MapTexture* texture);
    void setReflectionTexture(MapTexture* texture);
    void dropTextures();

    double fresnelBlend = 0.5;
    int shaderTextureWidth = -1;
    int shaderTextureHeight = -1;
    double lineWidth = 1.0;
    bool useHiddenFillMaterial = false;
    RGBAColor hiddenFillColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool respondToLighting = true;
    bool shaderTextureStale = false;
    bool reflectionTextureStale = false;

private:
    // The working values of one shading pass (the facing set, or the Fresnel style's edge set).
    struct ShadeTerms;

    RGBAColor& shadePass(RGBAColor& out, ShadeSample& sample, const ShadeRequest& request, bool edgePass) const;
    // The channels the style reads, into the terms; false when the sample shows nothing lit could change, with
    // the answer in out.
    bool evaluateChannels(ShadeTerms& w, ShadeSample& sample, RGBAColor& out) const;
    // The base scaled by the transparency; false when nothing of the sample can show.
    bool settleOpacity(ShadeTerms& w, RGBAColor& out) const;
    // The phases of the lighting: the ambient lights, then every other light's diffuse, shadow and highlight.
    void addAmbient(ShadeTerms& w, const FrameLights& lights) const;
    void addLights(ShadeTerms& w, const ShadeSample& sample, const FrameLights& lights) const;
    // The style's banding (cartoon) or the unlit colour, then the colour, reflection and highlight laid together.
    void finishStyle(ShadeTerms& w) const;
    RGBAColor compose(const ShadeTerms& w, bool premultiply) const;
    // The Fresnel style's blend of the facing colour towards the edge colour by the sample's viewing angle.
    RGBAColor fresnelBlendOf(const RGBAColor& facing, const RGBAColor& edge, const ShadeSample& sample) const;

    void createChannels();
    void copyFields(const MaterialX& source);
    void cloneChannels(const MaterialX& source, int copyMode);
    void updateFresnelScale();

    int materialStyle_ = kStandard;
    double fresnelStart_ = 0.0;
    double fresnelEnd_ = 1.0;
    double fresnelScale_ = 1.0;
    MaterialChannel* channels_[kChannelCount] = {};
    MapTexture* shaderTexture_ = nullptr;
    MapTexture* reflectionTexture_ = nullptr;
    bool updateFlags_[2] = {false, false};
};
