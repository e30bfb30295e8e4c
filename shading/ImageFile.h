#pragma once

#include <memory>

#include "foundation/FilePath.h"
#include "scene/SceneMember.h"

class ImageFile;
class MapTexture;
class ovPicture;

// Loads or checks one image file; returns non-zero when it reported a problem into the message buffer.
using PictureLoadCallback = int (*)(ImageFile* file, char* message, bool report);
// Asked for a file that cannot be opened: may put a new path and thumbnail in place. 0 means found, -3 that
// the user cancelled.
using LocateMediaCallback = int (*)(ImageFile* file, void* argument);

// One picture or movie file a scene uses, with a small thumbnail for the panels and the flag that says the file
// was not found. Image maps refer to it by name, so several maps share one file; the texture cache hangs the
// decoded picture on it.
class ImageFile : public SceneMember {
public:
    ImageFile(SceneX* scene, const char* name);
    ImageFile(SceneX* scene, const char* name, ImageFile* source);
    ImageFile(SceneX* target, ImageFile* source, int mode);
    ~ImageFile() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;

    // Missing flag, path and a copy of the thumbnail.
    void assign(const ImageFile& other);
    const char* path() const { return path_; }
    // Backslashes become '/'.
    void setPath(const char* path);
    // Two image files name the same file.
    bool samePath(const ImageFile* other) const;
    bool isMovie() const;
    // Paths beginning with '|' name built-in or host-supplied pictures, never looked for on disk.
    bool isBuiltIn() const { return path_[0] == '|'; }

    bool isMissing() const { return missing_; }
    void setMissing(bool missing) { missing_ = missing; }

    ovPicture* thumbnail() const { return thumbnail_.get(); }
    // Replaces the thumbnail by a copy of the picture (copy) or the picture itself; a picture without size or
    // pixels leaves none.
    void setThumbnail(ovPicture* picture, bool copy);
    void setDefaultThumbnail();
    bool isDefaultThumbnail() const;

    MapTexture* texture() const { return texture_; }
    void setTexture(MapTexture* texture) { texture_ = texture; }
    bool hasCachedTexture() const { return texture_ != nullptr; }
    // Lets go of the texture, which the cache then deletes.
    void dropTexture();

    int load(PictureLoadCallback callback, char* message, bool report);
    // Looks for the file again when the scene searches for its media; 0, or -3 when the user cancelled.
    int refresh(LocateMediaCallback locate, bool* changed, void* argument);

    // Thumbnails are written as hexadecimal text instead of raw JPEG bytes (for text-only transfers).
    static void setTextOnlyThumbnails(bool on);

    // The size of the thumbnail made from a found picture file.
    static constexpr int kThumbnailWidth = 37;
    static constexpr int kThumbnailHeight = 32;

private:
    // A thumbnail made from the picture file through the installed texture cache; the old one stays when the
    // file cannot be read as a picture.
    void makeThumbnailFromFile();

    char path_[FilePath::size] = {};
    std::unique_ptr<ovPicture> thumbnail_;
    bool missing_ = false;
    MapTexture* texture_ = nullptr;
};
