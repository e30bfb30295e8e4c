// A material of the scene: its style, channels and scene text.
#include "shading/MaterialX.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <utility>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/MapTextureCache.h"
#include "shading/MaterialChannelBump.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelReflectivity.h"
#include "shading/MaterialChannelSpecular.h"
#include "shading/MaterialChannelTransparency.h"
#include "shading/Shader.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"

namespace {

// Indexed by MaterialX::Style, so the order must follow the enum: "Fresnel" sits at 7 because
// kFresnel is 7. writeBody and readMaterialStyle share this table, which keeps written names
// readable.
const char* const kStyleNames[] = {"Standard",      "Absolute",  "Cartoon",    "Matte",
                                   "ShadowCatcher", "Wireframe", "HiddenLine", "Fresnel"};
// The upper-case names of older files, read by "style"; Fresnel has none.
const char* const kOlderStyleNames[] = {"STANDARD",       "ABSOLUTE",  "CARTOON",   "MATTE",
                                        "SHADOW_CATCHER", "WIREFRAME", "HIDDENLINE"};
// In the order of ChannelIndex, since readBegin uses the position found here as the channel's
// index within its set.
const char* const kChannelClasses[] = {"MaterialChannelColor", "MaterialChannelSpecular", "MaterialChannelBump",
                                       "MaterialChannelTransparency", "MaterialChannelReflectivity"};

// The cast is unchecked, so the readers below may be registered only in the table of a MaterialX.
MaterialX* materialOf(CommandEnabler* object) {
    return static_cast<MaterialX*>(object);
}

// The match is case-sensitive and the position is the style. An unknown name gives the standard
// style instead of an error, so reading goes on.
template <size_t N>
int styleByName(const char* const (&names)[N], const char* text) {
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(names[i], text) == 0) return static_cast<int>(i);
    return MaterialX::kStandard;
}

int readMaterialStyle(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    materialOf(object)->setMaterialStyle(styleByName(kStyleNames, token));
    return 0;
}

// Differs from readMaterialStyle only in the table: "SHADOW_CATCHER" is found at 4, which is
// kShadowCatcher.
int readOlderStyle(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    materialOf(object)->setMaterialStyle(styleByName(kOlderStyleNames, token));
    return 0;
}

// The field is a template argument, so each keyword gets its own plain function. The value goes
// through a local, which leaves the field untouched when reading fails.
template <int MaterialX::*Field>
int readSwitchInto(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    materialOf(object)->*Field = value;
    return 0;
}

// The value still has to be consumed, or it would be taken for the next keyword. The same holds
// for the two readers below.
int readIgnoredSwitch(CommandIO* io, CommandEnabler*) {
    int value;
    return io->readSwitch(&value) != 0 ? -1 : 0;
}

int readIgnoredDouble(CommandIO* io, CommandEnabler*) {
    double value;
    return io->readDouble(&value) != 0 ? -1 : 0;
}

int readIgnoredColor(CommandIO* io, CommandEnabler*) {
    float v[3];
    return io->readFloats(v, 3) != 0 ? -1 : 0;
}

// Opens a channel block: a class name, then the set as a switch. An unknown class name is an
// error, unlike an unknown style name.
int readBegin(CommandIO* io, CommandEnabler* object) {
    char name[65];
    int set = 0;
    if (io->readToken(name, sizeof name) != 0 || io->readSwitch(&set) != 0) return -1;
    for (int kind = 0; kind < 5; ++kind) {
        if (std::strcmp(name, kChannelClasses[kind]) != 0) continue;
        // "MaterialChannelTransparency" with set 1 is kind 3 in the edge set, so channel 3 + 5 =
        // 8.
        MaterialChannel* channel = materialOf(object)->channel(set == 0 ? kind : kind + MaterialX::kEdgeSet);
        // Resetting first keeps earlier settings and layers from mixing with those of the block;
        // it must come before the block's own lines are read.
        channel->reset();
        io->pushObject(channel);
        return 0;
    }
    return -1;
}

