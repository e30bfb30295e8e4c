#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gl/OpenGL.h"
#include "shading/MapTexture.h"

class ImageBuffer;
class MovieReader;
class PictureMemoryPool;
class SceneMember;
class SummedAreaTable;

// One entry of the texture cache: a picture file, one movie map's current frame, or a picture the host supplies
// (external). It holds the decoded picture, its summed-area table for filtered lookups and an OpenGL texture
// for previews, each made on demand, and points back at the member (image file or material) that points at it.
// With a pool (its cache's, which outlives it) the entry decodes into and builds in memory the pool kept from
// entries before it, and gives its own back when it lets go of it. Its picture runs bottom row first, as a map's
// v grows up the face: files and movie frames are turned over when decoded, host pictures arrive so.
//
// A host picture's table is built by the first lookup that needs one, which may be a render worker's: a frame
// hands over every layer map, and most of them are shown by no material. The build is locked, the picture stays
// beside the table (workers may be reading it), and the picture goes back to the pool with the entry.
class TextureGL : public MapTexture {
public:
    // Opens the image file's path; the file becomes the owner.
    TextureGL(SceneMember* imageFile, bool premultiply, PictureMemoryPool* pool = nullptr);
    TextureGL(const char* path, bool owns, PictureMemoryPool* pool = nullptr);
    // Takes the picture (owned when asked); the key is the picture's path text.
    TextureGL(std::unique_ptr<ImageBuffer> picture, bool external, bool owns, double frameTime,
              PictureMemoryPool* pool = nullptr);
    ~TextureGL() override;
    TextureGL(const TextureGL&) = delete;
    TextureGL& operator=(const TextureGL&) = delete;

    // A movie when the movie reader takes the file, else a picture; width and height stay 0 or below when the
    // file cannot be read.
    void open(const char* path);
    // Decodes the frame at the movie time (a negative time: the middle of the movie). 0, or -1.
    int loadFrame(double seconds);
    // The decoded picture; with decode, the middle frame is decoded first when there is none.
    ImageBuffer* image(bool decode);
    // The table, built at once on first use; an owned picture other than a host's is then let go.
    SummedAreaTable* summedAreaTable();
    const SummedAreaTable* table() const { return table_.get(); }
    // The OpenGL texture of the picture, uploaded on first use in the current context.
    GLuint glTexture();
    // Forgets the GL name (without deleting it when the context that made it is gone).
    void setGLTexture(GLuint name, int width, int height);
    void deleteGLTexture();
    GLuint glName() const { return glName_; }

    const std::string& key() const { return key_; }
    bool isMovie() const { return movie_ != nullptr; }
    bool isExternal() const { return external_; }
    SceneMember* owner() const { return owner_; }
    void setOwner(SceneMember* owner) { owner_ = owner; }
    // Clears the owner's pointer to this entry and forgets the owner.
    void detachOwner();

    int textureWidth() const override { return width_; }
    int textureHeight() const override { return height_; }
    double duration() const override { return duration_; }
    double frameTime() const override { return frameTime_; }
    bool isDynamic() const override { return external_ || duration_ > 0.0; }
    bool averageOver(double x0, double y0, double x1, double y1, RGBAColor& out) const override;
    bool tableSize(int& width, int& height) const override;
    bool channelValue(const RGBAColor& color, int channel, float& value) const override;
    bool hasPicture() const override;
    bool pictureSize(int& width, int& height) const override;
    bool pixelAt(int x, int y, RGBAColor& out) const override;

private:
    void releaseFrame();
    // Lets go of an owned picture: a file's decoded bytes to the pool, when there is one, for the next decode.
    void dropOwnedPicture();
    // The picture as floats: a file's bytes are widened (and premultiplied when the entry does) first.
    ImageBuffer* floatPicture();
    // The table a lookup reads: a host picture's is built here, once, whichever thread asks first.
    SummedAreaTable* lookupTable() const;
    void setTable(std::unique_ptr<SummedAreaTable> table);

    std::string key_;
    int width_ = 0;
    int height_ = 0;
    bool premultiply_ = false;
    bool framesHaveAlpha_ = false;
    int timeScale_ = 0;
    double duration_ = 0.0;
    bool owns_ = true;
    std::unique_ptr<ImageBuffer> picture_;
    // The picture holds a file's decoded bytes, standing for the floats the decoders make of them.
    bool fileBytes_ = false;
    std::unique_ptr<SummedAreaTable> table_;
    // table_ as lookups on other threads may read it, and the lock of a host picture's build.
    mutable std::atomic<SummedAreaTable*> readyTable_{nullptr};
    mutable std::mutex tableBuild_;
    // A movie's table and picture of the frame before, and the decoder's bytes, filled again for the next frame
    // instead of taking (and zeroing) fresh memory.
    std::unique_ptr<SummedAreaTable> spareTable_;
    std::unique_ptr<ImageBuffer> spareFrame_;
    std::vector<uint8_t> frameBytes_;
    std::unique_ptr<MovieReader> movie_;
    GLuint glName_ = 0;
    double frameTime_ = -10000.0;
    bool external_ = false;
    SceneMember* owner_ = nullptr;
    PictureMemoryPool* pool_ = nullptr;
};
