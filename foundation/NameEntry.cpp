// NameEntry: one name of a NameTable, its key stored behind it.
#include "foundation/NameEntry.h"

#include <cstring>
#include <new>

// Puts an entry and its key into one heap block, so a 5-byte name takes sizeof(NameEntry) + 6
// bytes.
NameEntry* NameEntry::create(const char* name, int length) {
    if (length > maxKeyLength) length = maxKeyLength;
    void* block = ::operator new(sizeof(NameEntry) + static_cast<size_t>(length) + 1);
    char* storage = static_cast<char*>(block) + sizeof(NameEntry);
    NameEntry* entry = new (block) NameEntry(storage);
    // Must follow the construction, which writes a nul at storage[0].
    std::memcpy(storage, name, static_cast<size_t>(length));
    storage[length] = 0;
    return entry;
}

void NameEntry::operator delete(void* block) noexcept {
    ::operator delete(block);
}