// Runs at the material's "end", when the channel blocks have been read and their layers can be
// attached to the scene.
void finishMaterial(CommandEnabler* object) {
    materialOf(object)->attachChannels();
}

// Three floats only; the alpha is set to 1.
int readDiffuse(CommandIO* io, CommandEnabler* object) {
    float v[3];
    if (io->readFloats(v, 3) != 0) return -1;
    materialOf(object)->setBaseColor(v[0], v[1], v[2], 1.0f);
    return 0;
}

// Sharpness comes first in the text: "specular 80 0.2" gives sharpness 80 and brightness 0.2. Both
// are read before either is stored, so a half-read line changes nothing.
int readSpecular(CommandIO* io, CommandEnabler* object) {
    double sharpness, brightness;
    if (io->readDouble(&sharpness) != 0 || io->readDouble(&brightness) != 0) return -1;
    materialOf(object)->setSpecular(sharpness, brightness);
    return 0;
}

// Goes through a setter instead of a field, because the Fresnel setters must also recompute the
// scale.
template <void (MaterialX::*Set)(double)>
int readAmount(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    (materialOf(object)->*Set)(value);
    return 0;
}

// An older map keyword's name onto the channel's last layer: "|ExtMap<n>" names a host layer, anything else an
// image map of the scene.
void applyMapName(MaterialX* material, int channelIndex, const char* name) {
    // The index comes from the readers' template arguments or kBump, so it is within range and
    // channel() does not answer null.
    MaterialChannel* channel = material->channel(channelIndex);
    // The seven characters of the prefix are skipped before the number is read: "|ExtMap3" gives
    // layer 3, and a name with no digits after the prefix gives 0.
    if (std::strncmp(name, "|ExtMap", 7) == 0) {
        auto* layerMap = dynamic_cast<ShaderLayerMap*>(channel->lastLayerWithLayerMap()->rgbShader());
        // strtol saturates where atoi would overflow; setLayerIndex refuses what is not a layer.
        const long number = std::strtol(name + 7, nullptr, 10);
        // On platforms where long is wider than int, the range check keeps the cast from changing
        // the number; one out of range is dropped and the layer keeps its index.
        if (layerMap && number >= INT_MIN && number <= INT_MAX) layerMap->setLayerIndex(static_cast<int>(number));
        return;
    }
    auto* image = dynamic_cast<ShaderImage*>(channel->lastLayerWithImage()->rgbShader());
    // The name is resolved against the material's scene, so the material must already belong to
    // the scene whose image maps are meant.
    if (image) image->setImageMapName(material->scene(), name);
}

template <int ChannelIndex>
int readMap(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    applyMapName(materialOf(object), ChannelIndex, name);
    // A reflection map starts with no reflectivity of its own; a "reflectivity" line after it sets
    // the amount again, while one before it is overwritten.
    if (ChannelIndex == MaterialX::kReflectivity) materialOf(object)->setReflectivity(0.0);
    return 0;
}

// The older bump line carries its strength after the name, so both are read before the map or the
// amount is changed.
int readBumpMap(CommandIO* io, CommandEnabler* object) {
    char name[256];
    double amount;
    if (io->readToken(name, sizeof name) != 0 || io->readDouble(&amount) != 0) return -1;
    applyMapName(materialOf(object), MaterialX::kBump, name);
    materialOf(object)->setBumpAmount(amount);
    return 0;
}

template <int ChannelIndex>
int readMapFlag(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    MaterialChannel* channel = materialOf(object)->channel(ChannelIndex);
    // The flag switches the last image layer, so the map line has to come before its flag line.
    // For a channel without layers the value is read and dropped, which avoids asking for an image
    // layer just to switch it.
    if (channel->layerCount() > 0) channel->lastLayerWithImage()->active = value != 0;
    return 0;
}

int readLineWidth(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    materialOf(object)->lineWidth = value;
    return 0;
}

