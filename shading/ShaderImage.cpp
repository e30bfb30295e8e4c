// A picture or movie file shown through an image map of the scene.
#include "shading/ShaderImage.h"

#include <cstdio>
#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/MapTexture.h"
#include "shading/MapTextureCache.h"
#include "shading/SceneImages.h"

namespace {

// Going through setSource() also drops any bound map, so a shader that was just read needs
// attachToScene() before it shows a picture. A failed token leaves the path untouched.
int readImage(CommandIO* io, CommandEnabler* object) {
    char token[FilePath::size];
    if (io->readToken(token, sizeof token) != 0) return -1;
    static_cast<ShaderImage*>(object)->setSource(token);
    return 0;
}

void fillShaderImageKeywords(NameTable& table) {
    Shader::fillBaseKeywords(table);
    CommandEnabler::registerKeywordIn(table, "image", readImage);
}

// The colour divided by its alpha when that lies strictly between 0 and 1.
void unpremultiplied(RGBAColor& c) {
    // For example, red 0.2 at alpha 0.5 becomes 0.4. Alpha 0 is left out because it cannot be
    // divided by, and alpha 1 would change nothing.
    if (c.a > 0.0f && c.a < 1.0f) c.r /= c.a, c.g /= c.a, c.b /= c.a;
}

} // namespace

ShaderImage::ShaderImage() {
    shaderKind = kImage;
}

NameTable* ShaderImage::keywordTable() {
    static KeywordTable keywords(fillShaderImageKeywords, 61);
    return keywords.table();
}

// Adds only the path, not the name of the bound map; attachToScene() finds or makes a map from
// that path later.
int ShaderImage::writeBody(CommandIO* io) {
    Shader::writeBody(io);
    // Room for a backslash before every character, so that no path is cut by its escaping.
    char text[2 * FilePath::size];
    std::snprintf(text, sizeof text, "%s", imagePath_.text());
    CommandEnabler::escapeQuotes(text, sizeof text, sizeof text - 1);
    io->writeFormattedLine("image \"%s\"\n", text);
    return 0;
}

// Resolves the reference at each call, so callers must expect null. The kind is checked before the
// downcast because the name may belong to another sort of scene member.
ImageMap* ShaderImage::imageMap() const {
    auto* member = static_cast<SceneMember*>(imageMap_.target());
    return member && member->memberKind() == kMemberImageMap ? static_cast<ImageMap*>(member) : nullptr;
}

void ShaderImage::referTo(ImageMap* map) {
    if (map == nullptr)
        imageMap_.release();
    else
        imageMap_ = NameRef(&map->scene()->nameTable(), map->name(), nullptr);
}

void ShaderImage::reset() {
    imagePath_.assign("");
    imageMap_.release();
}

// The map has to be released with the path: attachToScene() trusts a bound map over the path and
// would put the old file's path back. A null path counts as empty.
void ShaderImage::setSource(const char* path) {
    imagePath_.setNormalized(path ? path : "");
    imageMap_.release();
}

// The reference is taken over only if both shaders already have maps in the same scene; otherwise
// this one ends up unbound, with the new path. A shader of another type passes on its base
// settings only.
void ShaderImage::copyFrom(const Shader& other) {
    Shader::copyFrom(other);
    const auto* source = dynamic_cast<const ShaderImage*>(&other);
    if (source == nullptr) return;
    imagePath_ = source->imagePath_;
    ImageMap* mine = imageMap();
    ImageMap* theirs = source->imageMap();
    if (mine && theirs && mine->scene() == theirs->scene())
        imageMap_ = source->imageMap_;
    else
        imageMap_.release();
}

Shader* ShaderImage::clone() const {
    auto* copy = new ShaderImage();
    // The base copy is called directly because copyFrom() would find no map in the new shader and
    // release the reference, while a clone keeps it.
    copy->Shader::copyFrom(*this);
    copy->imagePath_ = imagePath_;
    copy->imageMap_ = imageMap_;
    return copy;
}

// The bound map is not compared, so two shaders with the same path can be equal while attached to
// different scenes.
bool ShaderImage::equalsValue(const Shader& other) const {
    const auto* o = dynamic_cast<const ShaderImage*>(&other);
    return o && equalsBase(other) && std::strcmp(imagePath_.text(), o->imagePath_.text()) == 0;
}

const char* ShaderImage::editorHint() const {
    // One text shared by every image shader, as the panels show one hint at a time.
    static thread_local char hint[300];
    if (imagePath_.isEmpty()) return "Double-click to choose an image";
    char name[256];
    imagePath_.fileName(name, sizeof name);
    // The longest name is 255 characters and the fixed text adds 41, so with the terminator 297 of
    // the 300 bytes are used. The next call on the same thread overwrites the text.
    std::snprintf(hint, sizeof hint, "%s\rDouble-click to choose a different image", name);
    return hint;
}

