// ovAiThumbnail: the small preview picture that Illustrator keeps in the text of its files.
#include "toolkit/ovAiThumbnail.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

#include "toolkit/ovPicture.h"

namespace {

constexpr std::size_t kLineLimit = 254;
constexpr std::size_t kDataOffset = 15; // after "%AI7_Thumbnail:"
// A thumbnail is a preview of a few hundred pixels; larger claims are not believed.
constexpr long kLargestSide = 4096;
constexpr int kRunMark = 253;
// 256 entries of 3 bytes, so the entry of index byte 255 ends at byte 767.
constexpr std::size_t kPaletteBytes = 768;

bool startsWith(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

// Lines cut at carriage returns once every line feed is gone, each at most 254 characters.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') continue;
        if (c == '\r') {
            lines.emplace_back();
            continue;
        }
        if (lines.back().size() < kLineLimit) lines.back() += c;
    }
    return lines;
}

// A number after spaces, up to the next space; false when there is none.
bool readNumber(const std::string& line, std::size_t& at, long& value) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        value = value * 10 + (line[at] - '0');
        if (value > 1000000000L) return false;
        ++at;
    }
    // Digits that run into another character make no number. at may start past the end of a short
    // line, which then also gives false.
    return at > start && (at == line.size() || line[at] == ' ');
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// The thumbnail line, the data line right after it and the hex lines are read in this order. A bad
// header returns null; once the picture is made it is returned even if the data runs out, and the
// caller owns it.
ovPicture* ovAiThumbnailFromText(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    std::size_t index = 0;
    while (index < lines.size() && !startsWith(lines[index], "%AI7_Thumbnail")) ++index;
    if (index >= lines.size()) return nullptr;
    long width = 0, height = 0, depth = 0;
    std::size_t at = kDataOffset;
    if (!readNumber(lines[index], at, width) || !readNumber(lines[index], at, height) ||
        !readNumber(lines[index], at, depth) || width == 0 || height == 0 || depth == 0)
        return nullptr;
    if (width > kLargestSide || height > kLargestSide) return nullptr;
    if (++index >= lines.size() || !startsWith(lines[index], "%%BeginData: ")) return nullptr;
    at = 13;
    long declared = 0;
    if (!readNumber(lines[index] + " ", at, declared) || declared / 2 == 0) return nullptr;
    // Two hex digits make a byte, so a declared 2000 asks for at most 1000 bytes; fewer are
    // accepted.
    const std::size_t count = static_cast<std::size_t>(declared / 2);

    std::vector<std::uint8_t> data;
    for (++index; index < lines.size() && data.size() < count && !startsWith(lines[index], "%%EndData"); ++index) {
        const std::string& line = lines[index];
        if (line.empty() || line[0] != '%') continue;
        // Pairs start after the percent sign: %0A1F gives 10 and 31. A digit without a partner is
        // dropped, and a bad pair ends only its own line.
        for (std::size_t i = 1; i + 1 < line.size() && data.size() < count; i += 2) {
            const int high = hexDigit(line[i]), low = hexDigit(line[i + 1]);
            if (high < 0 || low < 0) break;
            data.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
    }

    auto* picture = new ovPicture(static_cast<int>(width), static_cast<int>(height), 24);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto put = [&](std::size_t n, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        // Pixels are numbered row by row: at width 100, pixel 250 is x 50 in row 2. The bytes are
        // stored blue first.
        std::uint8_t* p = picture->pixelAddress(static_cast<int>(n % width), static_cast<int>(n / width));
        if (p == nullptr) return;
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    };
    if (depth == 8) {
        if (data.size() < kPaletteBytes) return picture;
        const std::uint8_t* palette = data.data();
        std::size_t in = kPaletteBytes, out = 0;
        const bool compressed = data.size() >= in + 3 && data[in] == 'R' && data[in + 1] == 'L' && data[in + 2] == 'E';
        if (compressed) in += 3;
        // The bound is tested for each pixel, so a run longer than the space left is cut at the
        // last pixel.
        auto emit = [&](std::uint8_t value) {
            if (out < pixels) put(out++, palette[value * 3], palette[value * 3 + 1], palette[value * 3 + 2]);
        };
        while (in < data.size() && out < pixels) {
            const std::uint8_t byte = data[in++];
            // After the mark come a count and a palette index: 253 5 10 paints five pixels with
            // entry 10, while a doubled mark paints one pixel with entry 253. A mark whose
            // operands are cut off ends the decoding.
            if (!compressed || byte != kRunMark) {
                emit(byte);
            } else if (in < data.size() && data[in] == kRunMark) {
                ++in;
                emit(kRunMark);
            } else if (in + 1 < data.size()) {
                const int run = data[in];
                const std::uint8_t value = data[in + 1];
                in += 2;
                for (int k = 0; k < run; ++k) emit(value);
            } else {
                break;
            }
        }
    } else {
        // Every other depth is read as three bytes per pixel, blue first; an incomplete last
        // triple is left out.
        for (std::size_t n = 0; n < pixels && n * 3 + 2 < data.size(); ++n)
            put(n, data[n * 3 + 2], data[n * 3 + 1], data[n * 3]);
    }
    return picture;
}

ovPicture* ovReadAiThumbnail(const char* path) {
    if (path == nullptr) return nullptr;
    // Binary mode keeps the carriage returns: linesOf cuts at them, and text mode on Windows would
    // turn each CR LF pair into a bare line feed.
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    return ovAiThumbnailFromText(text.str());
}
