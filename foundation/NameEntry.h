#pragma once

#include <cstddef>
#include <cstdint>

// One name of a NameTable. An entry pointer can be read as its name through keyPointer.
//
// A scene holds a few names per member, tens of thousands in a long text, and every unique-name test walks a
// chain of them: the chain links and hashes come first, so that one cache line answers most steps of a walk, and
// the name is stored right behind them at its own length rather than in a fixed 256-byte field.
struct NameEntry {
    static constexpr int maxKeyLength = 255;

    // A new entry holding the first `length` bytes of name (at most maxKeyLength), with its key behind it in the
    // same block. Throws std::bad_alloc when memory runs out.
    static NameEntry* create(const char* name, int length);
    // Entries come only from create; delete gives back the whole block.
    static void operator delete(void* block) noexcept;

    NameEntry(const NameEntry&) = delete;
    NameEntry& operator=(const NameEntry&) = delete;

    // The table's hashes of the name as spelled and case-folded, kept beside the chain links so that walking a
    // chain compares them before reading the name itself.
    uint32_t hash = 0;
    uint32_t foldHash = 0;
    NameEntry* next = nullptr;     // next entry of the same bucket
    NameEntry* foldNext = nullptr; // next entry whose name is equal ignoring case, in the table's case index
    char* key;                     // the name, nul-terminated, stored behind the entry
    char* keyPointer;
    void* value = nullptr;        // a keyword's handler or the named object; may be null
    NameEntry* forward = nullptr; // set by a rename: the entry that now carries the name
    int count = 0;                // references held on the entry

private:
    explicit NameEntry(char* storage) : key(storage), keyPointer(storage) { storage[0] = 0; }
};
