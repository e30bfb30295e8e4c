#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "foundation/GrowthRule.h"
#include "foundation/OutOfMemory.h"
#include "foundation/SharedElementBlock.h"

// A growable array: a block of `capacity` constructed elements of which the first `count` are in
// use (after reserveUnbuilt, slots built one by one as they are filled). Elements are copied with the element
// type's own assignment, so arrays of strings and counted references keep the copy semantics of their elements
// when the block moves. Element blocks come from array new, so an
// element type supplies its block behaviour through its default constructor (an empty box, an empty stack, a
// transform with its default orders), its assignment and its destructor.
//
// An array may instead hold a span of a SharedElementBlock (lendSpan): it then neither frees nor destroys those
// elements but gives its share of the block back when it lets the span go (freed, moved to a block of its own,
// or replaced); a copy of it always takes a block of its own.
//
// No operation checks an index it is given except where noted; callers stay within 0..count-1.
template <class T>
class DynArray {
public:
    DynArray() = default;

    // count 0, `capacity` constructed elements, the given grow step.
    DynArray(int capacity, int growStep) : growStep_(growStep) {
        if (capacity > 0) {
            data_ = allocateElements(capacity);
            capacity_ = capacity;
        }
    }

    // Starts the array over: count 0, `capacity` constructed elements, the given grow step.
    void construct(int capacity, int growStep) {
        T* block = allocateElements(capacity);
        freeStorage();
        data_ = block;
        capacity_ = capacity > 0 ? capacity : 0;
        growStep_ = growStep;
    }

    // Exactly the source's elements (capacity = count) and the source's grow step.
    DynArray(const DynArray& other) : growStep_(other.growStep_) {
        if (other.count_ > 0) {
            data_ = allocateElements(other.count_);
            capacity_ = count_ = other.count_;
            try {
                copyElements(data_, other.data_, count_);
            } catch (...) {
                delete[] data_;
                throw;
            }
        }
    }

    DynArray(DynArray&& other) noexcept
        : data_(other.data_), count_(other.count_), capacity_(other.capacity_), growStep_(other.growStep_),
          lentAt_(other.lentAt_) {
        other.data_ = nullptr;
        other.count_ = other.capacity_ = 0;
        other.lentAt_ = kOwnBlock;
    }

    ~DynArray() { freeStorage(); }

    // The copy-from form of pointer arrays: room for exactly the source's elements, grow step 128.
    static DynArray copyFrom(const DynArray& source) { return DynArray(source, CopyFromTag{}); }

    // Reuses this array's block when the other's elements fit below its capacity; otherwise the block is
    // replaced by one of exactly the other's count and the other's grow step is taken.
    DynArray& operator=(const DynArray& other) {
        if (data_ == other.data_) return *this;
        if (other.count_ >= capacity_) {
            T* block = allocateElements(other.count_);
            try {
                copyElements(block, other.data_, other.count_);
            } catch (...) {
                delete[] block;
                throw;
            }
            releaseBlock();
            data_ = block;
            capacity_ = other.count_;
            growStep_ = other.growStep_;
        } else {
            copyElements(data_, other.data_, other.count_);
            resetElements(other.count_, count_);
        }
        count_ = other.count_;
        return *this;
    }

