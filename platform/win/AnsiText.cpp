// AnsiText: texts of the program are ANSI (Windows-1252) bytes; cairo and fontconfig want UTF-8.
#include "platform/win/AnsiText.h"

#include <algorithm>
#include <cstdint>

namespace kinemora::win {

namespace {

// Code points of bytes 0x80-0x9F in Windows-1252; the five unassigned bytes map to themselves.
const std::uint16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                         0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one, two or three bytes by the size of the code; three are enough because the largest
// code passed in, from kHighControls, is below 0x10000. 0x20AC gives 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string ansiToUtf8(std::string_view ansi) {
    // Plain ASCII, most text of a user interface, is its own UTF-8.
    if (std::all_of(ansi.begin(), ansi.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(ansi);
    std::string out;
    // A lower bound only: bytes from 0x80 up grow to two or three, and the string then enlarges
    // itself.
    out.reserve(ansi.size());
    for (char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0)
            appendUtf8(out, kHighControls[byte - 0x80]);
        else
            appendUtf8(out, byte);
    }
    return out;
}

namespace {

// The reverse of the mapping in ansiToUtf8. Codes below 0x80 and from 0xA0 to 0xFF equal their
// byte; the rest are sought in the table, so 0x20AC at index 0 gives byte 0x80.
char ansiOf(std::uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code < 0x100)) return static_cast<char>(code);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The number of continuation bytes the lead byte announces; -1 marks a byte that can't
        // start a sequence, such as a stray continuation byte.
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // A sequence cut off by the end of the text is caught here, before the loop below would
        // read past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // The mask strips the length bits: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
        // ASCII is taken whole, as 0x3F would cut 'A' (0x41) down to 1.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) broken = true;
            code = (code << 6) | (next & 0x3F);
        }
        out += broken ? '?' : ansiOf(code);
        // After a broken sequence only the lead is skipped, so an ordinary character that followed
        // it too early is still read on its own.
        i += broken ? 1 : extra + 1;
    }
    return out;
}

} // namespace kinemora::win
