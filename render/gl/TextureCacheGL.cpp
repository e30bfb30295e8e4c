// The texture cache: decoded pictures and movie frames of image files and host layers.
#include "render/gl/TextureCacheGL.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "render/image/ImageBuffer.h"
#include "render/image/SummedAreaTable.h"
#include "render/gl/TextureGL.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"

namespace {

// Image maps are turned into cached TextureGL entries here. File pictures and movies live in
// entries_, host pictures in external_, and three standing entries serve as default, built-in and
// fallback picture. A lookup goes from the map to its ImageFile, which remembers its entry, and
// then to a search by path; failing that, an entry is made and linked with its file in both
// directions. While the cache is frozen, lookups only read what is already there, so prepareScene
// has to fill it beforehand. Memory given back by entries is pooled for reuse.
constexpr int kDefaultPictureResource = 20824;
constexpr int kBuiltInPictureResource = 365;
constexpr int kFallbackPictureResource = 339;
constexpr int kDefaultSize = 200;

// The picture missing files show: the program's resource, or a grey checkerboard where the build has none.
std::unique_ptr<ImageBuffer> defaultPicture() {
    std::unique_ptr<ImageBuffer> picture = ImageBuffer::fromResource(kDefaultPictureResource, false);
    if (picture && picture->width() > 0) {
        picture->flipVertical();
        return picture;
    }
    picture = std::make_unique<ImageBuffer>(kDefaultSize, kDefaultSize, ImageBuffer::kFloat);
    for (int y = 0; y < kDefaultSize; ++y) {
        for (int x = 0; x < kDefaultSize; ++x) {
            // The squares are 25 pixels wide, 8 by 8 in all. Pixel (30, 10) lies in column 1 and
            // row 0, an odd sum, and gets the lighter grey.
            const float grey = ((x / 25 + y / 25) & 1) ? 0.75f : 0.5f;
            picture->setPixel(x, y, RGBAColor{grey, grey, grey, 1.0f});
        }
    }
    return picture;
}

ImageFile* fileOf(ImageMap* map) {
    return map ? map->imageFile() : nullptr;
}

TextureGL* asEntry(MapTexture* texture) {
    return dynamic_cast<TextureGL*>(texture);
}

// Still pictures never count as moved. For the others a difference of up to 0.001 is the same
// frame, which absorbs rounding in the computed times.
bool movedBy(const TextureGL* entry, double frameTime) {
    return entry->isDynamic() && std::fabs(entry->frameTime() - frameTime) > 0.001;
}

// Number 5 gives "|ExtMap5". The leading bar is what makes find search the host entries instead of
// the files.
void externalKey(int number, char* key, size_t size) {
    std::snprintf(key, size, "|ExtMap%d", number);
}

} // namespace

TextureCacheGL::TextureCacheGL() {
    default_ = std::make_unique<TextureGL>(defaultPicture(), false, true, 0.0);
    default_->summedAreaTable();
    setBuiltIn(kBuiltInEntry, nullptr);
    setBuiltIn(kFallbackEntry, nullptr);
}

TextureCacheGL::~TextureCacheGL() {
    for (TextureGL* entry : entries_) deleteEntry(entry);
    for (TextureGL* entry : external_) deleteEntry(entry);
    if (installed() == this) install(nullptr);
}

// The three standing entries belong to unique_ptr members, so deleting one here would free it
// twice. Every other entry is owned by the list it was taken from.
void TextureCacheGL::deleteEntry(TextureGL* entry) {
    if (entry == builtIn_.get() || entry == fallback_.get() || entry == default_.get()) return;
    delete entry;
}

void TextureCacheGL::setBuiltIn(int number, std::unique_ptr<ImageBuffer> picture) {
    std::unique_ptr<TextureGL>& slot = number == kBuiltInEntry ? builtIn_ : fallback_;
    // The slot is emptied first and stays null if no picture can be had, so users of the fallback
    // must be ready for a null entry.
    slot.reset();
    if (!picture) {
        picture = ImageBuffer::fromResource(
            number == kBuiltInEntry ? kBuiltInPictureResource : kFallbackPictureResource, false);
        if (!picture || picture->width() <= 0) return;
    }
    char key[32];
    externalKey(number, key, sizeof key);
    picture->setPath(key);
    slot = std::make_unique<TextureGL>(std::move(picture), false, true, 0.0);
    slot->summedAreaTable();
}

