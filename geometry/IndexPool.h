#pragma once
// The storage of an indexed mesh's index lists: lists are carved out of large blocks, one allocation per block
// instead of three per polygon. A list never moves once pooled.

#include "foundation/DynArray.h"

class IndexPool {
public:
    explicit IndexPool(int blockSize = 2048) : blockSize_(blockSize) {}
    IndexPool(const IndexPool&) = delete;
    IndexPool& operator=(const IndexPool&) = delete;
    ~IndexPool() { release(); }

    // A pooled copy of n indices; null for n = 0 before the first block. A list longer than a block gets a
    // block of its own.
    int* allocate(const int* list, int n);
    // Frees every block; the pool then starts again with the next allocation.
    void release();

    int blockSize() const { return blockSize_; }
    void setBlockSize(int blockSize) { blockSize_ = blockSize; }
    int blockCount() const { return blocks_.count(); }

private:
    DynArray<int*> blocks_{0, 256};
    int blockSize_;
    int* next_ = nullptr;
    int free_ = 0;
};
