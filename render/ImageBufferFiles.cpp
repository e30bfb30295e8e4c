#include "render/ImageBuffer.h"
#include "render/PictureCodec.h"
#include "render/PixelStore.h"

RGBAColor* ImageBuffer::receivePicture(int width, int height, bool hasAlpha)
{
    allocate(width, height, kFloat);
    hasAlpha_ = hasAlpha;
    return static_cast<RGBAColor*>(store_->data());
}

int ImageBuffer::finishLoad(int decodeResult)
{
    if (decodeResult != 0) {
        release();
        return -1;
    }
    hasTransparency_ = false;
    detectTransparency();
    return 0;
}

int ImageBuffer::loadFile(const char* path)
{
    release();
    reset();
    if (path == nullptr)
        return -1;
    path_.assign(path);
    return finishLoad(decodePictureFile(path, [this](int w, int h, bool alpha) { return receivePicture(w, h, alpha); }));
}

int ImageBuffer::loadMemory(const uint8_t* bytes, size_t size)
{
    release();
    reset();
    return finishLoad(
        decodePictureMemory(bytes, size, [this](int w, int h, bool alpha) { return receivePicture(w, h, alpha); }));
}

int ImageBuffer::saveFile(const char* path, bool withAlpha) const
{
    if (!store_ || format_ == kNone)
        return -1;
    return encodePictureFile(path, width_, height_, withAlpha, [this](int row, RGBAColor* colors) {
        for (int x = 0; x < width_; ++x)
            readPixel(x, row, colors[x]);
    });
}
