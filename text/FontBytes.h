#pragma once

#include "foundation/ByteReader.h"

#include <algorithm>
#include <cstdint>

namespace orvalis {

// Font files are big-endian throughout (apart from the segment lengths of .pfb files). Bytes past the end
// of the data read as 0.
inline uint32_t readU8(ByteReader& reader) {
    return static_cast<uint32_t>(reader.readByte());
}

inline uint16_t readU16BE(ByteReader& reader) {
    uint32_t high = readU8(reader);
    return static_cast<uint16_t>((high << 8) | readU8(reader));
}

inline int16_t readS16BE(ByteReader& reader) {
    return static_cast<int16_t>(readU16BE(reader));
}

inline uint32_t readU32BE(ByteReader& reader) {
    uint32_t high = readU16BE(reader);
    return (high << 16) | readU16BE(reader);
}

inline uint32_t readTag(ByteReader& reader) {
    return readU32BE(reader);
}

// How many items of itemSize bytes the rest of the data can hold: counts read from a file are clamped to
// it so that a hostile count cannot make a loop outlast the data.
inline uint32_t itemsLeft(const ByteReader& reader, uint32_t itemSize) {
    int32_t left = reader.size() - reader.tell();
    return left > 0 ? static_cast<uint32_t>(left) / itemSize : 0;
}

// Offsets in a font are unsigned 32-bit; positions outside the data clamp to it, and reads there give 0.
inline void seekTo(ByteReader& reader, int64_t position) {
    reader.seek(static_cast<int32_t>(std::clamp<int64_t>(position, 0, INT32_MAX)));
}

// Coordinates and charstring arithmetic wrap around in 32 bits: hostile values must not overflow.
inline int32_t wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

inline int32_t wrapAdd(int32_t a, int32_t b) {
    return wrap(int64_t(a) + b);
}

// A charstring number that starts with a byte of 32..255; next() gives the following bytes. The four bytes
// after 255 are a 32-bit integer in Type 1 and a 16.16 number in Type 2, whose fraction is dropped toward
// minus infinity.
template <typename NextByte>
int32_t decodeCharstringNumber(int b, NextByte next, bool fixed16) {
    if (b <= 246) return b - 139;
    if (b <= 250) return (b - 247) * 256 + next() + 108;
    if (b <= 254) return -(b - 251) * 256 - next() - 108;
    uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw = (raw << 8) | uint32_t(next());
    return fixed16 ? int32_t(raw) >> 16 : int32_t(raw);
}

} // namespace orvalis
