// Feeds arbitrary bytes to the OpenType reader, whose seeds carry "CFF " tables, so that the CFF tables and
// the Type 2 charstring interpreter meet hostile data (with a subset of codes for inputs of even size), builds
// the outlines and asks for every character as a user would.
#include "fuzz/FontFuzzUse.h"
#include "text/Font.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 24)) return 0;
    DynArray<uint16_t> codes;
    for (uint16_t code : {32, 65, 77, 0x3B1, 0x2022}) codes.append(code);
    orvalis::Font font(false, orvalis::OpenType, "StandardSymbolsPS", data, int32_t(size),
                       size % 2 == 0 ? &codes : nullptr);
    useLoadedFont(font);
    return 0;
}
