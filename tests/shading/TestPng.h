/*
 * Stores an RGBA byte buffer as a PNG and loads it back. Writing puts a zero filter byte before
 * each row, deflates the rows as one zlib stream and wraps the result in IHDR, IDAT and IEND
 * chunks, built with the big-endian and checksum helpers. Reading walks the chunks in file order,
 * joins the IDAT data, inflates it once and strips the filter bytes again. Both directions report
 * failure by returning false.
 */
#pragma once

// A small PNG writer and reader for the golden pictures of the shading tests: 8-bit RGBA, no interlace, every
// row with filter 0. The reader takes exactly what the writer writes and refuses anything else.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testpng {

inline void putBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline uint32_t getBig32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(in[at + i]);
    return v;
}

inline void putChunk(std::string& out, const char* type, const std::string& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so those two are joined before crc32
    // runs.
    const std::string body = std::string(type, 4) + data;
    out += body;
    putBig32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// Row y is copied from byte y * width * 4, so rgba must hold at least width * height * 4 bytes.
inline bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(rgba.data()) + size_t(y) * width * 4, size_t(width) * 4);
    }
    // packedSize goes into compress2 as the capacity and comes back as the length used, hence the
    // resize afterwards.
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  raw.size(), 9) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    // The explicit length 5 keeps the three zero bytes, the first of which would otherwise end the
    // string.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out << png;
    return static_cast<bool>(out);
}

inline bool read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (png.size() < 8 + 25 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return false;
    std::string packed;
    size_t at = 8;
    width = height = 0;
    while (at + 12 <= png.size()) {
        const uint32_t length = getBig32(png, at);
        // Length, type and checksum take 12 bytes around the data; a chunk reaching past the end
        // of the file is refused.
        if (at + 12 + length > png.size()) return false;
        const std::string type = png.substr(at + 4, 4);
        if (type == "IHDR") {
            width = static_cast<int>(getBig32(png, at + 8));
            height = static_cast<int>(getBig32(png, at + 12));
            if (png.compare(at + 16, 5, std::string("\x08\x06\x00\x00\x00", 5)) != 0) return false;
        } else if (type == "IDAT") {
            packed += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    // Sizes of 2^31 and more turn negative in the cast and fail here too. The limit keeps the
    // buffer below to at most 4096 * 16385 bytes.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    std::string raw(size_t(height) * (size_t(width) * 4 + 1), '\0');
    uLongf rawSize = raw.size();
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK ||
        rawSize != raw.size())
        return false;
    // The caller's old pixels survive the refusals above, but not a bad filter byte found in the
    // loop.
    rgba.clear();
    for (int y = 0; y < height; ++y) {
        const size_t row = size_t(y) * (size_t(width) * 4 + 1);
        if (raw[row] != 0) return false;
        rgba.insert(rgba.end(), raw.begin() + row + 1, raw.begin() + row + 1 + size_t(width) * 4);
    }
    return true;
}

} // namespace testpng
