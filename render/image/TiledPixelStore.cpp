// The pixels of a very large image in a swap file of tiles, a bounded number of them in memory.
#include "render/image/TiledPixelStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/OutOfMemory.h"

namespace {

// Keeps an image's tiles in a swap file and at most maxResident_ of them in memory. Every pixel
// access goes through bringIn, which returns a resident tile, fills a new buffer while there is
// room, or else takes over the buffer of the least recently used tile after writing that one back
// if it changed. The table entry of a tile and its place in the resident list must agree at all
// times. A tile's use stamp also tells whether the file holds anything for it: zero means it can
// be cleared instead of read.
std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || folder[0] == 0) folder = "/tmp";
    std::string text = folder;
    if (text.back() != '/') text += '/';
    return text;
}

// pread/pwrite until everything moved; false on an error or a short transfer.
bool transferAll(int file, uint8_t* bytes, size_t count, off_t offset, bool reading) {
    while (count > 0) {
        const ssize_t moved = reading ? pread(file, bytes, count, offset) : pwrite(file, bytes, count, offset);
        // A signal may interrupt the call before anything moved; the same range is simply tried
        // again.
        if (moved < 0 && errno == EINTR) continue;
        // Zero bytes moved, as when reading past the end of the file, counts as failure;
        // continuing would loop forever.
        if (moved <= 0) return false;
        bytes += moved;
        count -= static_cast<size_t>(moved);
        offset += moved;
    }
    return true;
}

} // namespace

// Tile counts round up: 1000 pixels in tiles of 256 need (1000 + 255) / 256 = 4. Tiles at the
// right and bottom edges still take full size in memory and file, so every tile's offset is its
// number times tileBytes_. At least one tile may be resident, which the eviction relies on to find
// a victim.
TiledPixelStore::TiledPixelStore(int width, int height, int tileWidth, int tileHeight, int bytesPerPixel,
                                 int maxResident)
    : maxResident_(maxResident < 1 ? 1 : maxResident), tileWidth_(tileWidth), tileHeight_(tileHeight),
      tilesAcross_((width + tileWidth - 1) / tileWidth), tilesDown_((height + tileHeight - 1) / tileHeight),
      bytesPerPixel_(bytesPerPixel), tileBytes_(static_cast<size_t>(tileWidth) * static_cast<size_t>(tileHeight) *
                                                static_cast<size_t>(bytesPerPixel)) {
    // Sized here and not in the initializer list, because the table is declared before the tile
    // counts and would be initialized before them.
    tileTable_.resize(static_cast<size_t>(tilesAcross_) * static_cast<size_t>(tilesDown_));
    residentList_.reserve(static_cast<size_t>(maxResident_));

    std::string pattern = temporaryFolder() + "kinemora-swap-XXXXXX";
    // mkstemp replaces the X characters in the string itself, so the path is kept only after the
    // call.
    swapFile_ = mkstemp(pattern.data());
    if (swapFile_ < 0) throwOutOfMemory();
    swapPath_ = pattern;
    // Every tile starts as zeros; a sparse file of the full size says so without writing them.
    const off_t fileBytes = static_cast<off_t>(tileBytes_) * static_cast<off_t>(tileTable_.size());
    if (ftruncate(swapFile_, fileBytes) != 0) {
        // The destructor does not run for a constructor that throws, so the file is closed and
        // removed by hand.
        close(swapFile_);
        unlink(swapPath_.c_str());
        throwOutOfMemory();
    }
}

TiledPixelStore::~TiledPixelStore() {
    // Changed tiles are not written back, as the file is removed right after.
    for (const int tile : residentList_) delete[] tileTable_[static_cast<size_t>(tile)].pixels;
    if (swapFile_ >= 0) close(swapFile_);
    unlink(swapPath_.c_str());
}

bool TiledPixelStore::writeTile(int tile, const uint8_t* bytes) {
    const off_t offset = static_cast<off_t>(tile) * static_cast<off_t>(tileBytes_);
    // The cast is only for the shared signature; when writing, transferAll does not change the
    // bytes.
    const bool done = transferAll(swapFile_, const_cast<uint8_t*>(bytes), tileBytes_, offset, false);
    // Once set, the flag stays set, even if later transfers succeed.
    swapFailed_ = swapFailed_ || !done;
    return done;
}

bool TiledPixelStore::readTile(int tile, uint8_t* bytes) {
    const off_t offset = static_cast<off_t>(tile) * static_cast<off_t>(tileBytes_);
    const bool done = transferAll(swapFile_, bytes, tileBytes_, offset, true);
    swapFailed_ = swapFailed_ || !done;
    return done;
}

