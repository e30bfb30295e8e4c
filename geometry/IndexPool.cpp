// IndexPool: the storage of an indexed mesh's index lists.
#include "geometry/IndexPool.h"

#include "foundation/OutOfMemory.h"

#include <cstdlib>
#include <cstring>

int* IndexPool::allocate(const int* list, int n) {
    if (n < 0) n = 0;
    if (n > free_) {
        if (n == 0 && !next_) return nullptr;
        const int size = n > blockSize_ ? n : blockSize_;
        blocks_.ensureRoom(blocks_.count() + 1); // a failure here must not strand a block
        int* block = static_cast<int*>(std::malloc(static_cast<size_t>(size) * sizeof(int)));
        if (!block) throwOutOfMemory();
        blocks_.append(block);
        if (n > blockSize_) {
            // An oversized list keeps the current block open for the lists that follow.
            std::memcpy(block, list, static_cast<size_t>(n) * sizeof(int));
            return block;
        }
        next_ = block;
        free_ = size;
    }
    int* slots = next_;
    if (n > 0) std::memcpy(slots, list, static_cast<size_t>(n) * sizeof(int));
    next_ += n;
    free_ -= n;
    return slots;
}

void IndexPool::release() {
    for (int* block : blocks_) std::free(block);
    blocks_.setCount(0);
    next_ = nullptr;
    free_ = 0;
}
