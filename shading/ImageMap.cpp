// How a picture or movie is used in a scene: its file and the frame of each scene time.
#include "shading/ImageMap.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "foundation/CommandIO.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/MapTexture.h"
#include "shading/MapTextureCache.h"

namespace {

// Links a map to an image file by name, carries that link along when maps are copied within or
// between scenes, turns scene times into movie times and looks up colours. The link is resolved on
// each use, so the file may be absent, and the code using it checks for null. Colour lookups ask
// the installed cache for the texture of the map at a time; the channel variants then read one
// channel through the texture hung on the file, so the lookup has to come first.
ImageMap* mapOf(CommandEnabler* object) {
    return static_cast<ImageMap*>(object);
}

// The test of ImageFile::isMovie for a bare path, needed before a file exists for it.
bool endsInMov(const char* path) {
    size_t length = std::strlen(path);
    return length >= 4 && strcasecmp(path + length - 4, ".mov") == 0;
}

int readImageFile(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    mapOf(object)->setImageFileName(token);
    return 0;
}

int readDomain(CommandIO* io, CommandEnabler* object) {
    double v[4];
    for (double& value : v)
        if (io->readDouble(&value) != 0) return -1;
    // The text has uMin, vMin, uMax, vMax, and nothing changes unless all four can be read.
    mapOf(object)->setDomain(v[0], v[1], v[2], v[3]);
    return 0;
}

// One reader for three keywords: the setter is a template argument, so each instance is a plain
// function that the keyword table can hold.
template <void (Transform::*Set)(const Vector3&)>
int readPlacement(CommandIO* io, CommandEnabler* object) {
    double v[3];
    if (io->readVector3(v) != 0) return -1;
    (mapOf(object)->placement().*Set)(Vector3(v[0], v[1], v[2]));
    return 0;
}

int readStartTime(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    mapOf(object)->startTime = value;
    return 0;
}

template <bool ImageMap::*Flag>
int readFlag(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    mapOf(object)->*Flag = value != 0;
    return 0;
}

// Registered for the end keyword, so the image file must already be in the scene when its map
// ends. A name that belongs to another kind of member is dropped as well.
void finishMap(CommandEnabler* object) {
    ImageMap* map = mapOf(object);
    // A link to a file that is not in the scene is dropped.
    if (map->imageFile() == nullptr) map->setImageFileName(nullptr);
}

void fillImageMapKeywords(NameTable& table) {
    SceneMember::registerNameKeyword(table);
    CommandEnabler::registerKeywordIn(table, "imageFile", readImageFile);
    CommandEnabler::registerKeywordIn(table, "domain", readDomain);
    CommandEnabler::registerKeywordIn(table, "translate", readPlacement<&Transform::setTranslate>);
    CommandEnabler::registerKeywordIn(table, "rotate", readPlacement<&Transform::setRotate>);
    CommandEnabler::registerKeywordIn(table, "scale", readPlacement<&Transform::setScale>);
    CommandEnabler::registerKeywordIn(table, "startTime", readStartTime);
    CommandEnabler::registerKeywordIn(table, "holdFirstFrame", readFlag<&ImageMap::holdFirstFrame>);
    CommandEnabler::registerKeywordIn(table, "holdLastFrame", readFlag<&ImageMap::holdLastFrame>);
    CommandEnabler::registerKeywordIn(table, "loop", readFlag<&ImageMap::loop>);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishMap>);
}

// A name can lead to any kind of member, so the kind is checked before the cast; null passes
// through.
ImageFile* asImageFile(SceneMember* member) {
    return member && member->memberKind() == kMemberImageFile ? static_cast<ImageFile*>(member) : nullptr;
}

} // namespace

ImageMap::ImageMap(SceneX* scene, const char* name) : SceneMember(scene, kMemberImageMap, name) {
    setDomain(1e20, 1e20, -1e20, -1e20);
    setDomain(0.0, 0.0, 1.0, 1.0);
    // A placeholder link: imageFile() returns null unless the scene has an image file of this
    // name.
    setImageFileName("unnamed");
}

ImageMap::ImageMap(SceneX* scene, const char* name, ImageMap* source) : SceneMember(scene, kMemberImageMap, name) {
    copyFields(*source);
    // The same file, by name in this map's scene.
    setImageFileName(source->imageFile_.isEmpty() ? nullptr : source->imageFile_.name());
}