    int count() const { return count_; }
    int capacity() const { return capacity_; }
    int growStep() const { return growStep_; }
    bool isEmpty() const { return count_ == 0; }

    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](int index) { return data_[index]; }
    const T& operator[](int index) const { return data_[index]; }
    T* elementAddress(int index) { return data_ + index; }
    void setElement(int index, const T& value) { data_[index] = value; }

    T* begin() { return data_; }
    T* end() { return data_ + count_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + count_; }

    // The element `index` places before the last; on an empty array the start of the block (null).
    T* fromEnd(int index) { return count_ == 0 ? data_ : data_ + (count_ - 1 - index); }
    const T* fromEnd(int index) const { return count_ == 0 ? data_ : data_ + (count_ - 1 - index); }

    // Reallocates to exactly n elements unless n is below the count or already the capacity; answers the
    // grow step. A failed allocation throws and leaves the array unchanged.
    int reserve(int n) {
        if (n < count_ || n == capacity_) return growStep_;
        T* block = allocateElements(n);
        try {
            copyElements(block, data_, count_);
        } catch (...) {
            delete[] block;
            throw;
        }
        releaseBlock();
        data_ = block;
        capacity_ = n;
        growStep_ = growthrule::stepAfterReserve(n);
        return growStep_;
    }

    // Starts the array over (count 0) with room for n elements whose slots are not built: each slot is built in
    // place (buildAt) as it is filled, before the count takes it in, so that a block filled once is written once
    // rather than built whole first. Slots past the count stay unbuilt, which only element types that need no
    // destruction and whose assignment writes every member can bear. A failed allocation throws and leaves the
    // array unchanged; the grow step is what reserving n sets.
    void reserveUnbuilt(int n) {
        static_assert(std::is_trivially_destructible_v<T>, "unbuilt slots are never destroyed");
        T* block = allocateUnbuiltElements(n);
        freeStorage();
        data_ = block;
        capacity_ = n > 0 ? n : 0;
        growStep_ = growthrule::stepAfterReserve(capacity_);
    }

    // Builds a default element in the slot (within the capacity), whatever it held, and answers it.
    T& buildAt(int index) { return *::new (static_cast<void*>(data_ + index)) T(); }

    // Grows by the growth rule so that `needed` elements fit.
    void ensureRoom(int needed) {
        if (capacity_ >= needed) return;
        const int oldStep = growStep_;
        try {
            reserve(growthrule::targetCapacity(capacity_, growStep_, needed));
        } catch (...) {
            growStep_ = oldStep;
            throw;
        }
    }

    // New elements keep whatever their slots held; shrinking keeps the block. A negative count counts as 0.
    void setCount(int n) {
        if (n < 0) n = 0;
        ensureRoom(n);
        resetElements(n, count_);
        count_ = n;
    }

    int append(const T& element) {
        if (count_ < capacity_) {
            data_[count_] = element;
        } else if (isInsideBlock(&element)) {
            T copy = element;
            ensureRoom(count_ + 1);
            data_[count_] = copy;
        } else {
            ensureRoom(count_ + 1);
            data_[count_] = element;
        }
        return count_++;
    }

    int appendAll(const DynArray& other) {
        const int n = other.count_;
        ensureRoom(count_ + n);
        copyElements(data_ + count_, other.data_, n); // read after growing: `other` may be this array
        const int first = count_;
        count_ += n;
        return first;
    }

    int appendN(const T* elements, int n) {
        if (n <= 0) return count_;
        if (isInsideBlock(elements)) {
            const std::ptrdiff_t offset = elements - data_;
            ensureRoom(count_ + n);
            elements = data_ + offset;
        } else {
            ensureRoom(count_ + n);
        }
        copyElements(data_ + count_, elements, n);
        const int first = count_;
        count_ += n;
        return first;
    }

    // -1 when the element is already present, else its new index.
    int appendUnique(const T& element) {
        if (indexOf(element) >= 0) return -1;
        return append(element);
    }

    int indexOf(const T& element) const {
        for (int i = 0; i < count_; ++i)
            if (data_[i] == element) return i;
        return -1;
    }

    // Removes n elements from `index` on, moving the later ones down; with `shrink` the block is then cut to
    // exactly the new count. A range reaching past the end is cut at the end.
    void removeAt(int index, int n, bool shrink = false) {
        if (index < 0 || index >= count_ || n <= 0) return;
        if (n > count_ - index) n = count_ - index;
        copyElements(data_ + index, data_ + index + n, count_ - index - n);
        resetElements(count_ - n, count_);
        count_ -= n;
        if (shrink) reserve(count_);
    }

    // Inserts the element at index + 1 (index -1 inserts at the front); an index outside -1..count-1 is
    // taken as the nearest end rather than writing outside the elements in use.
    void insertAfter(const T& element, int index) {
        if (index < -1) index = -1;
        if (index > count_ - 1) index = count_ - 1;
        T copy = element;
        ensureRoom(count_ + 1);
        ++count_;
        for (int i = count_ - 1; i > index + 1; --i) data_[i] = data_[i - 1];
        data_[index + 1] = copy;
    }

    bool equals(const DynArray& other) const {
        if (count_ != other.count_) return false;
        for (int i = 0; i < count_; ++i)
            if (!(data_[i] == other.data_[i])) return false;
        return true;
    }

    // Destroys the elements and frees the block; the array is then empty and can be used again.
    void freeStorage() {
        releaseBlock();
        data_ = nullptr;
        count_ = capacity_ = 0;
    }

    // Gives up the array's elements and takes `capacity` elements of `block` from index `first` on, constructed
    // by the caller, of which the first `count` are in use; the grow step is what reserving `capacity` sets.
    // The array holds one of the shares the block was made with from now on.
    void lendSpan(SharedElementBlock* block, int first, int count, int capacity) {
        freeStorage();
        data_ = block->elements<T>() + first;
        count_ = count;
        capacity_ = capacity;
        growStep_ = growthrule::stepAfterReserve(capacity);
        lentAt_ = first;
    }

    // The block whose span the array holds; null when the array has a block of its own (or none).
    SharedElementBlock* lender() const {
        if (lentAt_ == kOwnBlock) return nullptr;
        return reinterpret_cast<SharedElementBlock*>(reinterpret_cast<uintptr_t>(data_ - lentAt_) -
                                                     sizeof(SharedElementBlock));
    }

    // Empties an array holding a span without giving its share back: the caller has taken it over, so that the
    // shares of many arrays go back to their block at once.
    void leaveSpanKeepingShare() {
        data_ = nullptr;
        count_ = capacity_ = 0;
        lentAt_ = kOwnBlock;
    }

    void clear() { freeStorage(); }

    // A block of n constructed elements, freed with delete[]. A request whose byte size does not fit in 32 bits
    // fails like exhausted memory instead of wrapping around.
    static T* allocateElements(int n) {
        if (n <= 0) return nullptr;
        const uint64_t bytes = static_cast<uint64_t>(n) * sizeof(T);
        if (bytes > UINT32_MAX) throwOutOfMemory();
        T* block = new (std::nothrow) T[n]();
        if (!block) throwOutOfMemory();
        return block;
    }

