#pragma once
// The element types of LightWave object files: even-padded strings and variable-width indices, read within
// their chunk and written big-endian.

#include "exchange/ByteCursor.h"

#include <cstdint>
#include <string>

class ExportBytes;

// Indices below this are written in two bytes; from it on in four, the first byte 0xFF.
constexpr uint32_t kLwoShortIndexLimit = 0xFF00;

// A NUL-terminated string and its pad byte (total length even), kept whole however long; a string that the
// chunk ends before its NUL is taken to the chunk's end. False when no byte is left.
bool readLwoString(ByteCursor& in, std::string& text);
// A two-byte index, or a four-byte one when its first byte is 0xFF (the low 24 bits hold the value). Inline:
// every corner of every polygon is one.
inline bool readLwoIndex(ByteCursor& in, uint32_t& value) {
    if (in.left() >= 1 && *in.position() == 0xFF) {
        uint32_t wide = 0;
        if (!in.u32be(wide)) return false;
        value = wide & 0x00FFFFFF;
        return true;
    }
    uint16_t narrow = 0;
    if (!in.u16be(narrow)) return false;
    value = narrow;
    return true;
}

void writeLwoString(ExportBytes& file, const std::string& text);
void writeLwoIndex(ExportBytes& file, uint32_t value);
// The bytes a string takes written: its characters, the NUL and the pad.
size_t lwoStringSize(const std::string& text);