TextureGL* TextureCacheGL::find(const char* key) const {
    if (key == nullptr || key[0] == '\0') return nullptr;
    const std::vector<TextureGL*>& list = key[0] == '|' ? external_ : entries_;
    for (TextureGL* entry : list)
        if (entry->key() == key) return entry;
    return nullptr;
}

// The cache owns the entry from here on and deletes it when it is removed or the cache is cleared
// or destroyed.
void TextureCacheGL::add(TextureGL* entry) {
    entries_.push_back(entry);
}

MapTexture* TextureCacheGL::externalTexture(int number, bool fallback) {
    char key[32];
    externalKey(number, key, sizeof key);
    if (TextureGL* entry = find(key)) return entry;
    return fallback ? fallback_.get() : nullptr;
}

ovPicture* TextureCacheGL::pictureThumbnail(const char* path, int width, int height) {
    if (path == nullptr || width <= 0 || height <= 0) return nullptr;
    const ImageBuffer picture(path, false);
    if (picture.width() <= 0 || picture.height() <= 0) return nullptr;
    ImageBuffer small(width, height, ImageBuffer::kFloat);
    picture.resampleInto(small);
    return small.toPicture(nullptr, nullptr, false, 0, 0);
}

// The lookup for a frozen cache: it decodes nothing and changes no link between files and entries.
// A file that has not been loaded yet gives null, even when the default is allowed.
TextureGL* TextureCacheGL::boundTexture(ImageMap* map, bool allowDefault) const {
    ImageFile* file = fileOf(map);
    if (file == nullptr) return nullptr;
    if (file->isMissing()) return allowDefault ? default_.get() : nullptr;
    if (TextureGL* entry = asEntry(file->texture())) return entry;
    if (file->isBuiltIn()) {
        if (TextureGL* entry = find(file->path())) return entry;
        return allowDefault ? fallback_.get() : nullptr;
    }
    return find(file->path());
}

TextureGL* TextureCacheGL::makeEntry(SceneMember* file, bool premultiply, bool decode, double frameTime) {
    // Out of memory (either form of the failure): kept memory or else the oldest entry goes, then the entry is tried
    // again; with nothing left to give back the picture counts as unreadable.
    auto makeRoom = [this] {
        // Memory kept for reuse goes first; the oldest entry's then goes for good, not to the pool.
        if (pool_.keptBytes() > 0) {
            pool_.release();
            return true;
        }
        if (entries_.empty()) return false;
        TextureGL* oldest = entries_.front();
        entries_.erase(entries_.begin());
        deleteEntry(oldest);
        // The deleted entry may have handed its memory to the pool, so the pool is emptied again
        // to really give it back.
        pool_.release();
        return true;
    };
    // The loop ends because each failed attempt uses up pooled memory or a cached entry, and
    // makeRoom returns false once both are gone.
    for (;;) {
        try {
            auto entry = std::make_unique<TextureGL>(file, premultiply, &pool_);
            if (decode && entry->textureWidth() > 0) entry->loadFrame(frameTime);
            // The place in the list is reserved while failures are still caught. The caller's
            // push_back then needs no memory and cannot throw and lose the released entry.
            entries_.reserve(entries_.size() + 1);
            return entry.release();
        } catch (const std::bad_alloc&) {
            if (!makeRoom()) return nullptr;
        } catch (void*) {
            if (!makeRoom()) return nullptr;
        }
    }
}