ImageMap::ImageMap(SceneX* target, ImageMap* source, int mode) : SceneMember(target, source, mode) {
    copyFields(*source);
    // The link is taken as it stands; no file is looked up or created in the target scene.
    if (mode == 5) {
        imageFile_ = source->imageFile_;
        return;
    }
    ImageFile* sourceFile = source->imageFile();
    if (sourceFile == nullptr) {
        setImageFileName("unnamed");
        return;
    }
    SceneMember* existing = target->findMember(sourceFile->name());
    if (existing == nullptr) {
        auto* copy = new ImageFile(target, sourceFile, 0);
        // Linked by the name the copy really has, not by the name of the source.
        setImageFileName(copy->name());
    } else if (target == source->scene()) {
        // Within one scene both maps share the file.
        imageFile_ = source->imageFile_;
    } else {
        ImageFile* file = asImageFile(existing);
        // The name is taken in another scene. The file there is reused only if it is an image file
        // with the same path and not a movie, and the mode is not 2. If both scenes have "Sky"
        // with the path "a/sky.png", that file is updated and shared; if the target's "Sky" has
        // "b/sky.png", a new file with a unique name is made.
        if (mode == 2 || file == nullptr || !file->samePath(sourceFile) || endsInMov(sourceFile->path())) {
            char name[256] = "ImageFile";
            target->makeUniqueName(name);
            auto* copy = new ImageFile(target, name, sourceFile);
            setImageFileName(copy->name());
        } else {
            file->assign(*sourceFile);
            setImageFileName(file->name());
        }
    }
}

// Leaves the file link to the constructors. The inverse widths must travel with the domain they
// were computed from.
void ImageMap::copyFields(const ImageMap& source) {
    std::memcpy(domain_, source.domain_, sizeof domain_);
    inverseWidth_ = source.inverseWidth_;
    inverseHeight_ = source.inverseHeight_;
    transform_ = source.transform_;
    matrix_ = source.matrix_;
    premultiply = source.premultiply;
    startTime = source.startTime;
    holdFirstFrame = source.holdFirstFrame;
    holdLastFrame = source.holdLastFrame;
    loop = source.loop;
}

NameTable* ImageMap::keywordTable() {
    static KeywordTable keywords(fillImageMapKeywords, 61);
    return keywords.table();
}

int ImageMap::writeBody(CommandIO* io) {
    SceneMember::writeBody(io);
    // Without a resolvable file no line is written; a map read back then ends with its link
    // released, unless its scene has an image file called "unnamed".
    if (ImageFile* file = imageFile()) {
        char name[300];
        std::snprintf(name, sizeof name, "%s", file->name());
        CommandEnabler::escapeQuotes(name, sizeof name);
        io->writeFormattedLine("imageFile \"%s\"\n", name);
    }
    io->writeFormattedLine("startTime %lf\n", startTime);
    io->writeFormattedLine("holdFirstFrame %d\n", holdFirstFrame ? 1 : 0);
    io->writeFormattedLine("holdLastFrame %d\n", holdLastFrame ? 1 : 0);
    io->writeFormattedLine("loop %d\n", loop ? 1 : 0);
    return 0;
}

const char* ImageMap::className() const {
    return "ImageMap";
}
int ImageMap::memberKind() const {
    return kMemberImageMap;
}

void ImageMap::markUsed() {
    setUsedMark();
    // Passed on so that a file used only through maps is marked too.
    if (ImageFile* file = imageFile()) file->markUsed();
}

void ImageMap::setDomain(double uMin, double vMin, double uMax, double vMax) {
    domain_[0] = uMin, domain_[1] = uMax, domain_[2] = vMin, domain_[3] = vMax;
    // An empty range gets the factor 1 instead of a division by zero. A domain from 0.25 to 0.75
    // gives 2, so u = 0.5 becomes (0.5 - 0.25) * 2 = 0.5. A reversed range gives a negative factor
    // and mirrors the picture.
    inverseWidth_ = uMax != uMin ? 1.0 / (uMax - uMin) : 1.0;
    inverseHeight_ = vMax != vMin ? 1.0 / (vMax - vMin) : 1.0;
}

