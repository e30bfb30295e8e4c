#pragma once

#include <cstdint>
#include <vector>

namespace orvalis {

struct EncodingEntry {
    int32_t code;
    const char* name;
};

const std::vector<EncodingEntry>& standardEncoding();
const std::vector<EncodingEntry>& isoLatin1Encoding();
// The glyph name of an Adobe standard encoding code used by "seac", or null.
const char* accentName(int32_t code);

} // namespace orvalis