private:
    struct CopyFromTag {};

    // Room for n elements, none built; freed with delete[] like a built block, which for elements needing no
    // destruction frees the memory alone.
    static T* allocateUnbuiltElements(int n) {
        if (n <= 0) return nullptr;
        const uint64_t bytes = static_cast<uint64_t>(n) * sizeof(T);
        if (bytes > UINT32_MAX) throwOutOfMemory();
        void* block = ::operator new[](static_cast<size_t>(bytes), std::nothrow);
        if (!block) throwOutOfMemory();
        return static_cast<T*>(block);
    }

    static constexpr int32_t kOwnBlock = -1;

    // Frees the array's own block, or gives back its share of the block it holds a span of.
    void releaseBlock() {
        if (lentAt_ != kOwnBlock) {
            lender()->dropShares(1);
            lentAt_ = kOwnBlock;
        } else if (capacity_ > 0) {
            delete[] data_;
        }
    }

    DynArray(const DynArray& source, CopyFromTag) : growStep_(128) {
        if (source.count_ > 0) {
            data_ = allocateElements(source.count_);
            capacity_ = source.count_;
        }
        appendAll(source);
    }

    // Compared as addresses, since p may point into another block, where comparing pointers is unspecified.
    bool isInsideBlock(const T* p) const {
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        return capacity_ > 0 && reinterpret_cast<std::uintptr_t>(data_) <= address &&
               address < reinterpret_cast<std::uintptr_t>(data_ + capacity_);
    }

    // Elements that leave the part in use go back to their default state, so that what they hold (a counted
    // reference, a string) is given up when they leave rather than when the slot is reused. Plain values are
    // left as they are.
    void resetElements(int from, int to) {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int i = from; i < to; ++i) data_[i] = T();
    }

    // Copies front to back, so it also moves elements down within one block.
    static void copyElements(T* target, const T* source, int n) {
        if (n <= 0) return;
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memmove(static_cast<void*>(target), source, static_cast<size_t>(n) * sizeof(T));
        else
            for (int i = 0; i < n; ++i) target[i] = source[i];
    }

    T* data_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    int growStep_ = growthrule::smallStep;
    // Index of the first element in the block the array holds a span of, or kOwnBlock.
    int32_t lentAt_ = kOwnBlock;
};
