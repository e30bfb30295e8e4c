// One image file of a scene: loading, checking and its thumbnail.
#include "shading/ImageFile.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/MapTexture.h"
#include "shading/MapTextureCache.h"
#include "toolkit/ovPicture.h"

namespace {

// Holds the path, thumbnail, missing flag and texture link of one image file, reads and writes it
// as scene text, and looks for the file again on request. While reading, the keywords depend on
// each other: ThumbnailSize makes the empty picture that a following JPEG keyword fills. The
// thumbnail is owned here, while the texture is only pointed to and has to be given back through
// the texture cache. Failing to make or decode a thumbnail leaves the file without one and does
// not fail the read.
constexpr int kDefaultThumbnailResource = 1080;
std::atomic<bool> textOnlyThumbnails{false};

ImageFile* fileOf(CommandEnabler* object) {
    return static_cast<ImageFile*>(object);
}

// The process-wide picture that missing files show.
const ovPicture& defaultThumbnail() {
    // Built on the first call and shared from then on, so callers may only read or copy it.
    static const ovPicture picture(kDefaultThumbnailResource);
    return picture;
}

int readImage(CommandIO* io, CommandEnabler* object) {
    char token[FilePath::size];
    if (io->readToken(token, sizeof token) != 0) return -1;
    fileOf(object)->setPath(token);
    return 0;
}

int readThumbnailSize(CommandIO* io, CommandEnabler* object) {
    int size[2];
    if (io->readSwitch(&size[0]) != 0 || io->readSwitch(&size[1]) != 0) return -1;
    ImageFile* file = fileOf(object);
    // The old thumbnail goes first, so a refused size leaves none. A width of 0 or 4097 still
    // returns 0, while a number that cannot be read returns -1.
    file->setThumbnail(nullptr, false);
    if (size[0] <= 0 || size[1] <= 0 || size[0] > 4096 || size[1] > 4096) return 0;
    try {
        // setThumbnail takes ownership. If the constructor throws, it is never reached and the
        // thumbnail stays null.
        file->setThumbnail(new ovPicture(size[0], size[1], 24), false);
    } catch (int) {
        // A thumbnail that cannot be made is dropped; its data are skipped by the reader that follows.
    } catch (void*) {
        // The same when its memory cannot be had.
    }
    return 0;
}

template <bool Binary>
int readThumbnail(CommandIO* io, CommandEnabler* object) {
    ImageFile* file = fileOf(object);
    ovPicture* picture = file->thumbnail();
    bool read = false;
    try {
        read = picture != nullptr && picture->readThumbnail(*io, Binary) == 0;
    } catch (void*) {
        // A thumbnail whose decoding runs out of memory is dropped like a damaged one.
    }
    // Also reached when no ThumbnailSize made a picture; a partly decoded picture is never kept.
    if (!read) file->setThumbnail(nullptr, false);
    return 0;
}

void fillImageFileKeywords(NameTable& table) {
    SceneMember::registerNameKeyword(table);
    CommandEnabler::registerKeywordIn(table, "image", readImage);
    CommandEnabler::registerKeywordIn(table, "ThumbnailSize", readThumbnailSize);
    CommandEnabler::registerKeywordIn(table, "JPEGThumbnail", readThumbnail<false>);
    CommandEnabler::registerKeywordIn(table, "JPEGBinaryThumbnail", readThumbnail<true>);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

// Null stands for both an empty source and a failed copy, so callers can assign the result
// directly.
std::unique_ptr<ovPicture> copyOf(const ovPicture* picture) {
    if (picture == nullptr || picture->width() <= 0 || picture->height() <= 0) return nullptr;
    try {
        auto copy = std::make_unique<ovPicture>(picture, 0, 0);
        if (copy->width() <= 0) return nullptr;
        return copy;
    } catch (int) {
        return nullptr;
    } catch (void*) {
        return nullptr;
    }
}

} // namespace

ImageFile::ImageFile(SceneX* scene, const char* name) : SceneMember(scene, kMemberImageFile, name) {}

ImageFile::ImageFile(SceneX* scene, const char* name, ImageFile* source) : SceneMember(scene, kMemberImageFile, name) {
    // The texture is not taken over: the new file starts with none.
    assign(*source);
}

ImageFile::ImageFile(SceneX* target, ImageFile* source, int mode) : SceneMember(target, source, mode) {
    assign(*source);
}

ImageFile::~ImageFile() {
    dropTexture();
}

void ImageFile::dropTexture() {
    // The member is cleared before the cache is called, so this file no longer points to the
    // texture while it is being removed. The owner is detached before the removal.
    MapTexture* texture = texture_;
    texture_ = nullptr;
    if (texture == nullptr) return;
    if (MapTextureCache* cache = MapTextureCache::installed()) {
        cache->detachOwner(texture);
        cache->remove(texture);
    }
}

// One setting for the whole process, read by each later writeBody; atomic, so it may be switched
// while another thread writes.
void ImageFile::setTextOnlyThumbnails(bool on) {
    textOnlyThumbnails = on;
}

NameTable* ImageFile::keywordTable() {
    static KeywordTable keywords(fillImageFileKeywords, 61);
    return keywords.table();
}

int ImageFile::writeBody(CommandIO* io) {
    SceneMember::writeBody(io);
    // Room for a backslash before every character, so that no path is cut by its escaping.
    char text[2 * sizeof path_];
    std::snprintf(text, sizeof text, "%s", path_);
    CommandEnabler::escapeQuotes(text, sizeof text, sizeof text - 1);
    // The missing flag has no keyword, so a file read back starts with it false.
    io->writeFormattedLine("image \"%s\"\n", text);
    if (thumbnail_) thumbnail_->writeThumbnail(*io, !textOnlyThumbnails);
    return 0;
}

const char* ImageFile::className() const {
    return "ImageFile";
}
int ImageFile::memberKind() const {
    return kMemberImageFile;
}
void ImageFile::markUsed() {
    setUsedMark();
}

void ImageFile::assign(const ImageFile& other) {
    // Needed because setPath would otherwise print path_ into itself, which is undefined for
    // overlapping buffers.
    if (&other == this) return;
    missing_ = other.missing_;
    setPath(other.path_);
    thumbnail_ = copyOf(other.thumbnail_.get());
}

void ImageFile::setPath(const char* path) {
    // Null gives an empty path, and a path longer than the buffer is cut.
    std::snprintf(path_, sizeof path_, "%s", path ? path : "");
    for (char* c = path_; *c; ++c)
        if (*c == '\\') *c = '/';
}

bool ImageFile::samePath(const ImageFile* other) const {
    return std::strcmp(path_, other->path_) == 0;
}

bool ImageFile::isMovie() const {
    size_t length = std::strlen(path_);
    // Case is ignored, so "clip.MOV" counts. The length test keeps the pointer from starting
    // before the path.
    return length >= 4 && strcasecmp(path_ + length - 4, ".mov") == 0;
}

void ImageFile::setThumbnail(ovPicture* picture, bool copy) {
    // The old picture is deleted before the new one is looked at, so the file's own current
    // thumbnail must not be passed in. With copy false the file owns the picture from here on and
    // deletes it at once if it is empty.
    thumbnail_.reset();
    if (picture == nullptr) return;
    if (picture->width() <= 0 || picture->height() <= 0) {
        if (!copy) delete picture;
        return;
    }
    if (copy)
        thumbnail_ = copyOf(picture);
    else
        thumbnail_.reset(picture);
}

void ImageFile::setDefaultThumbnail() {
    thumbnail_ = copyOf(&defaultThumbnail());
}

bool ImageFile::isDefaultThumbnail() const {
    const ovPicture& standard = defaultThumbnail();
    // Equal sizes are required first, so the row comparison below cannot run past the smaller
    // picture.
    if (!thumbnail_ || thumbnail_->width() != standard.width() || thumbnail_->height() != standard.height())
        return false;
    for (int y = 0; y < standard.height(); ++y) {
        const uint8_t* a = thumbnail_->pixelAddress(0, y);
        const uint8_t* b = standard.pixelAddress(0, y);
        // Two pictures without pixels count as equal, one with and one without as different.
        if (a == nullptr || b == nullptr) return a == b;
        if (std::memcmp(a, b, static_cast<size_t>(standard.width()) * 3) != 0) return false;
    }
    return true;
}

int ImageFile::load(PictureLoadCallback callback, char* message, bool report) {
    return callback ? callback(this, message, report) : 0;
}

void ImageFile::makeThumbnailFromFile() {
    MapTextureCache* cache = MapTextureCache::installed();
    if (cache == nullptr) return;
    if (ovPicture* picture = cache->pictureThumbnail(path_, kThumbnailWidth, kThumbnailHeight))
        setThumbnail(picture, false);
}

int ImageFile::refresh(LocateMediaCallback locate, bool* changed, void* argument) {
    // A file already marked missing is not searched for again until the flag is cleared elsewhere.
    if (missing_ || isBuiltIn()) return 0;
    // Only opened to see that it is there, read only.
    if (FILE* probe = std::fopen(path_, "rb")) {
        std::fclose(probe);
        // A file without a thumbnail (a build without the default picture leaves missing files none) is treated
        // as one showing the default.
        if (thumbnail_ == nullptr || isDefaultThumbnail()) {
            dropTexture();
            missing_ = false;
            makeThumbnailFromFile();
        }
        return 0;
    }
    // Only ever set to true, so one flag can collect the result over many files.
    if (changed) *changed = true;
    // Cleared before asking, so that a null thumbnail afterwards shows that the callback supplied
    // none.
    thumbnail_.reset();
    const int result = locate ? locate(this, argument) : -1;
    if (result == 0) {
        if (thumbnail_ == nullptr || thumbnail_->width() <= 0) makeThumbnailFromFile();
        // The path may have changed, so a texture of the old file must not stay.
        dropTexture();
        missing_ = false;
        return 0;
    }
    setDefaultThumbnail();
    missing_ = true;
    // Only the cancel code is passed on; a file that is simply not found also returns 0, with the
    // flag set.
    return result == -3 ? -3 : 0;
}
