#pragma once

#include "foundation/NameRef.h"

#include <vector>

class NameTable;

// Names of one table taken into another, each looked up in the target only the first time: a track copied into
// an undo step's scene names the same few hundred members from thousands of element caches. What take answers is
// what NameRef(target, source.name()) would be; the carry holds one reference on each name it took meanwhile. The
// source names must stay as they are while the carry lives (it knows them by their entries), and no other thread
// takes names of the target meanwhile.
class NameCarry {
public:
    explicit NameCarry(NameTable* target, int expectedNames = 0);
    NameCarry(const NameCarry&) = delete;
    NameCarry& operator=(const NameCarry&) = delete;

    NameTable* target() const { return target_; }
    // An empty reference for an empty source.
    NameRef take(const NameRef& source);

private:
    struct Slot {
        const NameEntry* source = nullptr;
        NameRef taken;
    };
    Slot& slotFor(const NameEntry* source);
    void grow();

    NameTable* target_;
    // Open addressing on the source entry, a power of two long and never more than half full.
    std::vector<Slot> slots_;
    int used_ = 0;
};
