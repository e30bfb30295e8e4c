// The pixels of an ImageBuffer, in one memory block or in a tiled swap file.
#include "render/image/PixelStore.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/ColorByte.h"
#include "foundation/OutOfMemory.h"
#include "render/image/TiledPixelStore.h"

namespace {

// Stores pixels either in one contiguous block or in tiles, chosen by the constructor; a non-null
// tiles_ marks the tiled form everywhere after. Single-pixel calls clamp their coordinates, then
// get a pointer from address() and copy or convert through it. Row calls refuse a bad row instead
// of clamping it, and go to the block directly or through the tile store's rectangle calls.
// Nothing checks the pixel size, so float calls need a store of 16 bytes per pixel and byte calls
// one of 4.
void bytesToColor(const uint8_t* bytes, RGBAColor& out) {
    out.r = PixelStore::byteToFloat(bytes[0]);
    out.g = PixelStore::byteToFloat(bytes[1]);
    out.b = PixelStore::byteToFloat(bytes[2]);
    out.a = PixelStore::byteToFloat(bytes[3]);
}

// Byte 128 reads as about 0.50196, and times 256 that is 128.5, which truncates back to 128. Byte
// 255 comes to just over 256 and relies on the clamp to return to 255.
void colorToBytes(const RGBAColor& color, uint8_t* bytes) {
    bytes[0] = colorChannelToByte(color.r);
    bytes[1] = colorChannelToByte(color.g);
    bytes[2] = colorChannelToByte(color.b);
    bytes[3] = colorChannelToByte(color.a);
}

// Big pictures are touched page by page as they are first written; asking for huge pages saves most of those
// faults (a 4096 x 4096 float picture is 65,536 small pages). Only a hint: nothing changes where it is refused.
void preferHugePages(void* bytes, size_t size) {
    constexpr uintptr_t kHugePage = 2u << 20;
    // Blocks under 8 MiB are left alone.
    if (size < 4 * kHugePage) return;
    // The start is rounded up and the end down to 2 MiB boundaries, so the advice covers only
    // whole huge pages inside the block and never memory beside it.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(bytes) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes) + size) & ~(kHugePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace

PixelStore::PixelStore(int width, int height, int bytesPerPixel, const void* initialPixels)
    : width_(width), height_(height), bytesPerPixel_(bytesPerPixel) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(bytesPerPixel);
    // Zeroing is skipped when initial pixels are given, since the copy below overwrites every
    // byte.
    data_ = initialPixels != nullptr ? block_.allocate(bytes) : block_.allocateZeroed(bytes, 1);
    // A picture of no pixels may have a null block without that being a failure.
    if (data_ == nullptr && bytes > 0) throwOutOfMemory();
    // Comes before the copy, because the hint helps most for pages not yet written.
    preferHugePages(data_, bytes);
    if (initialPixels != nullptr && bytes > 0) std::memcpy(data_, initialPixels, bytes);
}

// data_ stays null in this form, so code that uses the block directly must test tiles_ first.
PixelStore::PixelStore(int width, int height, int bytesPerPixel, int maxResident, std::nullptr_t)
    : width_(width), height_(height), bytesPerPixel_(bytesPerPixel),
      tiles_(std::make_unique<TiledPixelStore>(width, height, kTileSize, kTileSize, bytesPerPixel, maxResident)) {}

// Defined here because the header only forward-declares TiledPixelStore, which the unique_ptr must
// be able to delete.
PixelStore::~PixelStore() = default;

bool PixelStore::swapFailed() const {
    return tiles_ != nullptr && tiles_->swapFailed();
}

// Changes the caller's coordinates in place and tells whether it had to: in a 100 x 50 picture
// (120, -3) becomes (99, 0) and the answer is true.
bool PixelStore::clamp(int& x, int& y) const {
    bool clamped = false;
    if (x < 0) {
        x = 0;
        clamped = true;
    }
    if (x > width_ - 1) {
        x = width_ - 1;
        clamped = true;
    }
    if (y < 0) {
        y = 0;
        clamped = true;
    }
    if (y > height_ - 1) {
        y = height_ - 1;
        clamped = true;
    }
    return clamped;
}

// Expects coordinates already clamped and checks none itself. In a float picture 640 wide, pixel
// (3, 2) has index 1283 and starts at byte 20,528. Whether a write follows matters only to the
// tiles.
uint8_t* PixelStore::address(int x, int y, bool willWrite) {
    if (tiles_ == nullptr) {
        const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        return static_cast<uint8_t*>(data_) + index * static_cast<size_t>(bytesPerPixel_);
    }
    return willWrite ? tiles_->writableAddress(x, y) : tiles_->pixelAddress(x, y);
}

// The result speaks only of clamping. A tile that cannot be brought in gives a default colour and
// may still answer 0, so swapFailed() is the place to learn of it.
int PixelStore::getPixelFloat(int x, int y, RGBAColor& out) {
    const int result = clamp(x, y) ? -1 : 0;
    if (const uint8_t* pixel = address(x, y, false))
        std::memcpy(&out, pixel, sizeof(RGBAColor));
    else
        out = RGBAColor{};
    return result;
}

int PixelStore::setPixelFloat(int x, int y, const RGBAColor& color) {
    const int result = clamp(x, y) ? -1 : 0;
    // Without an address the colour is dropped, and the result does not show it.
    if (uint8_t* pixel = address(x, y, true)) std::memcpy(pixel, &color, sizeof(RGBAColor));
    return result;
}

int PixelStore::getPixel8(int x, int y, RGBAColor& out) {
    const int result = clamp(x, y) ? -1 : 0;
    if (const uint8_t* pixel = address(x, y, false))
        bytesToColor(pixel, out);
    else
        out = RGBAColor{};
    return result;
}

int PixelStore::setPixel8(int x, int y, const RGBAColor& color) {
    const int result = clamp(x, y) ? -1 : 0;
    if (uint8_t* pixel = address(x, y, true)) colorToBytes(color, pixel);
    return result;
}

// The caller's array must hold width_ colours, as a whole row is copied.
int PixelStore::readRowFloat(int row, RGBAColor* colors) {
    if (row < 0 || row >= height_) return -1;
    const size_t bytes = static_cast<size_t>(width_) * sizeof(RGBAColor);
    if (tiles_ != nullptr) return tiles_->readRect(0, row, width_ - 1, row, colors);
    std::memcpy(colors, static_cast<const uint8_t*>(data_) + static_cast<size_t>(row) * bytes, bytes);
    return 0;
}

int PixelStore::writeRowFloat(int row, const RGBAColor* colors) {
    if (row < 0 || row >= height_) return -1;
    const size_t bytes = static_cast<size_t>(width_) * sizeof(RGBAColor);
    if (tiles_ != nullptr) return tiles_->writeRect(0, row, width_ - 1, row, colors);
    std::memcpy(static_cast<uint8_t*>(data_) + static_cast<size_t>(row) * bytes, colors, bytes);
    return 0;
}

int PixelStore::readRow8(int row, RGBAColor* colors) {
    if (row < 0 || row >= height_) return -1;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    const uint8_t* bytes = nullptr;
    std::vector<uint8_t> buffer;
    if (tiles_ != nullptr) {
        // Tiles hand out a row only as a copy, so it is gathered here before conversion; the block
        // form converts straight from its own memory.
        buffer.resize(rowBytes);
        if (tiles_->readRect(0, row, width_ - 1, row, buffer.data()) != 0) return -1;
        bytes = buffer.data();
    } else {
        bytes = static_cast<const uint8_t*>(data_) + static_cast<size_t>(row) * rowBytes;
    }
    for (int x = 0; x < width_; ++x) bytesToColor(bytes + static_cast<size_t>(x) * 4, colors[x]);
    return 0;
}

int PixelStore::writeRow8(int row, const RGBAColor* colors) {
    if (row < 0 || row >= height_) return -1;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> buffer;
    uint8_t* bytes = nullptr;
    if (tiles_ != nullptr) {
        buffer.resize(rowBytes);
        bytes = buffer.data();
    } else {
        bytes = static_cast<uint8_t*>(data_) + static_cast<size_t>(row) * rowBytes;
    }
    for (int x = 0; x < width_; ++x) colorToBytes(colors[x], bytes + static_cast<size_t>(x) * 4);
    // For tiles the converted row still sits in the buffer and has to be written out; in the block
    // form the loop has already stored it.
    if (tiles_ != nullptr) return tiles_->writeRect(0, row, width_ - 1, row, bytes);
    return 0;
}

void PixelStore::flipRowsFloat() {
    std::vector<RGBAColor> upper(static_cast<size_t>(width_)), lower(static_cast<size_t>(width_));
    // The indices meet in the middle, so an odd height leaves its centre row alone: with 5 rows, 0
    // swaps with 4 and 1 with 3.
    for (int i = 0, partner = height_ - 1; i < partner; ++i, --partner) {
        // Both rows are read before either is written, or one would be lost.
        readRowFloat(i, upper.data());
        readRowFloat(partner, lower.data());
        writeRowFloat(i, lower.data());
        writeRowFloat(partner, upper.data());
    }
}

void PixelStore::flipRows8() {
    // The row's raw bytes swap places: the same pixels as a pass through floats, without the arithmetic.
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> upper(rowBytes), lower(rowBytes);
    for (int i = 0, partner = height_ - 1; i < partner; ++i, --partner) {
        if (tiles_ != nullptr) {
            tiles_->readRect(0, i, width_ - 1, i, upper.data());
            tiles_->readRect(0, partner, width_ - 1, partner, lower.data());
            tiles_->writeRect(0, i, width_ - 1, i, lower.data());
            tiles_->writeRect(0, partner, width_ - 1, partner, upper.data());
        } else {
            auto* base = static_cast<uint8_t*>(data_);
            // One saved row is enough here: the upper row is set aside, overwritten by the lower
            // one, then put in the lower one's place.
            std::memcpy(upper.data(), base + static_cast<size_t>(i) * rowBytes, rowBytes);
            std::memcpy(base + static_cast<size_t>(i) * rowBytes, base + static_cast<size_t>(partner) * rowBytes,
                        rowBytes);
            std::memcpy(base + static_cast<size_t>(partner) * rowBytes, upper.data(), rowBytes);
        }
    }
}
