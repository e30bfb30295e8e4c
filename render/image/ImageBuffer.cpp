// ImageBuffer: the system's one picture, its construction, pixels and copies.
#include "render/image/ImageBuffer.h"

#include <cstring>
#include <new>

#include "foundation/OutOfMemory.h"
#include "render/image/ImagePixelOrder.h"
#include "render/image/PixelStore.h"

namespace {

constexpr size_t kLimitReserve = 1024000; // bytes of a memory limit kept back from the tiles
constexpr size_t kTilePixels = 2500;      // pixels in one 50 x 50 tile

// Any format other than kFloat counts as four bytes here, so allocate refuses unknown formats
// before it asks.
int bytesPerPixelOf(int format) {
    return format == ImageBuffer::kFloat ? 16 : 4;
}

} // namespace

ImageBuffer::ImageBuffer() {
    reset();
}

ImageBuffer::ImageBuffer(int width, int height, int format, const void* initialPixels, size_t memoryLimit) {
    reset();
    allocate(width, height, format, initialPixels, memoryLimit);
}

ImageBuffer::ImageBuffer(const char* path, bool premultiply, LoadedRows rows) {
    if (loadNamedFile(path, kFloat, rows) == 0 && premultiply) premultiplyAlpha();
}

// A failed load is not reported separately: the caller still gets an image, but one without
// pixels, whose width() is -1.
std::unique_ptr<ImageBuffer> ImageBuffer::fromFileBytes(const char* path, std::unique_ptr<ImageBuffer> reuse,
                                                        LoadedRows rows) {
    std::unique_ptr<ImageBuffer> image = reuse != nullptr ? std::move(reuse) : std::make_unique<ImageBuffer>();
    image->loadNamedFile(path, kByte, rows);
    return image;
}

int ImageBuffer::loadNamedFile(const char* path, int format, LoadedRows rows) {
    // The load itself starts the image afresh, keeping only a byte store it may fill again.
    if (path == nullptr) {
        release();
        reset();
        return -1;
    }
    // The path is recorded before the load and stays even when the load fails; the name is copied
    // only after success, because starting the image afresh empties it.
    path_.assign(path);
    if (loadFile(path, PictureLimits::fromSettings(), format, rows) != 0) return -1;
    std::strncpy(name_, path, kNameSize - 1);
    name_[kNameSize - 1] = 0;
    return 0;
}

ImageBuffer::ImageBuffer(const ImageBuffer& source, int format) {
    reset();
    path_ = source.path_;
    std::memcpy(name_, source.name_, sizeof name_);
    // A source without pixels gives a copy that has only the path and name, with format kNone.
    if (!source.store_) return;
    // The limit is passed on only for a tiled source. An in-memory byte picture of 1000 x 1000
    // takes 4,000,000 bytes; under a limit of 8,000,000 its float copy of 16,000,000 would turn
    // tiled, so 0 keeps it in memory.
    allocate(source.width_, source.height_, format == kNone ? source.format_ : format, nullptr,
             source.store_->tiles() != nullptr ? source.memoryLimit_ : 0);
    // Reading in the source's format and writing in this one does the conversion. writePixel
    // leaves the transparency flag alone, hence the noteAlpha call for each pixel.
    source.forEachPixel([&](int x, int y) {
        RGBAColor color;
        source.readPixel(x, y, color);
        writePixel(x, y, color);
        noteAlpha(color.a);
    });
    if (source.auxPlane_) {
        allocateAuxPlane();
        std::memcpy(auxPlane_.get(), source.auxPlane_.get(),
                    static_cast<size_t>(width_) * static_cast<size_t>(height_) * sizeof(double));
    }
}

ImageBuffer::~ImageBuffer() {
    release();
}

std::unique_ptr<ImageBuffer> ImageBuffer::fromHostRows(int width, int height, int rowPadding, const uint8_t* block) {
    auto image = std::make_unique<ImageBuffer>(width, height, kFloat);
    if (block == nullptr) return image;
    constexpr double kInputScale = 1.0 / 255.0;
    const uint8_t* bytes = block;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, bytes += 4) {
            RGBAColor color;
            color.a = static_cast<float>(bytes[0] * kInputScale);
            color.r = static_cast<float>(bytes[1] * kInputScale);
            color.g = static_cast<float>(bytes[2] * kInputScale);
            color.b = static_cast<float>(bytes[3] * kInputScale);
            image->setPixel(x, y, color);
        }
        // The padding counts pixels of four bytes: with width 3 and padding 1, rows start 16 bytes
        // apart.
        bytes += static_cast<size_t>(rowPadding) * 4;
    }
    return image;
}

// The bitmap section is only forgotten here, not freed, so an image that holds one needs release
// or deleteDIB first.
void ImageBuffer::reset() {
    store_.reset();
    width_ = 0;
    height_ = 0;
    format_ = kNone;
    hasAlpha_ = false;
    hasTransparency_ = false;
    name_[0] = 0;
    auxPlane_.reset();
    dibHandle_ = nullptr;
    dibBits_ = nullptr;
    dibHeader_ = BITMAPINFOHEADER{};
    memoryLimit_ = 0;
}

