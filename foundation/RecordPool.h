#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

#include "foundation/DynArray.h"
#include "foundation/SerialCore.h"

// Fixed-size records handed out from blocks that never move and are freed only all together, so a record's
// address stays valid for the pool's life and allocating one rarely calls the allocator. Records are plain
// data: they are neither constructed nor destroyed.
template <class Record, int BlockSize = 4096>
class RecordPool {
public:
    static constexpr int kBlockSize = BlockSize;

    RecordPool() = default;
    ~RecordPool() { releaseAll(); }
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    Record* allocate() {
        if (freeInBlock_ == 0) {
            Record* block = newBlock();
            if (block == nullptr) throw std::bad_alloc();
            blocks_.append(block);
            nextFree_ = block;
            freeInBlock_ = kBlockSize;
        }
        --freeInBlock_;
        return nextFree_++;
    }
    // Frees every block; every record handed out so far is gone.
    void releaseAll() {
        for (Record* block : blocks_) std::free(block);
        blocks_.construct(0, 256);
        nextFree_ = nullptr;
        freeInBlock_ = 0;
    }
    // Records handed out, in order: record n lies in block n / kBlockSize.
    int count() const { return blocks_.count() * kBlockSize - freeInBlock_; }
    Record& operator[](int n) { return blocks_[n / kBlockSize][n % kBlockSize]; }
    const Record& operator[](int n) const { return blocks_[n / kBlockSize][n % kBlockSize]; }

private:
    // A plug-in core in another program's process (a serial core) sizes its blocks in 32 bits, so a block past 4 GB
    // is an allocation failure, and starts them zeroed; the application's blocks are left as the allocator gives
    // them. Either way every record is written before it is read.
    static Record* newBlock() {
        const size_t bytes = sizeof(Record) * static_cast<size_t>(kBlockSize);
        if (!serialCore()) return static_cast<Record*>(std::malloc(bytes));
        if (bytes > UINT32_MAX) return nullptr;
        return static_cast<Record*>(std::calloc(static_cast<size_t>(kBlockSize), sizeof(Record)));
    }

    DynArray<Record*> blocks_{0, 256};
    Record* nextFree_ = nullptr;
    int freeInBlock_ = 0;
};