void ImageMap::linkFileLike(ImageFile* source, bool update, int copyMode) {
    if (source == nullptr) {
        setImageFileName("unnamed");
        return;
    }
    SceneMember* existing = scene()->findMember(source->name());
    // The name alone decides here; paths are not compared.
    if (ImageFile* file = asImageFile(existing)) {
        // Updating changes the file for every map of this scene that links to it. Within one scene
        // the source finds itself and is left alone.
        if (update && file != source) file->assign(*source);
        setImageFileName(file->name());
        return;
    }
    ImageFile* copy;
    if (existing == nullptr) {
        copy = new ImageFile(scene(), source, copyMode);
    } else {
        // The name is taken by another kind of member: the copy gets a name of its own.
        char name[256] = "ImageFile";
        scene()->makeUniqueName(name);
        copy = new ImageFile(scene(), name, source);
    }
    setImageFileName(copy->name());
}

void ImageMap::assign(ImageMap* other) {
    if (other == this) return;
    std::memcpy(domain_, other->domain_, sizeof domain_);
    inverseWidth_ = other->inverseWidth_;
    inverseHeight_ = other->inverseHeight_;
    transform_ = other->transform_;
    startTime = other->startTime;
    holdFirstFrame = other->holdFirstFrame;
    holdLastFrame = other->holdLastFrame;
    loop = other->loop;
    // Files are updated only between different scenes, where equal names may stand for different
    // contents.
    linkFileLike(other->imageFile(), other->scene() != scene(), 0);
}

void ImageMap::copyPlacement(ImageMap* other) {
    if (other == this) return;
    std::memcpy(domain_, other->domain_, sizeof domain_);
    inverseWidth_ = other->inverseWidth_;
    inverseHeight_ = other->inverseHeight_;
    transform_ = other->transform_;
    // Timing stays as it was, and an existing file of that name is linked without being changed.
    linkFileLike(other->imageFile(), false, 1);
}

ImageFile* ImageMap::imageFile() {
    return asImageFile(static_cast<SceneMember*>(imageFile_.target()));
}

const char* ImageMap::imagePath() {
    ImageFile* file = imageFile();
    return file ? file->path() : nullptr;
}

ovPicture* ImageMap::thumbnail() {
    ImageFile* file = imageFile();
    return file ? file->thumbnail() : nullptr;
}

void ImageMap::setThumbnail(ovPicture* picture, bool copy) {
    // The thumbnail belongs to the file, so all maps sharing it see the change. Without a file
    // nothing happens and the picture stays the caller's.
    if (ImageFile* file = imageFile()) file->setThumbnail(picture, copy);
}

// Null removes the link. Any other name is accepted without a check; whether it leads to an image
// file shows only when imageFile() resolves it.
void ImageMap::setImageFileName(const char* name) {
    if (name == nullptr)
        imageFile_.release();
    else
        imageFile_ = NameRef(&scene()->nameTable(), name, nullptr);
}

int ImageMap::setImagePath(const char* path) {
    // The path must not be null. Stored paths have '/' only, so it has to be given in that form to
    // match.
    if (ImageFile* current = imageFile(); current && std::strcmp(current->path(), path) == 0) return 0;
    SceneX* owner = scene();
    if (!endsInMov(path)) {
        for (int i = 0; i < owner->imageFileCount(); ++i) {
            auto* file = static_cast<ImageFile*>(owner->imageFileAt(i));
            if (std::strcmp(file->path(), path) == 0) {
                setImageFileName(file->name());
                return 0;
            }
        }
    }
    char name[256] = "ImageFile";
    owner->makeUniqueName(name);
    auto* file = new ImageFile(owner, name);
    file->setPath(path);
    setImageFileName(file->name());
    return 0;
}

bool ImageMap::imageSize(int& width, int& height, bool allowDefault) {
    // Zeroed first, so that without a cache the caller gets 0 by 0 along with false.
    width = height = 0;
    MapTextureCache* cache = MapTextureCache::installed();
    return cache && cache->imageSizeAt(this, cache->currentTime(), width, height, allowDefault);
}

