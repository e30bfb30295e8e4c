#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/GlobalBlock.h"

class ImageBuffer;

// The memory that pictures and summed-area tables let go of, kept for the next one of their size. A texture cache
// replacing an entry (a changed picture, a host's next layer, another picture of the same size) fills the old
// entry's blocks again instead of asking the kernel for fresh pages, whose zeroing costs about as much as the
// filling. A big table is hundreds of megabytes, so only a few blocks are kept, and the owner releases them when
// a render ends and when it is cleared.
//
// Locked: entries keep and take blocks on the thread that binds a render's maps, while the end of another render
// (another effect instance) may release the pool on its own thread.
class PictureMemoryPool {
public:
    // Blocks of each kind kept at most; the oldest goes first.
    static constexpr size_t kKeptPerKind = 2;
    // Host pictures kept at most: a frame hands over ten layer maps and a background, each replacing its own of
    // the frame before.
    static constexpr size_t kKeptHostPictures = 12;

    PictureMemoryPool();
    ~PictureMemoryPool();
    PictureMemoryPool(const PictureMemoryPool&) = delete;
    PictureMemoryPool& operator=(const PictureMemoryPool&) = delete;

    // Keeps a table's block (an empty holder keeps nothing).
    void keepTableBlock(GlobalBlock&& block);
    // Moves a kept block of at least `bytes` and at most twice that into `block`, the smallest such one: true;
    // false, `block` untouched, when none fits.
    bool takeTableBlock(size_t bytes, GlobalBlock& block);
    // Frees the kept table blocks: a table that takes a fresh block does so first, so that kept memory never
    // stands beside it.
    void releaseTableBlocks();
    // Keeps a byte picture whose pixels live in memory, for a decode to fill again; others are let go.
    void keepBytePicture(std::unique_ptr<ImageBuffer> picture);
    // The byte picture kept last, or null.
    std::unique_ptr<ImageBuffer> takeBytePicture();
    // Keeps a float picture a host handed over, whose pixels live in memory, for the host's next picture of its
    // size to be copied into; others are let go.
    void keepHostPicture(std::unique_ptr<ImageBuffer> picture);
    // A kept host picture of exactly this size, or null.
    std::unique_ptr<ImageBuffer> takeHostPicture(int width, int height);
    // Frees everything kept.
    void release();
    // Bytes of the blocks and pixels kept.
    size_t keptBytes() const;

private:
    mutable std::mutex lock_;
    std::vector<GlobalBlock> tableBlocks_;
    std::vector<std::unique_ptr<ImageBuffer>> bytePictures_;
    std::vector<std::unique_ptr<ImageBuffer>> hostPictures_;
};