// Returns the tile's memory and stamps it as the latest used, or null when the swap file fails. It
// does not mark the tile changed; callers that write do so afterwards, since a tile coming in is
// marked clean here.
uint8_t* TiledPixelStore::bringIn(int tile) {
    TileSlot& wanted = tileTable_[static_cast<size_t>(tile)];
    if (wanted.pixels != nullptr) {
        stamp(wanted);
        return wanted.pixels;
    }
    if (static_cast<int>(residentList_.size()) < maxResident_) {
        wanted.pixels = new (std::nothrow) uint8_t[tileBytes_];
        if (wanted.pixels == nullptr) throwOutOfMemory();
        // A tile used before was evicted to the file, so its bytes live there.
        if (wanted.lastUse != 0 && !readTile(tile, wanted.pixels)) {
            delete[] wanted.pixels;
            // A non-null pointer means resident, so it must be cleared again; the tile has not
            // joined the resident list yet.
            wanted.pixels = nullptr;
            return nullptr;
        }
        if (wanted.lastUse == 0) std::memset(wanted.pixels, 0, tileBytes_);
        wanted.slot = static_cast<int>(residentList_.size());
        residentList_.push_back(tile);
        stamp(wanted);
        return wanted.pixels;
    }

    // A linear search for the smallest stamp. Stamps come from one rising counter, so no two
    // resident tiles tie: with stamps 5, 3 and 9 slot 1 is evicted.
    int victimSlot = 0;
    for (int slot = 1; slot < static_cast<int>(residentList_.size()); ++slot) {
        if (tileTable_[static_cast<size_t>(residentList_[static_cast<size_t>(slot)])].lastUse <
            tileTable_[static_cast<size_t>(residentList_[static_cast<size_t>(victimSlot)])].lastUse)
            victimSlot = slot;
    }
    const int victimTile = residentList_[static_cast<size_t>(victimSlot)];
    TileSlot& victim = tileTable_[static_cast<size_t>(victimTile)];
    // The changed bytes must reach the file before the buffer is reused. If that fails nothing has
    // moved: the victim stays resident and still marked changed.
    if (victim.tileDirty && !writeTile(victimTile, victim.pixels)) return nullptr;
    victim.tileDirty = false;
    if (wanted.lastUse != 0) {
        if (!readTile(tile, victim.pixels))
            return nullptr; // the victim's pixels are safe in the file; it stays resident and clean
    } else {
        std::memset(victim.pixels, 0, tileBytes_);
    }
    // The new tile takes over both the list slot and the buffer, so no memory is allocated once
    // the limit is reached.
    residentList_[static_cast<size_t>(victimSlot)] = tile;
    wanted.slot = victimSlot;
    wanted.pixels = victim.pixels;
    wanted.tileDirty = false;
    // The victim keeps its use stamp, and that is what makes its next visit read from the file
    // instead of starting from zeros.
    victim.pixels = nullptr;
    victim.slot = -1;
    stamp(wanted);
    return wanted.pixels;
}

// The address holds only until another tile is brought in, since that may hand this buffer to a
// different tile. Changes made through it are lost on eviction unless the tile is marked changed.
uint8_t* TiledPixelStore::pixelAddress(int x, int y) {
    uint8_t* tile = bringIn(tileOf(x, y));
    return tile == nullptr ? nullptr : tile + offsetInTile(x, y);
}

uint8_t* TiledPixelStore::writableAddress(int x, int y) {
    const int tile = tileOf(x, y);
    uint8_t* pixels = bringIn(tile);
    if (pixels == nullptr) return nullptr;
    // Marked after bringIn, which clears the mark of a tile it loads into an evicted buffer.
    tileTable_[static_cast<size_t>(tile)].tileDirty = true;
    return pixels + offsetInTile(x, y);
}

void TiledPixelStore::writePixel(int x, int y, const void* bytes) {
    const int tile = tileOf(x, y);
    uint8_t* pixels = bringIn(tile);
    if (pixels == nullptr) return;
    tileTable_[static_cast<size_t>(tile)].tileDirty = true;
    std::memcpy(pixels + offsetInTile(x, y), bytes, static_cast<size_t>(bytesPerPixel_));
}

// On -1 the destination is filled up to the failing run. Rows are walked one at a time across all
// tiles, so a rectangle spanning more tiles in width than may be resident reloads them on every
// row.
int TiledPixelStore::readRect(int x0, int y0, int x1, int y1, void* destination) {
    auto* out = static_cast<uint8_t*>(destination);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1;) {
            uint8_t* tile = bringIn(tileOf(x, y));
            if (tile == nullptr) return -1;
            // The run of this row that lies inside the tile moves at once.
            const int runEnd = std::min(x1 + 1, (x / tileWidth_ + 1) * tileWidth_);
            const size_t bytes = static_cast<size_t>(runEnd - x) * static_cast<size_t>(bytesPerPixel_);
            std::memcpy(out, tile + offsetInTile(x, y), bytes);
            out += bytes;
            x = runEnd;
        }
    }
    return 0;
}

// The counterpart of readRect, with the source packed the same way. On -1 the runs before the
// failing one have already been written to their tiles.
int TiledPixelStore::writeRect(int x0, int y0, int x1, int y1, const void* source) {
    const auto* in = static_cast<const uint8_t*>(source);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1;) {
            const int tileNumber = tileOf(x, y);
            uint8_t* tile = bringIn(tileNumber);
            if (tile == nullptr) return -1;
            // Marked for each run, because a tile may have been evicted and come back clean
            // between two rows.
            tileTable_[static_cast<size_t>(tileNumber)].tileDirty = true;
            const int runEnd = std::min(x1 + 1, (x / tileWidth_ + 1) * tileWidth_);
            const size_t bytes = static_cast<size_t>(runEnd - x) * static_cast<size_t>(bytesPerPixel_);
            std::memcpy(tile + offsetInTile(x, y), in, bytes);
            in += bytes;
            x = runEnd;
        }
    }
    return 0;
}