// Shifts the scene time by the start, then wraps or clamps it to the movie. With start 2 and
// duration 5, time 9 gives 7: looping shows 2, otherwise holding the last frame shows 5, and with
// neither the answer is -1. Time 1 gives -1 after the shift, which becomes 0 when the first frame
// is held and means no frame when it is not.
double ImageMap::frameTime(double t) {
    ImageFile* file = imageFile();
    MapTexture* texture = file ? file->texture() : nullptr;
    if (texture == nullptr) return t;
    // A negative start or the time -10 keeps the frame the texture already has. This and the time
    // -2, for the middle of the movie, are tested before the shift, since they are requests and
    // not times.
    if (startTime < 0.0 || t == -10.0) return texture->frameTime();
    const double duration = texture->duration();
    if (t == -2.0) return duration / 2.0;
    // Also keeps fmod below from dividing by zero.
    if (duration == 0.0) return 0.0;
    double r = t - startTime;
    // Rounding may put a time meant to be the start slightly before it; -0.0004 would otherwise
    // count as before the movie and could give no frame.
    if (std::fabs(r) < 0.001) r = 0.0;
    // Only times past the end wrap; earlier ones are left to holdFirstFrame. A time exactly at the
    // end wraps to 0.
    if (loop && r >= duration) {
        // Non-finite times cannot be wrapped; they show the last frame.
        r = std::isfinite(r) ? std::fmod(r, duration) : duration;
    }
    if ((r < 0.0 && !holdFirstFrame) || (r >= duration && !holdLastFrame)) return -1.0;
    if (r < 0.0) r = 0.0;
    if (r >= duration) r = duration;
    return r;
}

int ImageMap::sampleBox(double uA, double vA, double uB, double vB, double time, bool* hit, RGBAColor& out) {
    if (hit) *hit = false;
    // Set before the first test, so the early return below leaves opaque black.
    out = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    MapTextureCache* cache = MapTextureCache::installed();
    MapTexture* texture = cache ? cache->textureFor(this, time, true, true) : nullptr;
    int w = 0, h = 0;
    if (texture == nullptr || !texture->tableSize(w, h) || w <= 0 || h <= 0) return -1;
    const double su = inverseWidth_, sv = inverseHeight_;
    // The domain maps the footprint to 0..1, and w - 1 and h - 1 then scale it to table positions:
    // in a table 101 wide, 0.5 becomes 50 and 1 becomes the last index, 100.
    uA = (uA - domain_[0]) * su, uB = (uB - domain_[0]) * su;
    vA = (vA - domain_[2]) * sv, vB = (vB - domain_[2]) * sv;
    // Says that a table was found, so it can be true even when the average fails and -1 is
    // returned.
    if (hit) *hit = true;
    if (!texture->averageOver(uA * (w - 1), vA * (h - 1), uB * (w - 1), vB * (h - 1), out)) return -1;
    return 0;
}

int ImageMap::samplePoint(double u, double v, double time, bool* hit, RGBAColor& out) {
    MapTextureCache* cache = MapTextureCache::installed();
    MapTexture* texture = cache ? cache->textureFor(this, time, true, false) : nullptr;
    int w = 0, h = 0;
    if (texture == nullptr || !texture->hasPicture() || !texture->pictureSize(w, h))
        return sampleBox(u, v, u, v, time, hit, out);
    if (hit) *hit = false;
    // Written as a negated test so that NaN is refused too; converting it to int below would be
    // undefined. On this return out keeps what the caller had in it.
    if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)) return -1;
    // The cast cuts off the fraction: in a picture 4 wide, u = 0.5 gives 1.5 and so pixel 1, and u
    // = 1 gives pixel 3, the last.
    if (!texture->pixelAt(static_cast<int>(u * (w - 1)), static_cast<int>(v * (h - 1)), out)) return -1;
    if (hit) *hit = true;
    return 0;
}

int ImageMap::channelOf(int status, const RGBAColor& color, int channel, float& value) {
    value = 1.0f;
    if (status != 0) return -1;
    ImageFile* file = imageFile();
    MapTexture* texture = file ? file->texture() : nullptr;
    if (texture == nullptr || !texture->channelValue(color, channel, value)) {
        // Set again because the failed call may have written to it; every failure answers 1.
        value = 1.0f;
        return -1;
    }
    return 0;
}

int ImageMap::sampleBoxChannel(double uA, double vA, double uB, double vB, int channel, double time, float& value) {
    RGBAColor color;
    // The lookup fills color while the arguments are evaluated. This works in any order of
    // evaluation because channelOf takes color by reference and reads it only afterwards; passed
    // by value, it could be copied too early.
    return channelOf(sampleBox(uA, vA, uB, vB, time, nullptr, color), color, channel, value);
}

int ImageMap::samplePointChannel(double u, double v, int channel, double time, float& value) {
    RGBAColor color;
    return channelOf(samplePoint(u, v, time, nullptr, color), color, channel, value);
}
