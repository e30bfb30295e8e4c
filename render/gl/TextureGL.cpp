// One entry of the texture cache: a picture file, a movie map's frame or a host's picture.
#include "render/gl/TextureGL.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/movie/MovieReader.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/image/ImageBuffer.h"
#include "render/image/PictureCodec.h"
#include "render/image/PictureFileKinds.h"
#include "render/image/PictureMemoryPool.h"
#include "render/image/SummedAreaTable.h"
#include "shading/ImageFile.h"
#include "shading/MaterialX.h"

TextureGL::TextureGL(SceneMember* imageFile, bool premultiply, PictureMemoryPool* pool)
    : premultiply_(premultiply), owner_(imageFile), pool_(pool) {
    auto* file = dynamic_cast<ImageFile*>(imageFile);
    open(file ? file->path() : "");
}

TextureGL::TextureGL(const char* path, bool owns, PictureMemoryPool* pool) : owns_(owns), pool_(pool) {
    open(path);
}

TextureGL::TextureGL(std::unique_ptr<ImageBuffer> picture, bool external, bool owns, double frameTime,
                     PictureMemoryPool* pool)
    : owns_(owns), picture_(std::move(picture)), frameTime_(frameTime), external_(external), pool_(pool) {
    if (picture_) {
        key_ = picture_->path().text();
        width_ = picture_->width();
        height_ = picture_->height();
        framesHaveAlpha_ = picture_->hasAlpha();
    }
    // A picture the cache does not own stays the caller's.
    if (!owns_) (void)picture_.release(), picture_.reset();
}

TextureGL::~TextureGL() {
    detachOwner();
    deleteGLTexture();
    if (!owns_) (void)picture_.release();
    dropOwnedPicture();
}

void TextureGL::detachOwner() {
    SceneMember* owner = owner_;
    owner_ = nullptr;
    if (auto* file = dynamic_cast<ImageFile*>(owner)) {
        if (file->texture() == this) file->setTexture(nullptr);
    } else if (auto* material = dynamic_cast<MaterialX*>(owner)) {
        if (material->shaderTexture() == this)
            material->setShaderTexture(nullptr);
        else if (material->reflectionTexture() == this)
            material->setReflectionTexture(nullptr);
    }
}

void TextureGL::open(const char* path) {
    key_ = path ? path : "";
    if (key_.empty()) return;
    auto movie = std::make_unique<MovieReader>();
    if (key_[0] != '|' && movie->open(key_.c_str())) {
        width_ = movie->width();
        height_ = movie->height();
        timeScale_ = movie->timeScale();
        duration_ = movie->duration();
        framesHaveAlpha_ = movie->framesHaveAlpha();
        movie_ = std::move(movie);
        return;
    }
    // A JPEG's bytes are all its table needs; the float picture is made from them only when asked for. A map's
    // v grows up the face and reads row v x (height - 1): the entry keeps its picture bottom row first, as host
    // layers arrive and movie frames are copied, and the file decodes straight into that order.
    constexpr auto kBottomFirst = ImageBuffer::LoadedRows::kBottomFirst;
    fileBytes_ = loadsAsExactBytes(key_.c_str());
    if (fileBytes_)
        picture_ = ImageBuffer::fromFileBytes(key_.c_str(), pool_ != nullptr ? pool_->takeBytePicture() : nullptr,
                                              kBottomFirst);
    else
        picture_ = std::make_unique<ImageBuffer>(key_.c_str(), premultiply_, kBottomFirst);
    width_ = picture_->width();
    height_ = picture_->height();
    if (width_ <= 0 || height_ <= 0) picture_.reset();
}

ImageBuffer* TextureGL::floatPicture() {
    if (fileBytes_ && picture_) {
        picture_->widenLoadedBytes();
        if (premultiply_) picture_->premultiplyAlpha();
    }
    fileBytes_ = false;
    return picture_.get();
}

void TextureGL::dropOwnedPicture() {
    // Only bytes the entry decoded itself: a widened or premultiplied picture is no decode's to fill again. A
    // host's picture is filled again by the host's next one.
    if (pool_ != nullptr && fileBytes_ && picture_ != nullptr) pool_->keepBytePicture(std::move(picture_));
    if (pool_ != nullptr && external_ && picture_ != nullptr) pool_->keepHostPicture(std::move(picture_));
    picture_.reset();
}

void TextureGL::setTable(std::unique_ptr<SummedAreaTable> table) {
    table_ = std::move(table);
    readyTable_.store(table_.get(), std::memory_order_release);
}

void TextureGL::releaseFrame() {
    if (movie_ != nullptr && table_ != nullptr) spareTable_ = std::move(table_);
    setTable(nullptr);
    if (!owns_) (void)picture_.release();
    if (movie_ != nullptr && picture_ != nullptr) spareFrame_ = std::move(picture_);
    dropOwnedPicture();
    fileBytes_ = false;
    deleteGLTexture();
}