// Depends on the style read so far: the flag is stored only for the two line styles, so the style
// line must come earlier, as writeBody writes it. For other styles the value is consumed and
// ignored.
int readRespondToLighting(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    MaterialX* material = materialOf(object);
    const int style = material->materialStyle();
    if (style == MaterialX::kWireframe || style == MaterialX::kHiddenLine) material->respondToLighting = value != 0;
    return 0;
}

int readUseHiddenFill(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    materialOf(object)->useHiddenFillMaterial = value != 0;
    return 0;
}

int readHiddenFillColor(CommandIO* io, CommandEnabler* object) {
    float v[4];
    if (io->readFloats(v, 4) != 0) return -1;
    materialOf(object)->hiddenFillColor = RGBAColor{v[0], v[1], v[2], v[3]};
    return 0;
}

// Stored directly, since the blend plays no part in the derived Fresnel scale.
int readFresnelBlend(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    materialOf(object)->fresnelBlend = value;
    return 0;
}

// Covers the keywords writeBody writes as well as older ones that are still read. Older names map
// onto the facing set's channels; only "begin" can reach the edge set.
void fillMaterialKeywords(NameTable& table) {
    using M = MaterialX;
    SceneMember::registerNameKeyword(table);
    CommandEnabler::registerKeywordIn(table, "materialStyle", readMaterialStyle);
    CommandEnabler::registerKeywordIn(table, "shaderTextureWidth", readSwitchInto<&M::shaderTextureWidth>);
    CommandEnabler::registerKeywordIn(table, "shaderTextureHeight", readSwitchInto<&M::shaderTextureHeight>);
    CommandEnabler::registerKeywordIn(table, "begin", readBegin);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishMaterial>);
    CommandEnabler::registerKeywordIn(table, "ambient", readIgnoredColor);
    CommandEnabler::registerKeywordIn(table, "diffuse", readDiffuse);
    CommandEnabler::registerKeywordIn(table, "specular", readSpecular);
    CommandEnabler::registerKeywordIn(table, "transparency", readAmount<&M::setTransparency>);
    CommandEnabler::registerKeywordIn(table, "reflectivity", readAmount<&M::setReflectivity>);
    CommandEnabler::registerKeywordIn(table, "colorMap", readMap<M::kColor>);
    CommandEnabler::registerKeywordIn(table, "specularMap", readMap<M::kSpecular>);
    CommandEnabler::registerKeywordIn(table, "transparencyMap", readMap<M::kTransparency>);
    CommandEnabler::registerKeywordIn(table, "reflectionMap", readMap<M::kReflectivity>);
    CommandEnabler::registerKeywordIn(table, "bumpMap", readBumpMap);
    // Separate from "materialStyle" because the two keywords use different spellings of the style
    // names.
    CommandEnabler::registerKeywordIn(table, "style", readOlderStyle);
    // These flags have no counterpart in the material, yet they need an entry so that their values
    // are consumed.
    for (const char* flag : {"ambientFlag", "diffuseFlag", "specularFlag", "transparencyFlag"})
        CommandEnabler::registerKeywordIn(table, flag, readIgnoredSwitch);
    CommandEnabler::registerKeywordIn(table, "colorMapFlag", readMapFlag<M::kColor>);
    CommandEnabler::registerKeywordIn(table, "specularMapFlag", readMapFlag<M::kSpecular>);
    CommandEnabler::registerKeywordIn(table, "reflectionMapFlag", readMapFlag<M::kReflectivity>);
    CommandEnabler::registerKeywordIn(table, "transparencyMapFlag", readMapFlag<M::kTransparency>);
    CommandEnabler::registerKeywordIn(table, "bumpMapFlag", readMapFlag<M::kBump>);
    CommandEnabler::registerKeywordIn(table, "lineWidth", readLineWidth);
    CommandEnabler::registerKeywordIn(table, "lineWidth2", readIgnoredDouble);
    CommandEnabler::registerKeywordIn(table, "respondToLighting", readRespondToLighting);
    CommandEnabler::registerKeywordIn(table, "thickenSilhouette", readIgnoredSwitch);
    CommandEnabler::registerKeywordIn(table, "useHiddenFillMaterial", readUseHiddenFill);
    CommandEnabler::registerKeywordIn(table, "hiddenFillColor", readHiddenFillColor);
    CommandEnabler::registerKeywordIn(table, "fresnelStart", readAmount<&M::setFresnelStart>);
    CommandEnabler::registerKeywordIn(table, "fresnelEnd", readAmount<&M::setFresnelEnd>);
    CommandEnabler::registerKeywordIn(table, "fresnelBlend", readFresnelBlend);
}

} // namespace

