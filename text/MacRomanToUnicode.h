#pragma once

#include <cstdint>

namespace orvalis {

// Unicode of each Mac OS Roman code from 128 on: entry m - 128 for code m.
extern const uint16_t macRomanToUnicode[128];

} // namespace orvalis