// Returns the entry for the map at the given time, loading or stepping it as needed. A linked
// still picture is returned at once; a moving one is checked against the wanted frame. Null means
// no file, no picture at that time, or an unreadable or missing file without allowDefault. With
// rebuild the summed-area table is made along with a newly loaded frame.
MapTexture* TextureCacheGL::textureFor(ImageMap* map, double time, bool allowDefault, bool rebuild) {
    if (isFrozen()) return boundTexture(map, allowDefault);
    ImageFile* file = fileOf(map);
    if (file == nullptr) return nullptr;
    if (file->isMissing()) {
        if (!allowDefault) return nullptr;
        // Linking the default entry lets later calls that go by the file's texture find a picture
        // as well.
        file->setTexture(default_.get());
        return default_.get();
    }
    TextureGL* entry = asEntry(file->texture());
    if (entry && !entry->isDynamic()) {
        // An entry made by a size query or a point lookup has no table yet; area lookups ask for it here.
        if (rebuild) entry->summedAreaTable();
        return entry;
    }
    if (entry == nullptr && file->isBuiltIn()) {
        if (TextureGL* external = find(file->path())) {
            file->setTexture(external);
            external->setOwner(file);
            return external;
        }
        file->setTexture(nullptr);
        if (!allowDefault || !fallback_) return nullptr;
        file->setTexture(fallback_.get());
        return fallback_.get();
    }

    const double frameTime = map->frameTime(time);
    if (entry == nullptr) entry = find(file->path());
    if (entry) {
        if (!movedBy(entry, frameTime)) return entry;
        if (entry->isMovie() && !entry->isExternal()) {
            // A movie steps on through its open decoder instead of being opened again.
            if (time >= 0.0 && frameTime < 0.0) return nullptr;
            entry->loadFrame(frameTime);
            if (rebuild) entry->summedAreaTable();
            return entry;
        }
        // The cache cannot decode another frame of a host picture, so the entry is returned as it
        // is.
        if (entry->isExternal()) return entry;
        // What is left is an entry that changes with time but is not a movie: it is dropped and
        // made anew below. The file's link is cleared with it, since the entry it pointed to is
        // gone.
        remove(entry);
        file->setTexture(nullptr);
    }
    entry = makeEntry(file, map->premultiply & 0xff, false, 0.0);
    // A null entry and one without width both mean unreadable. Marking the file missing spares
    // later lookups another attempt to open it.
    if (entry == nullptr || entry->textureWidth() <= 0) {
        delete entry;
        file->setMissing(true);
        if (!allowDefault) return nullptr;
        file->setTexture(default_.get());
        return default_.get();
    }
    entry->setOwner(file);
    file->setTexture(entry);
    entries_.push_back(entry);
    const double wanted = map->frameTime(time);
    // A negative frame time for a valid time means that the movie shows nothing then. The entry is
    // already cached and linked, so a later call can use it without opening the file again.
    if (time >= 0.0 && wanted < 0.0 && entry->duration() > 0.0) return nullptr;
    entry->loadFrame(time < 0.0 ? -2.0 : wanted);
    if (rebuild) entry->summedAreaTable();
    return entry;
}

// Follows the same steps as textureFor but loads no frame, as the size is known once the entry
// exists. An entry made here is cached for the lookups to come. On failure it returns false with
// width and height at 0.
bool TextureCacheGL::imageSizeAt(ImageMap* map, double time, int& width, int& height, bool allowDefault) {
    width = height = 0;
    ImageFile* file = fileOf(map);
    if (file == nullptr) return false;
    TextureGL* entry = nullptr;
    if (isFrozen()) {
        entry = boundTexture(map, allowDefault);
    } else if (file->isMissing()) {
        if (!allowDefault) return false;
        file->setTexture(default_.get());
        entry = default_.get();
    } else if (file->texture() == nullptr && file->isBuiltIn()) {
        entry = find(file->path());
        // The fallback's size is used here whether or not allowDefault is set, and the file is not
        // linked to it.
        if (entry == nullptr) entry = fallback_.get();
    } else if (file->texture() == nullptr) {
        entry = find(file->path());
        if (entry == nullptr) {
            entry = makeEntry(file, map->premultiply & 0xff, false, 0.0);
            if (entry == nullptr || entry->textureWidth() <= 0) {
                // Unreadable: the file is missing and shows the default entry, as a lookup would.
                delete entry;
                file->setMissing(true);
                if (!allowDefault) return false;
                file->setTexture(default_.get());
                entry = default_.get();
            } else {
                entry->setOwner(file);
                file->setTexture(entry);
                entries_.push_back(entry);
            }
        }
    } else {
        entry = asEntry(file->texture());
        // Several files can share one entry. If it is at the wanted frame and belongs to another
        // file, ownership passes to the file asking now; the default entry is left out, as it
        // serves every missing file.
        if (entry && !movedBy(entry, map->frameTime(time)) && entry->owner() != file && entry->owner() != nullptr &&
            entry != default_.get()) {
            entry->detachOwner();
            entry->setOwner(file);
            file->setTexture(entry);
        }
    }
    if (entry == nullptr) return false;
    width = entry->textureWidth();
    height = entry->textureHeight();
    return true;
}

