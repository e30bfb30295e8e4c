// Feeds arbitrary bytes to the Type 1 reader as a .pfa, .pfb or .t1 file, builds the outlines and asks for
// every character as a user would.
#include "fuzz/FontFuzzUse.h"
#include "text/Font.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 24)) return 0;
    orvalis::Font font(false, orvalis::Type1, "", data, int32_t(size), nullptr);
    useLoadedFont(font);
    return 0;
}
