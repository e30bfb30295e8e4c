// Reading and writing the string and index elements of LightWave object files.
#include "exchange/LwoElements.h"

#include "exchange/ByteCursor.h"
#include "exchange/ExportBytes.h"

bool readLwoString(ByteCursor& in, std::string& text) {
    const size_t before = in.left();
    if (!in.cString(text)) return false;
    // The bytes taken include the NUL: "ab" takes 3, so a pad byte follows, while "abc" takes 4
    // and has none.
    if ((before - in.left()) % 2 == 1) in.skip(1);
    return true;
}

size_t lwoStringSize(const std::string& text) {
    return text.size() + (text.size() % 2 == 0 ? 2 : 1);
}

void writeLwoString(ExportBytes& file, const std::string& text) {
    file.text(text);
    file.zeros(lwoStringSize(text) - text.size());
}

void writeLwoIndex(ExportBytes& file, uint32_t value) {
    // A two-byte value from 0xFF00 on would begin with 0xFF and be read back as a wide index, so
    // 0xFF00 goes out as FF 00 FF 00.
    if (value < kLwoShortIndexLimit)
        file.u16be(static_cast<uint16_t>(value));
    else
        file.u32be(0xFF000000u | (value & 0x00FFFFFF));
}
