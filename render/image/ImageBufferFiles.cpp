// Loading and saving an image's pixels as picture files.
#include "render/image/ImageBuffer.h"

#include <new>

#include "foundation/LastErrorText.h"
#include "platform/sys/PagePrefault.h"
#include "render/image/PictureCodec.h"
#include "render/image/PixelStore.h"

// Moves pictures between files or memory and the image's pixel store. A load first sets aside the
// old store if its format fits, then decodeInto hands the decoder a sink; the decoder calls it
// with the picture's size, and receivePicture answers with the block to fill. Only after a
// successful decode is transparency looked for, while a failed one leaves the image released.
// Saving runs the other way: the encoder asks for rows by number and gets them as float colours.
PictureBlock ImageBuffer::receivePicture(int width, int height, bool hasAlpha, int format, LoadedRows rows,
                                         std::unique_ptr<PixelStore>& reusable) {
    // A held store of the same format and size is filled again instead of taking (and zeroing) a fresh block:
    // every pixel of it is written by the decode.
    if (reusable != nullptr && reusable->width() == width && reusable->height() == height) {
        store_ = std::move(reusable);
        width_ = width;
        height_ = height;
        format_ = format;
    } else {
        // The old block is freed before the new one is allocated, so the two never take up memory
        // together.
        reusable.reset();
        allocate(width, height, format);
        // The decode writes every pixel of the fresh store.
        if (store_ != nullptr && store_->data() != nullptr)
            prefaultPagesForWriting(store_->data(), size_t(width) * size_t(height) * size_t(store_->bytesPerPixel()));
    }
    hasAlpha_ = hasAlpha;
    PictureBlock block;
    block.bottomFirst = rows == LoadedRows::kBottomFirst;
    // One of the two pointers is set, to match the form decodeInto asks the decoder for.
    if (format == kByte)
        block.bytes = static_cast<uint8_t*>(store_->data());
    else
        block.floats = static_cast<RGBAColor*>(store_->data());
    return block;
}

template <typename Decode>
int ImageBuffer::decodeInto(int format, LoadedRows rows, std::unique_ptr<PixelStore> reusable, const Decode& decode) {
    // The sink holds references to this call's arguments, so it must not outlive the decode.
    const PictureSink sink = [&](int w, int h, bool alpha) {
        return receivePicture(w, h, alpha, format, rows, reusable);
    };
    const PictureForm form = format == kByte ? PictureForm::kBytes : PictureForm::kFloats;
    // Starting from failure means that a decode which throws takes the same cleanup path as one
    // that returns an error.
    int result = -1;
    try {
        result = decode(sink, form);
    } catch (const std::bad_alloc&) {
        setLastErrorText("Picture error: not enough memory for the picture's pixels.");
    } catch (void*) {
        setLastErrorText("Picture error: not enough memory for the picture's pixels.");
    }
    if (result != 0) {
        release();
        return -1;
    }
    // Cleared first because detectTransparency skips its pixel tests once the flag is set, and
    // would keep the previous picture's answer.
    hasTransparency_ = false;
    detectTransparency();
    return 0;
}

// Empties the image and returns its old store if that has the wanted format and an in-memory
// block, else null. The size is compared later, in receivePicture, once the decoder knows it.
std::unique_ptr<PixelStore> ImageBuffer::takeReusableStore(int format) {
    const bool reusable = format == format_ && store_ != nullptr && store_->data() != nullptr;
    // Moved out before release() and reset(), which clear the image's own state.
    std::unique_ptr<PixelStore> store = reusable ? std::move(store_) : nullptr;
    release();
    reset();
    return store;
}

// Turns a loaded byte picture into a float one of the same size; images in another format or
// without an in-memory block are left as they are.
void ImageBuffer::widenLoadedBytes() {
    if (format_ != kByte || !store_ || store_->data() == nullptr) return;
    auto floats = std::make_unique<PixelStore>(width_, height_, static_cast<int>(sizeof(RGBAColor)), nullptr);
    const auto* in = static_cast<const uint8_t*>(store_->data());
    auto* out = static_cast<RGBAColor*>(floats->data());
    const size_t count = size_t(width_) * size_t(height_);
    for (size_t i = 0; i < count; ++i, in += 4) out[i] = decodedColor(in);
    // Store and format change together, since the format decides how the block is read.
    store_ = std::move(floats);
    format_ = kFloat;
}

int ImageBuffer::loadFile(const char* path) {
    return loadFile(path, PictureLimits::fromSettings());
}

int ImageBuffer::loadMemory(const uint8_t* bytes, size_t size) {
    return loadMemory(bytes, size, PictureLimits::fromSettings());
}

int ImageBuffer::loadFile(const char* path, const PictureLimits& limits, int format, LoadedRows rows) {
    // Settled before takeReusableStore, which compares this value with the old store's format.
    if (format != kByte) format = kFloat;
    std::unique_ptr<PixelStore> reusable = takeReusableStore(format);
    // A null path fails only after the previous picture has been given up.
    if (path == nullptr) return -1;
    path_.assign(path);
    return decodeInto(format, rows, std::move(reusable), [&](const PictureSink& sink, PictureForm form) {
        return decodePictureFile(path, sink, limits, form);
    });
}

int ImageBuffer::loadMemory(const uint8_t* bytes, size_t size, const PictureLimits& limits, int format) {
    if (format != kByte) format = kFloat;
    std::unique_ptr<PixelStore> reusable = takeReusableStore(format);
    return decodeInto(format, LoadedRows::kTopFirst, std::move(reusable),
                      [&](const PictureSink& sink, PictureForm form) {
                          return decodePictureMemory(bytes, size, sink, limits, form);
                      });
}

int ImageBuffer::saveFile(const char* path, bool withAlpha) const {
    if (!store_ || format_ == kNone) return -1;
    // In-memory rows are read straight from the block, from any thread; tiled ones one at a time.
    const bool inMemory = store_->data() != nullptr;
    return encodePictureFile(
        path, width_, height_, withAlpha,
        [this, inMemory](int row, RGBAColor* scratch) -> const RGBAColor* {
            // Float rows in memory are returned in place without copying; for other stores the row
            // is converted or read into the encoder's scratch row.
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
