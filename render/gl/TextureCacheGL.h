#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "render/image/PictureMemoryPool.h"
#include "shading/MapTextureCache.h"

class ImageBuffer;
class SceneMember;
class SceneX;
class TextureGL;

// The decoded pictures and movie frames that image files show, shared by every map of a picture file, one per
// movie map, plus the pictures a host supplies under keys beginning with '|'. Missing files show the default
// entry; host layers that were not supplied show the stand-in entry 12345.
//
// Entries are made, replaced and deleted only on the user-interface thread. A render binds every map of its
// frame first (`prepareScene`) and holds a `Frozen` guard while its workers run: lookups then answer from what is
// bound and change nothing, so no entry a worker reads is freed or replaced.
//
// The pictures and tables of entries let go of are kept in the cache's pool, so that the entry replacing one (a
// changed picture, a host's next layer) decodes and builds in the same memory; the pool is emptied when a render
// ends (`releaseSpareMemory`) and when the cache is cleared. A host's pictures are filled again by its next ones
// (`takeSpareHostPicture`), and their tables are built only when a lookup needs one.
class TextureCacheGL : public MapTextureCache {
public:
    static constexpr int kBuiltInEntry = 54321;
    static constexpr int kFallbackEntry = 12345;

    TextureCacheGL();
    ~TextureCacheGL() override;
    TextureCacheGL(const TextureCacheGL&) = delete;
    TextureCacheGL& operator=(const TextureCacheGL&) = delete;

    MapTexture* textureFor(ImageMap* map, double time, bool allowDefault, bool rebuild) override;
    bool imageSizeAt(ImageMap* map, double time, int& width, int& height, bool allowDefault) override;
    MapTexture* externalTexture(int number, bool fallback) override;
    void remove(MapTexture* texture) override;
    void detachOwner(MapTexture* texture) override;
    double currentTime() const override { return currentTime_; }
    ovPicture* pictureThumbnail(const char* path, int width, int height) override;
    void setCurrentTime(double seconds) { currentTime_ = seconds; }

    TextureGL* find(const char* key) const;
    void add(TextureGL* entry);
    void removeOwnedBy(SceneMember* member);
    // Deletes every main-list entry; with forgetGL their GL names are forgotten (their context is gone). The
    // memory kept from entries let go of is freed.
    void clear(bool forgetGL);
    // Frees the memory kept from entries let go of, which no entry made since has taken.
    void releaseSpareMemory() { pool_.release(); }
    size_t spareMemoryBytes() const { return pool_.keptBytes(); }
    // Which external entries a clear removes: all of them, or only "|ExtMapBGMedia"; with numberedOnly, keys
    // whose eighth character is not a digit stay; with forgetGL their GL names are forgotten.
    struct ExternalClear {
        bool numberedOnly = false;
        bool forgetGL = false;
        bool all = false;
    };
    // Removes the external entries asked for. Every external entry's owner is detached. The stand-in entry stays;
    // the removed entries' pictures and tables are kept for the host's next ones.
    void externalClear(const ExternalClear& which);
    // A float picture of exactly this size that a removed host picture left, for the host's next picture to be
    // copied into (every pixel of it is written), or null.
    std::unique_ptr<ImageBuffer> takeSpareHostPicture(int width, int height);
    // A host picture under its path's key; its table waits for the first lookup.
    void addExternalImage(std::unique_ptr<ImageBuffer> picture, double time, bool owns, SceneX* scene);
    // Deletes the GL names of every entry (for a new context); pictures and tables stay.
    void releaseGLTextures();
    void setBuiltIn(int number, std::unique_ptr<ImageBuffer> picture);
    TextureGL* defaultEntry() const { return default_.get(); }
    int entryCount() const { return static_cast<int>(entries_.size()); }
    int externalCount() const { return static_cast<int>(external_.size()); }

    // Binds every image map of the scene at the time: decodes its frame and builds its table (a host picture's
    // waits for its first lookup).
    void prepareScene(SceneX* scene, double time);

    // While one exists, lookups only read.
    class Frozen {
    public:
        explicit Frozen(TextureCacheGL& cache) : cache_(cache) { cache_.frozen_.fetch_add(1); }
        ~Frozen() { cache_.frozen_.fetch_sub(1); }
        Frozen(const Frozen&) = delete;
        Frozen& operator=(const Frozen&) = delete;

    private:
        TextureCacheGL& cache_;
    };
    bool isFrozen() const { return frozen_.load() > 0; }

private:
    TextureGL* boundTexture(ImageMap* map, bool allowDefault) const;
    TextureGL* makeEntry(SceneMember* file, bool premultiply, bool decode, double frameTime);
    void deleteEntry(TextureGL* entry);

    // Declared first, so that it outlives every entry that gives memory back to it.
    PictureMemoryPool pool_;
    std::vector<TextureGL*> entries_;
    std::vector<TextureGL*> external_;
    std::unique_ptr<TextureGL> default_;
    std::unique_ptr<TextureGL> builtIn_;
    std::unique_ptr<TextureGL> fallback_;
    double currentTime_ = 0.0;
    std::atomic<int> frozen_{0};
};
