// ovStringTable: the interface's texts by number, filled by the application at start-up.
#include "toolkit/ovStringTable.h"

#include <cstring>

// Keeps one heap copy of each added text and hands out pointers to those copies, so a pointer from
// getString holds until the table is destroyed here.
ovStringTable::~ovStringTable() {
    for (Entry& e : entries_) delete[] e.text;
}

void ovStringTable::addString(int id, const char* text) {
    const std::size_t n = text ? std::strlen(text) : 0;
    Entry e;
    e.id = id;
    e.text = new char[n + 1];
    if (n) std::memcpy(e.text, text, n);
    e.text[n] = '\0';
    entries_.append(e);
}

const char* ovStringTable::getString(int id, char* buffer) {
    if (buffer) buffer[0] = '\0';
    for (const Entry& e : entries_) {
        if (e.id != id) continue;
        if (buffer) {
            // A 200-character text gives n = 159, which leaves buffer[159] for the end mark; the
            // returned pointer still has the full text.
            const std::size_t n = strnlen(e.text, kBufferSize - 1);
            std::memcpy(buffer, e.text, n);
            buffer[n] = '\0';
        }
        return e.text;
    }
    return nullptr;
}
