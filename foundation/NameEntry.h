#pragma once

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
};