void ImageBuffer::allocate(int width, int height, int format, const void* initialPixels, size_t memoryLimit) {
    if (format != kFloat && format != kByte) throwOutOfMemory();
    // Tested before the casts below, where a negative size would wrap to a huge unsigned one.
    if (width < 0 || height < 0) throwOutOfMemory();
    const int bytesPerPixel = bytesPerPixelOf(format);
    store_.reset();
    auxPlane_.reset();
    width_ = width;
    height_ = height;
    format_ = format;
    memoryLimit_ = memoryLimit;
    const size_t pixelBytes =
        static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel) * static_cast<size_t>(height);
    if (memoryLimit != 0 && pixelBytes >= memoryLimit) {
        // Without this test the unsigned subtraction below would wrap. A small limit is refused
        // only when the picture reaches it.
        if (memoryLimit < kLimitReserve) throwOutOfMemory();
        // For example, a limit of 10,000,000 with float pixels leaves 8,976,000 bytes, and at
        // 40,000 bytes a tile that keeps 224 tiles.
        const size_t tiles = (memoryLimit - kLimitReserve) / (static_cast<size_t>(bytesPerPixel) * kTilePixels);
        // At least one tile must stay resident, and the cap of 2^30 keeps the count within an int.
        const int maxResident = tiles < 1 ? 1 : tiles > 1u << 30 ? 1 << 30 : static_cast<int>(tiles);
        store_ = std::make_unique<PixelStore>(width, height, bytesPerPixel, maxResident, nullptr);
        return;
    }
    store_ = std::make_unique<PixelStore>(width, height, bytesPerPixel, initialPixels);
    if (initialPixels != nullptr) detectTransparency();
}

// Size, format, name and flags stay behind; width(), height() and the pixel calls test the store,
// so they still treat the image as empty.
void ImageBuffer::release() {
    deleteDIB();
    store_.reset();
    auxPlane_.reset();
}

void ImageBuffer::releaseStore() {
    store_.reset();
}

int ImageBuffer::getSize(int& width, int& height) const {
    // The parameters hide the methods of the same name, so this-> is needed to reach them.
    width = this->width();
    height = this->height();
    return store_ ? 0 : -1;
}

void ImageBuffer::setPath(const char* text) {
    if (text == nullptr) {
        name_[0] = 0;
        return;
    }
    std::strncpy(name_, text, kNameSize - 1);
    name_[kNameSize - 1] = 0;
    // The path receives the whole text, even where the name was cut.
    path_.setNormalized(text);
}

void* ImageBuffer::pixelData() const {
    if (!store_ || format_ == kNone) return nullptr;
    return store_->data();
}

const char* ImageBuffer::storeFailure() const {
    if (store_ && store_->swapFailed())
        return "\rThe picture's swap file could not be read or written.\rThe disk may be full.";
    return nullptr;
}

void ImageBuffer::allocateAuxPlane() {
    // An existing plane keeps its values; allocate drops the plane, so one made for an earlier
    // size does not survive a new store.
    if (auxPlane_ || !store_) return;
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // The nothrow form returns null on failure, which lets the shortage go through
    // throwOutOfMemory like the others here.
    auxPlane_.reset(new (std::nothrow) double[count]());
    if (!auxPlane_ && count > 0) throwOutOfMemory();
}

// The store must exist: it is used unchecked, so callers such as getPixel test it first.
int ImageBuffer::readPixel(int x, int y, RGBAColor& out) const {
    return format_ == kFloat ? store_->getPixelFloat(x, y, out) : store_->getPixel8(x, y, out);
}

int ImageBuffer::writePixel(int x, int y, const RGBAColor& color) {
    return format_ == kFloat ? store_->setPixelFloat(x, y, color) : store_->setPixel8(x, y, color);
}

int ImageBuffer::getPixel(int x, int y, RGBAColor& out) const {
    if (!store_ || format_ == kNone) return -1;
    return readPixel(x, y, out);
}

int ImageBuffer::setPixel(int x, int y, const RGBAColor& color) {
    // The alpha is noted before the store is tested, so even a call that answers -1 can set
    // hasTransparency.
    noteAlpha(color.a);
    if (!store_ || format_ == kNone) return -1;
    return writePixel(x, y, color);
}

// Nothing is clamped and alpha is summed too: adding two opaque colours gives alpha 2.
RGBAColor& addColor(RGBAColor& color, const RGBAColor& other) {
    color.r += other.r;
    color.g += other.g;
    color.b += other.b;
    color.a += other.a;
    return color;
}

RGBAColor modulateColor(const RGBAColor& color, const RGBAColor& other) {
    return RGBAColor{color.r * other.r, color.g * other.g, color.b * other.b, color.a * other.a};
}