int TextureGL::loadFrame(double seconds) {
    if (seconds < 0.0) seconds = duration_ / 2.0;
    frameTime_ = seconds;
    if (!picture_ && !table_ && glName_ != 0) return 0;
    if (!external_ && !movie_ && (picture_ || table_)) return 0;
    if (!movie_) return (picture_ || table_) ? 0 : -1;
    releaseFrame();
    if (width_ < 1 || height_ < 1) return -1;
    std::vector<uint8_t>& rgba = frameBytes_;
    if (!movie_->readFrame(seconds, rgba)) return -1;
    // Every pixel and both alpha flags of the frame are written below, so the frame before's picture serves.
    std::unique_ptr<ImageBuffer> frame = std::move(spareFrame_);
    if (frame == nullptr || frame->format() != ImageBuffer::kFloat || frame->width() != width_ ||
        frame->height() != height_)
        frame = std::make_unique<ImageBuffer>(width_, height_, 0);
    auto* pixels = static_cast<RGBAColor*>(frame->pixelData());
    if (pixels == nullptr) return -1;
    bool transparent = false;
    // The decoder's rows run top first; the picture's run bottom first, as a map's v grows up the face.
    const size_t rowPixels = static_cast<size_t>(width_);
    for (int row = 0; row < height_; ++row) {
        const uint8_t* p = &rgba[4 * rowPixels * static_cast<size_t>(height_ - 1 - row)];
        RGBAColor* c = pixels + rowPixels * static_cast<size_t>(row);
        for (size_t x = 0; x < rowPixels; ++x, p += 4, ++c) {
            c->r = p[0] * 0.00392157f, c->g = p[1] * 0.00392157f, c->b = p[2] * 0.00392157f;
            c->a = framesHaveAlpha_ ? p[3] * 0.00392157f : 1.0f;
            transparent = transparent || c->a < 1.0f;
        }
    }
    frame->setHasAlpha(framesHaveAlpha_);
    frame->setHasTransparency(transparent);
    if (premultiply_) frame->premultiplyAlpha();
    picture_ = std::move(frame);
    owns_ = true;
    return 0;
}

ImageBuffer* TextureGL::image(bool decode) {
    if (!picture_ && decode) loadFrame(-2.0);
    return floatPicture();
}

SummedAreaTable* TextureGL::summedAreaTable() {
    if (external_) {
        // The same build a lookup makes, so that both take the lock.
        lookupTable();
        return table_.get();
    }
    if (!table_ && picture_) {
        // Premultiplying would change the bytes' colours, so such pictures are read as floats.
        if (fileBytes_ && premultiply_ && picture_->hasTransparency()) floatPicture();
        if (fileBytes_)
            setTable(
                std::make_unique<SummedAreaTable>(*picture_, key_.c_str(), SummedAreaTable::DecodedBytes{}, pool_));
        else if (spareTable_ != nullptr && spareTable_->rebuild(*picture_))
            setTable(std::move(spareTable_));
        else
            setTable(std::make_unique<SummedAreaTable>(picture_.get(), key_.c_str(), false, pool_));
        spareTable_.reset();
        // The table replaces an owned picture in memory; a preview texture is made from the table's size only.
        if (owns_ && glName_ == 0 && !movie_) dropOwnedPicture();
    }
    if (table_) width_ = table_->width(), height_ = table_->height();
    return table_.get();
}

SummedAreaTable* TextureGL::lookupTable() const {
    if (SummedAreaTable* ready = readyTable_.load(std::memory_order_acquire)) return ready;
    if (!external_) return nullptr;
    const std::lock_guard<std::mutex> hold(tableBuild_);
    if (SummedAreaTable* ready = readyTable_.load(std::memory_order_relaxed)) return ready;
    if (!picture_ || picture_->store() == nullptr) return nullptr;
    // The table has the picture's size, so the entry's sizes stay as they are while other threads read them.
    try {
        auto built = std::make_unique<SummedAreaTable>(picture_.get(), key_.c_str(), false, pool_);
        const_cast<TextureGL*>(this)->setTable(std::move(built));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return table_.get();
}

GLuint TextureGL::glTexture() {
    if (glName_ == 0 && picture_) {
        genTextures(1, &glName_);
        if (uploadImageTexture(glName_, floatPicture()) != 0) deleteGLTexture();
    }
    return glName_;
}

void TextureGL::setGLTexture(GLuint name, int width, int height) {
    glName_ = name;
    if (name != 0) width_ = width, height_ = height;
}

void TextureGL::deleteGLTexture() {
    if (glName_ != 0 && owns_) deleteTextures(1, &glName_);
    glName_ = 0;
}

bool TextureGL::averageOver(double x0, double y0, double x1, double y1, RGBAColor& out) const {
    SummedAreaTable* table = lookupTable();
    if (!table || table->width() <= 0 || table->height() <= 0) return false;
    out = table->averageOver(x0, y0, x1, y1);
    return true;
}

bool TextureGL::tableSize(int& width, int& height) const {
    SummedAreaTable* table = lookupTable();
    if (!table) return false;
    width = table->width();
    height = table->height();
    return width > 0 && height > 0;
}

bool TextureGL::channelValue(const RGBAColor& color, int channel, float& value) const {
    SummedAreaTable* table = lookupTable();
    if (!table) return false;
    return table->channelValue(color, channel, value) == 0;
}

bool TextureGL::hasPicture() const {
    return picture_ && picture_->store() != nullptr;
}

bool TextureGL::pictureSize(int& width, int& height) const {
    if (!hasPicture()) return false;
    width = picture_->width();
    height = picture_->height();
    return width > 0 && height > 0;
}

bool TextureGL::pixelAt(int x, int y, RGBAColor& out) const {
    if (!hasPicture()) return false;
    // Coordinates outside the picture read its edge.
    if (!fileBytes_) {
        picture_->getPixel(x, y, out);
        return true;
    }
    const int w = picture_->width(), h = picture_->height();
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const auto* bytes = static_cast<const uint8_t*>(picture_->pixelData());
    out = decodedColor(bytes + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4);
    if (premultiply_ && out.a < 1.0f) out.r *= out.a, out.g *= out.a, out.b *= out.a;
    return true;
}
