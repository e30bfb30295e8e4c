// Loading and saving an image's pixels as picture files.
#include "render/image/ImageBuffer.h"

#include <new>

#include "foundation/LastErrorText.h"
#include "render/image/PictureCodec.h"
#include "render/image/PixelStore.h"

RGBAColor* ImageBuffer::receivePicture(int width, int height, bool hasAlpha) {
    allocate(width, height, kFloat);
    hasAlpha_ = hasAlpha;
    return static_cast<RGBAColor*>(store_->data());
}

template <typename Decode>
int ImageBuffer::decodeInto(const Decode& decode) {
    const PictureSink sink = [this](int w, int h, bool alpha) { return receivePicture(w, h, alpha); };
    int result = -1;
    try {
        result = decode(sink);
    } catch (const std::bad_alloc&) {
        setLastErrorText("Picture error: not enough memory for the picture's pixels.");
    } catch (void*) {
        setLastErrorText("Picture error: not enough memory for the picture's pixels.");
    }
    if (result != 0) {
        release();
        return -1;
    }
    hasTransparency_ = false;
    detectTransparency();
    return 0;
}

int ImageBuffer::loadFile(const char* path) {
    return loadFile(path, PictureLimits::fromSettings());
}

int ImageBuffer::loadMemory(const uint8_t* bytes, size_t size) {
    return loadMemory(bytes, size, PictureLimits::fromSettings());
}

int ImageBuffer::loadFile(const char* path, const PictureLimits& limits) {
    release();
    reset();
    if (path == nullptr) return -1;
    path_.assign(path);
    return decodeInto([&](const PictureSink& sink) { return decodePictureFile(path, sink, limits); });
}

int ImageBuffer::loadMemory(const uint8_t* bytes, size_t size, const PictureLimits& limits) {
    release();
    reset();
    return decodeInto([&](const PictureSink& sink) { return decodePictureMemory(bytes, size, sink, limits); });
}

int ImageBuffer::saveFile(const char* path, bool withAlpha) const {
    if (!store_ || format_ == kNone) return -1;
    // In-memory rows are read straight from the block, from any thread; tiled ones one at a time.
    const bool inMemory = store_->data() != nullptr;
    return encodePictureFile(
        path, width_, height_, withAlpha,
        [this, inMemory](int row, RGBAColor* scratch) -> const RGBAColor* {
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
