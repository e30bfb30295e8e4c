#pragma once

#include <cstdint>
#include <string>

class ByteReader;

namespace orvalis {

// A string of a 'name' table, at position from the table's start: platform 3 strings are UTF-16, of which
// the low byte of each unit is kept.
std::string readNameString(ByteReader& names, uint32_t position, uint16_t platformID, uint16_t length);

} // namespace orvalis
