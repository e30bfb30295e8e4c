#pragma once

#include <cstdint>

// One name of a NameTable. An entry pointer can be read as its name through keyPointer.
struct NameEntry {
    static constexpr int maxKeyLength = 255;

    NameEntry() : keyPointer(key) { key[0] = 0; }
    NameEntry(const NameEntry&) = delete;
    NameEntry& operator=(const NameEntry&) = delete;

    char key[maxKeyLength + 1];
    char* keyPointer;
    void* value = nullptr;         // a keyword's handler or the named object; may be null
    int count = 0;                 // references held on the entry
    NameEntry* next = nullptr;     // next entry of the same bucket
    NameEntry* forward = nullptr;  // set by a rename: the entry that now carries the name
    NameEntry* foldNext = nullptr; // next entry whose name is equal ignoring case, in the table's case index
    // The table's hashes of the name as spelled and case-folded, kept beside the chain links so that walking a
    // chain compares them before reading the name itself.
    uint32_t hash = 0;
    uint32_t foldHash = 0;
};