// The channels must exist before reset(), which calls reset() on all ten pointers.
MaterialX::MaterialX(SceneX* scene, const char* name) : SceneMaterial(scene, kMemberMaterial, name) {
    createChannels();
    reset();
}

// Copies within or between scenes under a new name. The textures are not copied; they start null,
// to be set for this material later.
MaterialX::MaterialX(SceneX* scene, const char* name, MaterialX* source) : SceneMaterial(scene, kMemberMaterial, name) {
    copyFields(*source);
    cloneChannels(*source, 2);
}

// Here the base class gets the source itself instead of a name, and the same mode governs the base
// and the channels.
MaterialX::MaterialX(SceneX* target, MaterialX* source, int mode) : SceneMaterial(target, source, mode) {
    copyFields(*source);
    cloneChannels(*source, mode);
}

MaterialX::MaterialX(SceneX* target, MaterialX& source, int mode, TakeChannels) : SceneMaterial(target, &source, mode) {
    copyFields(source);
    // Making the source fresh channels would cost what cloning saves: it is left without any, fit only to be
    // destroyed (its destructor deletes none).
    for (int i = 0; i < kChannelCount; ++i) {
        channels_[i] = std::exchange(source.channels_[i], nullptr);
        // The channel still refers to the source's scene when it arrives, so it is relinked
        // exactly as cloneIntoScene would relink a copy. The source's own scene must still be
        // alive at this point.
        channels_[i]->relink(scene(), source.scene(), mode);
    }
}

// The channels are owned here and deleted; a null entry, left when another material took them, is
// harmless to delete. The textures belong to the cache, so they are only detached and handed back.
MaterialX::~MaterialX() {
    for (MaterialChannel*& channel : channels_) {
        delete channel;
        channel = nullptr;
    }
    if (MapTextureCache* cache = MapTextureCache::installed()) {
        // Detaching has to precede dropTextures(), which clears the slots this code reads.
        if (shaderTexture_) cache->detachOwner(shaderTexture_);
        if (reflectionTexture_) cache->detachOwner(reflectionTexture_);
    }
    dropTextures();
}

// The class at each position must match ChannelIndex, because the typed accessors cast without a
// check. In set 1 the bump channel lands at 5 + 2 = 7. Existing pointers are overwritten, so this
// is for a material without channels.
void MaterialX::createChannels() {
    for (int set = 0; set < 2; ++set) {
        const int first = set * kEdgeSet;
        channels_[first + kColor] = new MaterialChannelColor();
        channels_[first + kSpecular] = new MaterialChannelSpecular();
        channels_[first + kBump] = new MaterialChannelBump();
        channels_[first + kTransparency] = new MaterialChannelTransparency();
        channels_[first + kReflectivity] = new MaterialChannelReflectivity();
    }
}

// Fills the slots without deleting what they hold, so it may run only from a constructor, while
// they are still null. The scene must already be set by the base class.
void MaterialX::cloneChannels(const MaterialX& source, int copyMode) {
    for (int i = 0; i < kChannelCount; ++i)
        channels_[i] = source.channels_[i]->cloneIntoScene(scene(), source.scene(), copyMode);
}

// Copies plain settings only: channels, textures and the stale and update flags are left to the
// caller. The Fresnel scale is copied with its start and end, so it stays in step with them.
void MaterialX::copyFields(const MaterialX& source) {
    materialStyle_ = source.materialStyle_;
    shaderTextureWidth = source.shaderTextureWidth;
    shaderTextureHeight = source.shaderTextureHeight;
    fresnelStart_ = source.fresnelStart_;
    fresnelEnd_ = source.fresnelEnd_;
    fresnelScale_ = source.fresnelScale_;
    fresnelBlend = source.fresnelBlend;
    lineWidth = source.lineWidth;
    useHiddenFillMaterial = source.useHiddenFillMaterial;
    hiddenFillColor = source.hiddenFillColor;
    respondToLighting = source.respondToLighting;
}

