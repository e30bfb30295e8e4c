#pragma once

class ImageMap;
class MapTexture;
class ovPicture;

// The decoded pictures of image maps and host layers as the shading asks for them. The renderer's texture cache
// answers; the application installs it once. Without one, image maps find no picture.
//
// Entries are made and dropped only on the user-interface thread. Before a render's workers start, the renderer
// binds every map of the frame (`prepareScene` of the cache) and the cache answers from what is bound, reading
// only, until the workers are done.
class MapTextureCache {
public:
    virtual ~MapTextureCache() = default;

    // The map's texture at the scene time: the default picture for a missing file when allowed; with rebuild,
    // textures nothing uses any more may be dropped first. Null when the map shows nothing.
    virtual MapTexture* textureFor(ImageMap* map, double time, bool allowDefault, bool rebuild) = 0;
    // The size of the map's picture at the time, without decoding a frame; false when there is none.
    virtual bool imageSizeAt(ImageMap* map, double time, int& width, int& height, bool allowDefault) = 0;
    // The host's layer picture of that number, else the stand-in entry when fallback is allowed.
    virtual MapTexture* externalTexture(int number, bool fallback) = 0;
    // Deletes the entry when the cache holds it in its main list (an image file or material drops its texture).
    virtual void remove(MapTexture* texture) = 0;
    // Clears the entry's back pointer to its owner (the owner is going away), without deleting it.
    virtual void detachOwner(MapTexture* texture) = 0;

    // The animation's current time in seconds, for lookups that do not name a time.
    virtual double currentTime() const = 0;
    // A new picture of the size showing the picture file, for an image file's thumbnail (the caller owns it);
    // null when the file cannot be read as a picture.
    virtual ovPicture* pictureThumbnail(const char* path, int width, int height) {
        (void)path, (void)width, (void)height;
        return nullptr;
    }

    static MapTextureCache* installed();
    static void install(MapTextureCache* cache);
};
