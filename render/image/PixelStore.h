#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/GlobalBlock.h"
#include "foundation/RGBAColor.h"

class TiledPixelStore;

// The pixels of an ImageBuffer: four floats (r, g, b, a) or four bytes (r, g, b, a) per pixel, either in one
// locked global-memory block or in a TiledPixelStore. The store does not know its form; the owning image's
// format decides which accessors are used. Pixel (x, y) lies at index y x width + x.
//
// Every pixel accessor clamps coordinates outside the picture to the nearest edge, works on that pixel and
// answers -1; otherwise 0. Byte stores convert with the system's rules: byte x 0.00392157 on reads,
// trunc(v x 256) clamped to 0..255 on writes, so every byte survives a read and write unchanged.
class PixelStore {
public:
    // An in-memory store of width x height pixels of bytesPerPixel bytes, copied from the initial pixels when
    // given, else zero; throws the allocation-failure value when the block cannot be had.
    PixelStore(int width, int height, int bytesPerPixel, const void* initialPixels);
    // A tiled store of 50 x 50 pixel tiles, at most maxResident of them in memory.
    PixelStore(int width, int height, int bytesPerPixel, int maxResident, std::nullptr_t tiled);
    ~PixelStore();
    PixelStore(const PixelStore&) = delete;
    PixelStore& operator=(const PixelStore&) = delete;

    static constexpr int kTileSize = 50;

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerPixel() const { return bytesPerPixel_; }
    // The in-memory block; null for a tiled store.
    void* data() const { return data_; }
    TiledPixelStore* tiles() const { return tiles_.get(); }
    // Whether the swap file of a tiled store failed a read or write; such pixels read as zero.
    bool swapFailed() const;

    int getPixelFloat(int x, int y, RGBAColor& out);
    int setPixelFloat(int x, int y, const RGBAColor& color);
    int getPixel8(int x, int y, RGBAColor& out);
    int setPixel8(int x, int y, const RGBAColor& color);

    // One row of width colours; -1 for a row outside 0..height - 1 (or a swap failure), else 0.
    int readRowFloat(int row, RGBAColor* colors);
    int writeRowFloat(int row, const RGBAColor* colors);
    int readRow8(int row, RGBAColor* colors);
    int writeRow8(int row, const RGBAColor* colors);
    // Swaps row i with row height - 1 - i; the byte form passes through floats exactly.
    void flipRowsFloat();
    void flipRows8();

    static float byteToFloat(uint8_t byte) { return static_cast<float>(byte) * 0.00392157f; }

private:
    bool clamp(int& x, int& y) const;
    // The bytes of a pixel inside the picture: in the block, or in its tile (null when it cannot come in).
    uint8_t* address(int x, int y, bool willWrite);

    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
    void* data_ = nullptr;
    GlobalBlock block_;
    std::unique_ptr<TiledPixelStore> tiles_;
};
