// The table from Windows code page 1252 codes to the Font's Mac OS Roman slot codes.
#include "text/Font.h"

namespace orvalis {

// Each code of Windows code page 1252 to the Font's slot code of its character: the code of the same character
// in Mac OS Roman (the euro sign at 219, as Mac OS Roman has it since the euro). The characters that Mac OS
// Roman lacks keep their own code where Mac OS Roman's character there is not one of code page 1252, and the
// others take, in order, the remaining codes of such characters, so that no two characters share a slot.
const uint8_t ansiToMacRoman[256] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
    22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,
    44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,
    66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,
    88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
    110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 219, 176, 226, 196,
    227, 201, 160, 224, 246, 228, 182, 220, 206, 183, 184, 186, 195, 212, 213, 210, 211, 165, 208, 209, 247, 170,
    197, 221, 207, 198, 218, 217, 202, 193, 162, 163, 223, 180, 245, 164, 172, 169, 187, 199, 194, 173, 168, 248,
    161, 177, 178, 179, 171, 181, 166, 225, 252, 185, 188, 200, 249, 189, 250, 192, 203, 231, 229, 204, 128, 129,
    174, 130, 233, 131, 230, 232, 237, 234, 235, 236, 251, 132, 241, 238, 239, 205, 133, 215, 175, 244, 242, 243,
    134, 255, 222, 167, 136, 135, 137, 139, 138, 140, 190, 141, 143, 142, 144, 145, 147, 146, 148, 149, 240, 150,
    152, 151, 153, 155, 154, 214, 191, 157, 156, 158, 159, 253, 254, 216,
};

} // namespace orvalis
