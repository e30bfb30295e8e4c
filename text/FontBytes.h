#pragma once

#include "foundation/ByteReader.h"

#include <cstdint>

namespace orvalis {

// Font files are big-endian throughout (apart from the segment lengths of .pfb files). Bytes past the end
// of the data read as 0.
inline uint32_t readU8(ByteReader& reader)
{
    return static_cast<uint32_t>(reader.readByte());
}

inline uint16_t readU16BE(ByteReader& reader)
{
    uint32_t high = readU8(reader);
    return static_cast<uint16_t>((high << 8) | readU8(reader));
}

inline int16_t readS16BE(ByteReader& reader)
{
    return static_cast<int16_t>(readU16BE(reader));
}

inline uint32_t readU32BE(ByteReader& reader)
{
    uint32_t high = readU16BE(reader);
    return (high << 16) | readU16BE(reader);
}

inline uint32_t readTag(ByteReader& reader)
{
    return readU32BE(reader);
}

// How many items of itemSize bytes the rest of the data can hold: counts read from a file are clamped to
// it so that a hostile count cannot make a loop outlast the data.
inline uint32_t itemsLeft(const ByteReader& reader, uint32_t itemSize)
{
    int32_t left = reader.size() - reader.tell();
    return left > 0 ? static_cast<uint32_t>(left) / itemSize : 0;
}

} // namespace orvalis
