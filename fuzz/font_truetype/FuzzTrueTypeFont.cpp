// Feeds arbitrary bytes to the TrueType reader as a font file, with and without a subset of codes, and
// builds the outlines of whatever it read.
#include "text/Font.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    orvalis::Font plain(false, orvalis::TrueType, "Family Bold", data, int32_t(size), nullptr);
    DynArray<uint16_t> codes;
    for (uint16_t code : {13, 32, 65, 233, 8364, 65533})
        codes.append(code);
    orvalis::Font subset(false, orvalis::TrueType, "Family", data, int32_t(size), &codes);
    return 0;
}
