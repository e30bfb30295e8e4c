#pragma once

#include <cstdint>

namespace orvalis {

// Unicode of each code of Windows code page 1252 from 128 on: entry w - 128 for code w (the five codes that
// the code page leaves undefined keep their own value).
extern const uint16_t windows1252ToUnicode[128];

// The Windows code page 1252 code whose slot code (ansiToMacRoman) is the given code.
uint8_t windowsCodeOfSlot(uint8_t slotCode);

// The character a Font slot code stands for: codes below 128 are ASCII, codes 128 to 255 are the slot codes
// of the characters of code page 1252 (ansiToMacRoman), and higher codes (subsets only) are Unicode.
uint32_t slotCharacter(uint16_t slotCode);

} // namespace orvalis