void MaterialX::copySettings(const MaterialX& source) {
    // Copying a material onto itself would assign each channel from itself and drop textures that
    // are still right.
    if (&source == this) return;
    // The preview size belongs to this material and not to its look, so it is saved around
    // copyFields, which would overwrite it.
    const int width = shaderTextureWidth, height = shaderTextureHeight;
    copyFields(source);
    shaderTextureWidth = width, shaderTextureHeight = height;
    for (int i = 0; i < kChannelCount; ++i) {
        // Existing channels are assigned instead of replaced, so pointers others got from
        // channel() stay valid.
        channels_[i]->assignFrom(*source.channels_[i]);
        channels_[i]->relink(scene(), source.scene(), 1);
    }
    // Both previews show the old settings by now, so they cannot be kept.
    dropTextures();
}

// A null source or another kind of material fails the cast and changes nothing.
void MaterialX::copySettingsFrom(SceneMaterial* source) {
    if (auto* material = dynamic_cast<MaterialX*>(source)) copySettings(*material);
}

// Restores the shading settings and all ten channels but leaves the preview texture size alone.
// The three Fresnel range values are set together: 1 / (1 - 0) is the scale of 1.
void MaterialX::reset() {
    materialStyle_ = kStandard;
    fresnelStart_ = 0.0;
    fresnelEnd_ = 1.0;
    fresnelScale_ = 1.0;
    fresnelBlend = 0.5;
    lineWidth = 1.0;
    useHiddenFillMaterial = false;
    hiddenFillColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    respondToLighting = true;
    for (MaterialChannel* channel : channels_) channel->reset();
    dropTextures();
}

// Built on the first call and shared by all materials.
NameTable* MaterialX::keywordTable() {
    static KeywordTable keywords(fillMaterialKeywords, 127);
    return keywords.table();
}

const char* MaterialX::className() const {
    return "MaterialX";
}
int MaterialX::memberKind() const {
    return kMemberMaterial;
}

// The style goes out early because the reader of "respondToLighting" depends on it. Settings that
// the current style does not use are left out, so they return to their defaults when the text is
// read into a new material.
int MaterialX::writeBody(CommandIO* io) {
    SceneMember::writeBody(io);
    // A style outside the enum is written as "Standard", since it would otherwise index past the
    // name table. styleChannels treats such a style the same way.
    const int style = materialStyle_ >= kStandard && materialStyle_ <= kFresnel ? materialStyle_ : kStandard;
    io->writeFormattedLine("materialStyle \"%s\"\n", kStyleNames[style]);
    io->writeFormattedLine("shaderTextureWidth %d\n", shaderTextureWidth);
    io->writeFormattedLine("shaderTextureHeight %d\n", shaderTextureHeight);
    if (materialStyle_ == kFresnel) {
        io->writeFormattedLine("fresnelStart %g\n", fresnelStart_);
        io->writeFormattedLine("fresnelEnd %g\n", fresnelEnd_);
        io->writeFormattedLine("fresnelBlend %g\n", fresnelBlend);
    }
    if (materialStyle_ == kHiddenLine) {
        io->writeFormattedLine("useHiddenFillMaterial %d\n", useHiddenFillMaterial ? 1 : 0);
        io->writeFormattedLine("hiddenFillColor %g %g %g %g\n", hiddenFillColor.r, hiddenFillColor.g, hiddenFillColor.b,
                               hiddenFillColor.a);
    }
    if (materialStyle_ == kWireframe || materialStyle_ == kHiddenLine) {
        io->writeFormattedLine("respondToLighting %d\n", respondToLighting ? 1 : 0);
        io->writeFormattedLine("lineWidth %f\n", lineWidth);
    }
    StyleChannel used[kChannelCount];
    const int count = styleChannels(used);
    for (int i = 0; i < count; ++i) {
        // The set number follows the block's class name and is what readBegin uses to find the
        // channel again. The first failing block ends the writing and its result is returned.
        const int result = channels_[used[i].index]->writeBlockWithIndex(io, used[i].set);
        if (result != 0) return result;
    }
    return 0;
}

