/*
 * Loads and saves pictures through a codec that calls back into the buffer. On a load the old
 * picture is dropped, the decoder asks receivePicture for float memory of the size it found, and
 * finishLoad settles the result. On a save the encoder pulls the picture row by row.
 */
#include "render/ImageBuffer.h"
#include "render/PictureCodec.h"
#include "render/PixelStore.h"

RGBAColor* ImageBuffer::receivePicture(int width, int height, bool hasAlpha) {
    allocate(width, height, kFloat);
    hasAlpha_ = hasAlpha;
    return static_cast<RGBAColor*>(store_->data());
}

int ImageBuffer::finishLoad(int decodeResult) {
    if (decodeResult != 0) {
        // The decoder may have had the block allocated before it failed, so a half-filled picture
        // is given back here.
        release();
        return -1;
    }
    hasTransparency_ = false;
    detectTransparency();
    return 0;
}

int ImageBuffer::loadFile(const char* path) {
    release();
    reset();
    if (path == nullptr) return -1;
    path_.assign(path);
    return finishLoad(
        decodePictureFile(path, [this](int w, int h, bool alpha) { return receivePicture(w, h, alpha); }));
}

int ImageBuffer::loadMemory(const uint8_t* bytes, size_t size) {
    release();
    reset();
    return finishLoad(
        decodePictureMemory(bytes, size, [this](int w, int h, bool alpha) { return receivePicture(w, h, alpha); }));
}

int ImageBuffer::saveFile(const char* path, bool withAlpha) const {
    if (!store_ || format_ == kNone) return -1;
    // In-memory rows are read straight from the block, from any thread; tiled ones one at a time.
    const bool inMemory = store_->data() != nullptr;
    return encodePictureFile(
        path, width_, height_, withAlpha,
        [this, inMemory](int row, RGBAColor* scratch) -> const RGBAColor* {
            // Returned in place, with scratch untouched; the size_t cast keeps row * width_ from
            // overflowing int.
            if (format_ == kFloat && inMemory)
                return static_cast<const RGBAColor*>(store_->data()) + static_cast<size_t>(row) * width_;
            if (format_ == kFloat)
                store_->readRowFloat(row, scratch);
            else
                store_->readRow8(row, scratch);
            return scratch;
        },
        inMemory);
}
