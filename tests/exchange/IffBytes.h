#pragma once
// Big-endian IFF bytes for the FACT and LightWave tests: hand-made chunks and forms, and the chunks of a
// written file.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

inline std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
}
inline std::string be16(uint16_t v) {
    return {char(v >> 8), char(v & 0xFF)};
}
inline std::string chunk(const std::string& id, const std::string& content) {
    return id + be32(static_cast<uint32_t>(content.size())) + content;
}
inline std::string form(const std::string& type, const std::string& content) {
    return "FORM" + be32(static_cast<uint32_t>(content.size() + 4)) + type + content;
}
inline std::string f32be(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return be32(bits);
}

inline uint32_t readBe32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}
inline float readF32be(const std::string& bytes, size_t at) {
    const uint32_t bits = readBe32(bytes, at);
    float value = 0;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Each chunk of one identifier in a written file: where its data begins and its length.
inline std::vector<std::pair<size_t, uint32_t>> chunksOf(const std::string& bytes, const std::string& id) {
    std::vector<std::pair<size_t, uint32_t>> out;
    for (size_t at = bytes.find(id); at != std::string::npos; at = bytes.find(id, at + 4))
        out.emplace_back(at + 8, readBe32(bytes, at + 4));
    return out;
}