void TextureCacheGL::remove(MapTexture* texture) {
    // The pointer is merely compared until it is found in the list, so host entries and unknown
    // textures are ignored.
    auto at = std::find(entries_.begin(), entries_.end(), texture);
    if (at == entries_.end()) return;
    TextureGL* entry = *at;
    entries_.erase(at);
    deleteEntry(entry);
}

void TextureCacheGL::detachOwner(MapTexture* texture) {
    if (TextureGL* entry = asEntry(texture)) entry->setOwner(nullptr);
}

void TextureCacheGL::removeOwnedBy(SceneMember* member) {
    for (auto at = entries_.begin(); at != entries_.end(); ++at) {
        if ((*at)->owner() != member) continue;
        TextureGL* entry = *at;
        entries_.erase(at);
        deleteEntry(entry);
        // Erasing invalidates the iterator, so the loop cannot go on; one call removes at most one
        // entry.
        return;
    }
}

void TextureCacheGL::clear(bool forgetGL) {
    std::vector<TextureGL*> entries;
    // The list is emptied before the first deletion, so nothing can find an entry that is being
    // destroyed.
    entries.swap(entries_);
    for (TextureGL* entry : entries) {
        if (forgetGL) entry->setGLTexture(0, 0, 0);
        deleteEntry(entry);
    }
    pool_.release();
}

void TextureCacheGL::externalClear(const ExternalClear& which) {
    const bool numberedOnly = which.numberedOnly, forgetGL = which.forgetGL, all = which.all;
    // Going backwards keeps the indices still to be visited valid when an entry is erased.
    for (size_t i = external_.size(); i-- > 0;) {
        TextureGL* entry = external_[i];
        const std::string& key = entry->key();
        bool keep = entry == fallback_.get();
        // The text "|ExtMap" takes up places 0 to 6, so key[7] is the first character of the name:
        // "|ExtMap12" has a digit there and may go, "|ExtMapBGMedia" has a B and is kept.
        if (numberedOnly && key.size() > 7 && !(key[7] >= '0' && key[7] <= '9')) keep = true;
        if (!all && key != "|ExtMapBGMedia") keep = true;
        // Entries that are kept lose their owner too.
        entry->detachOwner();
        if (keep) continue;
        if (forgetGL) entry->setGLTexture(0, 0, 0);
        external_.erase(external_.begin() + static_cast<long>(i));
        deleteEntry(entry);
    }
    // What the removed entries held stays in the pool for the host's next pictures, which replace them; the end
    // of the render that takes them frees what is left over.
}

std::unique_ptr<ImageBuffer> TextureCacheGL::takeSpareHostPicture(int width, int height) {
    return pool_.takeHostPicture(width, height);
}

void TextureCacheGL::addExternalImage(std::unique_ptr<ImageBuffer> picture, double time, bool owns, SceneX* scene) {
    auto* entry = new TextureGL(std::move(picture), true, owns, time, &pool_);
    // With a scene, the entry is linked at once to the file of the map that bears its key. Without
    // one, or without such a map, it is found by key later.
    if (scene) {
        auto* map = static_cast<ImageMap*>(scene->findImageMap(entry->key().c_str()));
        if (ImageFile* file = fileOf(map)) {
            file->setTexture(entry);
            entry->setOwner(file);
        }
    }
    external_.push_back(entry);
}

void TextureCacheGL::releaseGLTextures() {
    for (size_t i = external_.size(); i-- > 0;) {
        TextureGL* entry = external_[i];
        entry->deleteGLTexture();
        // A host entry with neither picture nor table has nothing left once its OpenGL texture is
        // deleted, so it is dropped. File entries stay in the cache.
        if (entry->image(false) == nullptr && entry->table() == nullptr) {
            external_.erase(external_.begin() + static_cast<long>(i));
            deleteEntry(entry);
        }
    }
    for (TextureGL* entry : entries_) entry->deleteGLTexture();
    if (builtIn_) builtIn_->deleteGLTexture();
    if (fallback_) fallback_->deleteGLTexture();
}

void TextureCacheGL::prepareScene(SceneX* scene, double time) {
    if (scene == nullptr || isFrozen()) return;
    for (int i = 0; i < scene->imageMapCount(); ++i) {
        auto* map = static_cast<ImageMap*>(scene->imageMapAt(i));
        // Allows the default picture and asks for the tables, so that lookups in a frozen cache
        // find both ready. Maps without a file are passed over.
        textureFor(map, time, true, true);
    }
    // Host pictures build their tables at their first lookup.
}
