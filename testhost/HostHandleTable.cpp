// HostHandleTable: the host's movable memory with counted locks.
#include "testhost/HostHandleTable.h"

#include <algorithm>
#include <cstring>

struct hostsdk::HostMemory {};

struct HostHandleTable::Block : hostsdk::HostMemory {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

namespace {

constexpr unsigned char kFreshBytePattern = 0xA5;
// Blocks above this are refused, as a host with its memory exhausted would.
constexpr uint64_t kLargestBlock = uint64_t{1} << 31;

} // namespace

HostHandleTable::HostHandleTable() = default;
HostHandleTable::~HostHandleTable() = default;

hostsdk::HostHandle HostHandleTable::create(uint64_t bytes) {
    if (bytes > kLargestBlock) return nullptr;
    auto block = std::make_unique<Block>();
    block->bytes.assign(static_cast<size_t>(bytes), kFreshBytePattern);
    blocks_.push_back(std::move(block));
    return blocks_.back().get();
}

hostsdk::HostHandle HostHandleTable::adopt(const std::vector<unsigned char>& bytes) {
    hostsdk::HostHandle handle = create(bytes.size());
    if (handle != nullptr) static_cast<Block*>(handle)->bytes = bytes;
    return handle;
}

HostHandleTable::Block* HostHandleTable::find(hostsdk::HostHandle handle, const char* operation) {
    for (auto& block : blocks_)
        if (block.get() == handle) return block.get();
    if (handle != nullptr) faults_.push_back(std::string(operation) + " of a handle that is not the host's");
    return nullptr;
}

const HostHandleTable::Block* HostHandleTable::find(hostsdk::HostHandle handle) const {
    for (const auto& block : blocks_)
        if (block.get() == handle) return block.get();
    return nullptr;
}

void* HostHandleTable::lock(hostsdk::HostHandle handle) {
    Block* block = find(handle, "lock");
    if (block == nullptr) return nullptr;
    ++block->locks;
    // An empty block still answers a pointer, as it is locked.
    return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

void HostHandleTable::unlock(hostsdk::HostHandle handle) {
    Block* block = find(handle, "unlock");
    if (block == nullptr) return;
    if (block->locks == 0) {
        faults_.push_back("unlock of a handle that is not locked");
        return;
    }
    --block->locks;
}

void HostHandleTable::dispose(hostsdk::HostHandle handle) {
    Block* block = find(handle, "dispose");
    if (block == nullptr) return;
    if (block->locks != 0) faults_.push_back("dispose of a locked handle");
    blocks_.erase(std::find_if(blocks_.begin(), blocks_.end(), [&](const auto& b) { return b.get() == block; }));
}

uint64_t HostHandleTable::size(hostsdk::HostHandle handle) {
    Block* block = find(handle, "size");
    return block != nullptr ? block->bytes.size() : 0;
}

int HostHandleTable::resize(hostsdk::HostHandle handle, uint64_t bytes) {
    Block* block = find(handle, "resize");
    if (block == nullptr) return hostsdk::kErrBadCallbackParam;
    if (block->locks != 0) {
        faults_.push_back("resize of a locked handle");
        return hostsdk::kErrBadCallbackParam;
    }
    if (bytes > kLargestBlock) return hostsdk::kErrOutOfMemory;
    block->bytes.resize(static_cast<size_t>(bytes), kFreshBytePattern);
    return 0;
}

std::vector<unsigned char> HostHandleTable::bytesOf(hostsdk::HostHandle handle) const {
    const Block* block = find(handle);
    return block != nullptr ? block->bytes : std::vector<unsigned char>();
}

bool HostHandleTable::isLive(hostsdk::HostHandle handle) const {
    return find(handle) != nullptr;
}

int HostHandleTable::lockCount(hostsdk::HostHandle handle) const {
    const Block* block = find(handle);
    return block != nullptr ? block->locks : 0;
}

size_t HostHandleTable::liveCount() const {
    return blocks_.size();
}