// The one place that decides which channels a style uses; the writing, comparing and querying
// methods walk its list. The array must have room for kChannelCount entries, and only the first
// returned count of them are filled.
int MaterialX::styleChannels(StyleChannel out[kChannelCount]) const {
    switch (materialStyle_) {
    case kAbsolute:
        out[0] = {kColor, 0};
        out[1] = {kTransparency, 0};
        return 2;
    case kMatte:
    case kShadowCatcher: return 0;
    case kFresnel:
        // Integer division gives the set: index 4 / 5 is 0 (facing) and index 7 / 5 is 1 (edge).
        for (int i = 0; i < kChannelCount; ++i) out[i] = {i, i / kEdgeSet};
        return kChannelCount;
    // Standard, Cartoon, Wireframe and HiddenLine use the whole facing set, as does an unknown
    // style.
    default:
        for (int i = 0; i < kEdgeSet; ++i) out[i] = {i, 0};
        return kEdgeSet;
    }
}

// Marks all ten channels, including those the style does not use now, since a change of style can
// bring them back.
void MaterialX::markUsed() {
    setUsedMark();
    for (MaterialChannel* channel : channels_) channel->markUsed();
}

// Materials of the same style whose used channels agree within a tolerance count as equivalent.
// Two Matte materials always do, as that style uses no channels. Null or another kind of member
// gives false.
bool MaterialX::isEquivalentTo(SceneMember* other) {
    auto* o = dynamic_cast<MaterialX*>(other);
    if (o == nullptr || o->materialStyle_ != materialStyle_) return false;
    StyleChannel mine[kChannelCount], theirs[kChannelCount];
    const int count = styleChannels(mine);
    if (o->styleChannels(theirs) != count) return false;
    for (int i = 0; i < count; ++i)
        if (!channels_[mine[i].index]->equalsWithin(*o->channels_[theirs[i].index])) return false;
    return true;
}

// The caller gets a newly allocated material that has its own channels.
SceneMaterial* MaterialX::copyInto(SceneX* target, int mode) {
    return new MaterialX(target, this, mode);
}

// The flag wins over everything, even an override. An override of 0 is a real one (Standard); only
// a negative value falls back to the material's own style.
bool MaterialX::respondsToLighting(int styleOverride) const {
    if (!respondToLighting) return false;
    const int style = styleOverride >= 0 ? styleOverride : materialStyle_;
    return style != kAbsolute && style != kMatte;
}

// Looks at the facing set alone, also for the Fresnel style.
bool MaterialX::reflects() const {
    if (materialStyle_ == kAbsolute || materialStyle_ == kMatte || materialStyle_ == kShadowCatcher) return false;
    return !channels_[kReflectivity]->isEmpty();
}

// A quick test on settings, not on pixels: true means that some sample might let light through.
bool MaterialX::mayBeTransparent(bool ignoreRefraction) const {
    // Comes before the style is looked at, so with ignoreRefraction set a facing refraction of
    // 1.33 answers false whatever the other channels hold.
    if (ignoreRefraction && transparencyChannel().refraction != 1.0) return false;
    if (materialStyle_ == kFresnel) {
        // Both sets are blended in this style, so it is opaque only when neither set transmits and
        // both colours come from the plain base colour.
        const bool opaque = channels_[kTransparency]->isEmpty() && channels_[kEdgeSet + kTransparency]->isEmpty() &&
                            channels_[kColor]->usesBaseColor() && channels_[kEdgeSet + kColor]->usesBaseColor();
        return !opaque;
    }
    if (!channels_[kTransparency]->isEmpty()) return true;
    // A colour that is not taken from the base colour may come from layers with an alpha of their
    // own, so it counts as possibly transparent.
    return !channels_[kColor]->usesBaseColor();
}

