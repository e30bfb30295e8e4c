#pragma once

#include "foundation/DynArray.h"

// The interface's texts by number, filled by the application at start-up.
class ovStringTable {
public:
    static constexpr int kBufferSize = 160;

    ovStringTable() = default;
    virtual ~ovStringTable();
    ovStringTable(const ovStringTable&) = delete;
    ovStringTable& operator=(const ovStringTable&) = delete;

    virtual void load() {}
    // Appends a copy; the first entry of an id wins on lookup.
    virtual void addString(int id, const char* text);
    // The text of the first entry with the id, or null. With a buffer (160 bytes), the buffer
    // gets the text cut to 159 characters, or an empty string when the id is unknown.
    virtual const char* getString(int id, char* buffer);

private:
    struct Entry {
        int id = 0;
        char* text = nullptr;
    };
    DynArray<Entry> entries_{0, 10};
};
