// PictureMemoryPool: blocks of pictures and tables kept for the next build of their size.
#include "render/image/PictureMemoryPool.h"

#include <utility>

#include "render/image/ImageBuffer.h"

// Keeps released table blocks, byte pictures and host float pictures in three lists, each ordered
// oldest first, and moves them out again on request. Ownership passes in with a keep call and out
// with a take call, so an entry is never shared between the pool and a user. Every method that
// touches the lists holds the one mutex for its whole length, so none of them may call another.
PictureMemoryPool::PictureMemoryPool() = default;
// Defined here, where ImageBuffer is a complete type, because destroying the unique_ptr lists
// needs its destructor.
PictureMemoryPool::~PictureMemoryPool() = default;

void PictureMemoryPool::keepTableBlock(GlobalBlock&& block) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (block.bytes() == nullptr) return;
    // Room is made before the new block goes in, so the list never exceeds its limit.
    if (tableBlocks_.size() >= kKeptPerKind) tableBlocks_.erase(tableBlocks_.begin());
    tableBlocks_.push_back(std::move(block));
}

bool PictureMemoryPool::takeTableBlock(size_t bytes, GlobalBlock& block) {
    const std::lock_guard<std::mutex> hold(lock_);
    // The list's size stands for "none found yet".
    size_t best = tableBlocks_.size();
    for (size_t i = 0; i < tableBlocks_.size(); ++i) {
        // Halving the size rather than doubling the request cannot overflow. For a request of 100
        // bytes a block of 150 fits, while 99 is too small and 300 too big.
        const size_t size = tableBlocks_[i].size();
        // A block far bigger than the table would hold the difference idle for the table's whole life.
        if (size < bytes || size / 2 > bytes) continue;
        if (best == tableBlocks_.size() || size < tableBlocks_[best].size()) best = i;
    }
    if (best == tableBlocks_.size()) return false;
    block = std::move(tableBlocks_[best]);
    tableBlocks_.erase(tableBlocks_.begin() + static_cast<long>(best));
    return true;
}

void PictureMemoryPool::releaseTableBlocks() {
    const std::lock_guard<std::mutex> hold(lock_);
    tableBlocks_.clear();
}

void PictureMemoryPool::keepBytePicture(std::unique_ptr<ImageBuffer> picture) {
    const std::lock_guard<std::mutex> hold(lock_);
    // A picture turned away here is freed with the parameter that owns it.
    if (picture == nullptr || picture->format() != ImageBuffer::kByte || picture->pixelData() == nullptr) return;
    if (bytePictures_.size() >= kKeptPerKind) bytePictures_.erase(bytePictures_.begin());
    bytePictures_.push_back(std::move(picture));
}

std::unique_ptr<ImageBuffer> PictureMemoryPool::takeBytePicture() {
    const std::lock_guard<std::mutex> hold(lock_);
    if (bytePictures_.empty()) return nullptr;
    // No size is compared, so the caller has to check what it gets.
    std::unique_ptr<ImageBuffer> picture = std::move(bytePictures_.back());
    bytePictures_.pop_back();
    return picture;
}

void PictureMemoryPool::keepHostPicture(std::unique_ptr<ImageBuffer> picture) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (picture == nullptr || picture->format() != ImageBuffer::kFloat || picture->pixelData() == nullptr) return;
    if (hostPictures_.size() >= kKeptHostPictures) hostPictures_.erase(hostPictures_.begin());
    hostPictures_.push_back(std::move(picture));
}

std::unique_ptr<ImageBuffer> PictureMemoryPool::takeHostPicture(int width, int height) {
    const std::lock_guard<std::mutex> hold(lock_);
    // Runs from the newest entry down; testing before the decrement ends the loop at zero without
    // the unsigned index wrapping.
    for (size_t i = hostPictures_.size(); i-- > 0;) {
        if (hostPictures_[i]->width() != width || hostPictures_[i]->height() != height) continue;
        std::unique_ptr<ImageBuffer> picture = std::move(hostPictures_[i]);
        hostPictures_.erase(hostPictures_.begin() + static_cast<long>(i));
        return picture;
    }
    return nullptr;
}

void PictureMemoryPool::release() {
    const std::lock_guard<std::mutex> hold(lock_);
    tableBlocks_.clear();
    bytePictures_.clear();
    hostPictures_.clear();
}

size_t PictureMemoryPool::keptBytes() const {
    const std::lock_guard<std::mutex> hold(lock_);
    size_t total = 0;
    for (const GlobalBlock& block : tableBlocks_) total += block.size();
    for (const auto& picture : bytePictures_)
        total += static_cast<size_t>(picture->width()) * static_cast<size_t>(picture->height()) * 4;
    for (const auto& picture : hostPictures_)
        total += static_cast<size_t>(picture->width()) * static_cast<size_t>(picture->height()) * sizeof(RGBAColor);
    return total;
}