// The edge set takes part only under the Fresnel style, as no other style shows it.
void MaterialX::maxTextureSize(int& width, int& height, int which) const {
    const bool fresnel = materialStyle_ == kFresnel;
    if (which == 4) {
        channels_[kReflectivity]->maxTextureSize(width, height);
        if (fresnel) channels_[kEdgeSet + kReflectivity]->maxTextureSize(width, height);
        return;
    }
    channels_[kColor]->maxTextureSize(width, height);
    channels_[kTransparency]->maxTextureSize(width, height);
    if (fresnel) {
        channels_[kEdgeSet + kColor]->maxTextureSize(width, height);
        channels_[kEdgeSet + kTransparency]->maxTextureSize(width, height);
    }
}

// Only the channels the style uses count. The start value of 0 is also the answer for Matte and
// ShadowCatcher, which use none.
double MaterialX::maxMovieDuration() const {
    StyleChannel used[kChannelCount];
    double longest = 0.0;
    for (int i = 0, n = styleChannels(used); i < n; ++i)
        longest = std::max(longest, channels_[used[i].index]->maxMovieDuration());
    return longest;
}

bool MaterialX::usesLayerMap() const {
    StyleChannel used[kChannelCount];
    for (int i = 0, n = styleChannels(used); i < n; ++i)
        if (channels_[used[i].index]->usesLayerMap()) return true;
    return false;
}

bool MaterialX::usesLayer(int layer) const {
    StyleChannel used[kChannelCount];
    for (int i = 0, n = styleChannels(used); i < n; ++i)
        if (channels_[used[i].index]->usesLayer(layer)) return true;
    return false;
}

bool MaterialX::isImageMissing() const {
    StyleChannel used[kChannelCount];
    for (int i = 0, n = styleChannels(used); i < n; ++i)
        if (channels_[used[i].index]->isImageMissing()) return true;
    return false;
}

// Appends to the list without clearing it, so several materials can be gathered into one.
void MaterialX::collectMissingFiles(DynArray<AString>& list) const {
    StyleChannel used[kChannelCount];
    for (int i = 0, n = styleChannels(used); i < n; ++i) channels_[used[i].index]->collectMissingFiles(list);
}

// Walks all ten channels instead of styleChannels, so shaders the style does not use now are
// listed too. The list gets plain pointers, which last no longer than the layers holding them, and
// a missing colour or alpha shader is skipped.
void MaterialX::collectTextureShaders(DynArray<Shader*>& list) const {
    for (const MaterialChannel* channel : channels_) {
        for (int i = 0; i < channel->layerCount(); ++i) {
            const ShaderBlock* layer = channel->layerAt(i);
            for (Shader* shader : {layer->rgbShader(), layer->alphaShader()})
                if (shader && shader->shaderKind != Shader::kBase && shader->shaderKind != Shader::kColor)
                    list.append(shader);
        }
    }
}

// Gathers the bits over the used channels, skipping empty ones so that nothing is prepared for
// them. A Standard material with colour and bump gives 1 | 3 = 3, and a reflectivity channel
// raises it to 7.
int MaterialX::renderNeeds() const {
    StyleChannel used[kChannelCount];
    int needs = 0;
    for (int i = 0, n = styleChannels(used); i < n; ++i) {
        const int index = used[i].index;
        if (channels_[index]->isEmpty()) continue;
        // The remainder folds the edge set onto the facing one: 7 % 5 is 2, the bump case.
        switch (index % kEdgeSet) {
        case kBump: needs |= 1 | 2; break;
        case kReflectivity: needs |= 4; break;
        default: needs |= 1; break;
        }
    }
    return needs;
}

void MaterialX::attachChannels() {
    for (MaterialChannel* channel : channels_) channel->attachToScene(scene());
}

// Only the lowest bit of which counts: odd is the reflection texture, even the shader texture, as
// in textureRefresh().
void MaterialX::setTextureRefresh(int which, bool on) {
    if (which & 1)
        reflectionTextureStale = on;
    else
        shaderTextureStale = on;
}