void ShaderImage::setImageMapName(SceneX* scene, const char* name) {
    imageMap_ = NameRef(&scene->nameTable(), name, nullptr);
    if (ImageMap* map = imageMap(); map && map->imagePath()) imagePath_.assign(map->imagePath());
}

// Makes a new map even if the scene has one for this path, which is why attachToScene() searches
// first.
void ShaderImage::ensureImageMap(SceneX* scene) {
    if (imagePath_.isEmpty() || scene == nullptr) {
        imageMap_.release();
        return;
    }
    char name[256] = "ImageMap.1";
    scene->makeUniqueName(name);
    auto* map = new ImageMap(scene, name);
    map->setThumbnail(nullptr, false);
    map->setImagePath(imagePath_.text());
    referTo(map);
}

// The order matters: a map already bound in this scene wins and its path replaces the shader's,
// then a map with the same path is shared, and only then is a new one made.
void ShaderImage::attachToScene(SceneX* scene) {
    ImageMap* map = imageMap();
    if (map && map->scene() == scene && map->imagePath() && map->imagePath()[0]) {
        imagePath_.assign(map->imagePath());
        return;
    }
    if (ImageMap* found = sceneimages::findImageMapByPath(scene, imagePath_.text())) {
        referTo(found);
        return;
    }
    ensureImageMap(scene);
}

// Both maps are looked up by path, not through the current reference. Without a source map the
// shader ends up unbound, whatever the mode.
void ShaderImage::relinkToScene(SceneX* target, SceneX* source, int copyMode) {
    ImageMap* sourceMap = source ? sceneimages::findImageMapByPath(source, imagePath_.text()) : nullptr;
    ImageMap* targetMap = target ? sceneimages::findImageMapByPath(target, imagePath_.text()) : nullptr;
    if (sourceMap == nullptr) {
        imageMap_.release();
        return;
    }
    if (copyMode == 5) {
        referTo(sourceMap);
        return;
    }
    if (copyMode != 2 && targetMap != nullptr) {
        // Within one scene both lookups give the same map, so it is kept and not assigned to
        // itself.
        if (copyMode == 0 && target == source) {
            referTo(sourceMap);
            return;
        }
        // This overwrites the map already in the target, so whatever else refers to it there sees
        // the change too.
        if (copyMode == 0) targetMap->assign(sourceMap);
        referTo(targetMap);
        return;
    }
    // Reached in mode 2 even when the target has a map for this path, and in the other modes
    // except 5 when it has none.
    referTo(new ImageMap(target, sourceMap, copyMode));
}

void ShaderImage::markUsed() {
    if (ImageMap* map = imageMap()) map->markUsed();
}

// A shader without a map, or a map without a file, counts as not missing.
bool ShaderImage::isImageMissing() const {
    ImageMap* map = imageMap();
    ImageFile* file = map ? map->imageFile() : nullptr;
    return file && file->isMissing();
}

void ShaderImage::collectMissingFiles(DynArray<AString>& list) const {
    ImageMap* map = imageMap();
    ImageFile* file = map ? map->imageFile() : nullptr;
    if (file && file->isMissing()) list.append(AString::fromCString(file->path()));
}

// Without a map, width and height keep the values the caller gave them.
void ShaderImage::textureSize(int& width, int& height) const {
    ImageMap* map = imageMap();
    if (map == nullptr) return;
    map->imageSize(width, height, true);
}

double ShaderImage::movieDuration() const {
    ImageMap* map = imageMap();
    MapTextureCache* cache = MapTextureCache::installed();
    MapTexture* texture = map && cache ? cache->textureFor(map, -10.0, true, false) : nullptr;
    return texture ? texture->duration() : 0.0;
}

RGBAColor& ShaderImage::evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax,
                                 double time, bool pointSample) const {
    out = RGBAColor{};
    ImageMap* map = imageMap();
    if (map == nullptr) return out;
    if (greyscale) {
        float value = 1.0f;
        if (pointSample)
            map->samplePointChannel(uMin, vMin, 4, time, value);
        else
            map->sampleBoxChannel(uMin, vMin, uMax, vMax, 4, time, value);
        out = RGBAColor{value, value, value, 1.0f};
        return out;
    }
    if (pointSample) {
        map->samplePoint(uMin, vMin, time, nullptr, out);
    } else {
        map->sampleBox(uMin, vMin, uMax, vMax, time, nullptr, out);
        // Only the box-filtered colour is divided by its alpha; a point sample is returned as the
        // map delivers it.
        unpremultiplied(out);
    }
    return out;
}
