// Feeds arbitrary bytes to the TrueType reader as a font file (with a subset of codes for inputs of even size,
// without one otherwise), builds the outlines of whatever it read and asks for every character as a user would.
#include "fuzz/FontFuzzUse.h"
#include "text/Font.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 24)) return 0;
    DynArray<uint16_t> codes;
    for (uint16_t code : {13, 32, 65, 233, 8364, 65533}) codes.append(code);
    orvalis::Font font(false, orvalis::TrueType, "Family Bold", data, int32_t(size), size % 2 == 0 ? &codes : nullptr);
    useLoadedFont(font);
    return 0;
}
