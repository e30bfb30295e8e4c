#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The pixels of a very large image in a swap file of fixed-size tiles, of which only a bounded number are kept
// in memory. Tiles come in on demand and changed tiles go back to the file when they are evicted, least recently
// used first. One thread only: the use stamps and the resident list are unguarded.
//
// The swap file is made with mkstemp in the user's temporary folder and removed when the store goes, whatever
// happened in between. A failed read or write of the file (a full disk) is remembered: the access that met it
// gets no address, later ones keep trying, and the owner can ask for the message to report.
class TiledPixelStore {
public:
    // Throws the allocation-failure value when the swap file cannot be made.
    TiledPixelStore(int width, int height, int tileWidth, int tileHeight, int bytesPerPixel, int maxResident);
    ~TiledPixelStore();
    TiledPixelStore(const TiledPixelStore&) = delete;
    TiledPixelStore& operator=(const TiledPixelStore&) = delete;

    // The bytes of pixel (x, y) inside its tile, bringing the tile in; null when the tile cannot be brought in.
    // Counts as a use of the tile. The caller passes coordinates inside the image.
    uint8_t* pixelAddress(int x, int y);
    // The same for a pixel about to be changed in place: its tile is marked changed.
    uint8_t* writableAddress(int x, int y);
    // Brings the tile in, marks it changed and copies one pixel's bytes into it; drops the write on failure.
    void writePixel(int x, int y, const void* bytes);
    // The pixels of the rectangle with inclusive bounds, row by row from y0, into / from the buffer; -1 when a
    // tile cannot be brought in, else 0.
    int readRect(int x0, int y0, int x1, int y1, void* destination);
    int writeRect(int x0, int y0, int x1, int y1, const void* source);

    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    int tilesAcross() const { return tilesAcross_; }
    int tilesDown() const { return tilesDown_; }
    int bytesPerPixel() const { return bytesPerPixel_; }
    int maxResident() const { return maxResident_; }
    int residentCount() const { return static_cast<int>(residentList_.size()); }
    bool isResident(int tile) const { return tileTable_[static_cast<size_t>(tile)].pixels != nullptr; }
    const char* swapPath() const { return swapPath_.c_str(); }
    // Whether a read or write of the swap file has failed since the store was made.
    bool swapFailed() const { return swapFailed_; }
    // Tile number of pixel (x, y) and the byte offset of the pixel inside its tile.
    int tileOf(int x, int y) const { return x / tileWidth_ + (y / tileHeight_) * tilesAcross_; }
    size_t offsetInTile(int x, int y) const {
        return (static_cast<size_t>(y % tileHeight_) * static_cast<size_t>(tileWidth_) +
                static_cast<size_t>(x % tileWidth_)) *
               static_cast<size_t>(bytesPerPixel_);
    }

private:
    struct TileSlot {
        uint8_t* pixels = nullptr;
        int slot = -1;
        bool tileDirty = false;
        uint64_t lastUse = 0; // 0: never used, so its bytes in the file are still zero
    };

    uint8_t* bringIn(int tile);
    bool writeTile(int tile, const uint8_t* bytes);
    bool readTile(int tile, uint8_t* bytes);
    void stamp(TileSlot& slot) { slot.lastUse = ++useCounter_; }

    std::string swapPath_;
    int swapFile_ = -1;
    uint64_t useCounter_ = 0;
    std::vector<TileSlot> tileTable_;
    int maxResident_ = 1;
    std::vector<int> residentList_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    int bytesPerPixel_ = 0;
    size_t tileBytes_ = 0;
    bool swapFailed_ = false;
};