// This and the four accessors below reach the facing set only; the edge set is found through
// channel() with kEdgeSet added. The unchecked casts rely on the order in createChannels() and
// fail on a material whose channels were taken.
MaterialChannelColor& MaterialX::colorChannel() const {
    return *static_cast<MaterialChannelColor*>(channels_[kColor]);
}
MaterialChannelSpecular& MaterialX::specularChannel() const {
    return *static_cast<MaterialChannelSpecular*>(channels_[kSpecular]);
}
MaterialChannelBump& MaterialX::bumpChannel() const {
    return *static_cast<MaterialChannelBump*>(channels_[kBump]);
}
MaterialChannelTransparency& MaterialX::transparencyChannel() const {
    return *static_cast<MaterialChannelTransparency*>(channels_[kTransparency]);
}
MaterialChannelReflectivity& MaterialX::reflectivityChannel() const {
    return *static_cast<MaterialChannelReflectivity*>(channels_[kReflectivity]);
}

// A default colour is returned while the base colour is switched off, even though the channel
// still holds one.
RGBAColor MaterialX::baseColor() const {
    const MaterialChannelColor& c = colorChannel();
    return c.useBaseColor ? c.color : RGBAColor{};
}

// Stores the colour without switching the base colour on, so baseColor() shows it only if
// useBaseColor is already set.
void MaterialX::setBaseColor(float r, float g, float b, float a) {
    colorChannel().color = RGBAColor{r, g, b, a};
}

void MaterialX::specular(double& sharpness, double& brightness) const {
    sharpness = specularChannel().sharpness;
    brightness = specularChannel().brightness;
}

void MaterialX::setSpecular(double sharpness, double brightness) {
    specularChannel().sharpness = sharpness;
    specularChannel().brightness = brightness;
}

// An inactive channel reads as opaque, but its amount is kept and counts again once the channel is
// active.
double MaterialX::transparency() const {
    return transparencyChannel().active ? transparencyChannel().amount : 0.0;
}
void MaterialX::setTransparency(double amount) {
    transparencyChannel().amount = amount;
}
double MaterialX::reflectivity() const {
    return reflectivityChannel().amount;
}
void MaterialX::setReflectivity(double amount) {
    reflectivityChannel().amount = amount;
}
double MaterialX::bumpAmount() const {
    return bumpChannel().amount;
}
void MaterialX::setBumpAmount(double amount) {
    bumpChannel().amount = amount;
}

void MaterialX::updateFresnelScale() {
    fresnelScale_ = fresnelEnd_ != fresnelStart_ ? 1.0 / (fresnelEnd_ - fresnelStart_) : 1.0;
}

// Start and end may be set in either order, since each setter recomputes the scale from both
// current values.
void MaterialX::setFresnelStart(double value) {
    fresnelStart_ = value;
    updateFresnelScale();
}

void MaterialX::setFresnelEnd(double value) {
    fresnelEnd_ = value;
    updateFresnelScale();
}

// A texture stored here counts as up to date, so the stale flag is lowered. The material keeps
// only the pointer; setReflectionTexture does the same for its slot.
void MaterialX::setShaderTexture(MapTexture* texture) {
    shaderTexture_ = texture;
    shaderTextureStale = false;
}

void MaterialX::setReflectionTexture(MapTexture* texture) {
    reflectionTexture_ = texture;
    reflectionTextureStale = false;
}

// Safe to call repeatedly: a null slot is passed over, and without an installed cache the pointers
// are simply forgotten.
void MaterialX::dropTextures() {
    MapTextureCache* cache = MapTextureCache::installed();
    for (MapTexture** slot : {&shaderTexture_, &reflectionTexture_}) {
        MapTexture* texture = *slot;
        *slot = nullptr;
        if (texture && cache) cache->remove(texture);
    }
    // With no textures left there is nothing to be stale.
    shaderTextureStale = reflectionTextureStale = false;
}
