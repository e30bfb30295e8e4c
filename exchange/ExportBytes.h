#pragma once
// The bytes of a binary model file, assembled in memory and then saved in one piece through the replacing save,
// so that an export that fails (or is refused half-way) leaves the file it would replace as it was. Chunk
// lengths are written as 0 first and patched once the chunk is complete.

#include <cstddef>
#include <cstdint>
#include <string>

class ExportBytes {
public:
    size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

    void u8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void u16le(uint16_t value);
    void u32le(uint32_t value);
    void f32le(float value);
    void u16be(uint16_t value);
    void u32be(uint32_t value);
    // A big-endian unsigned number of 1 to 4 bytes.
    void unsignedBE(uint32_t value, int width);
    void f32be(float value);
    void text(const char* s, size_t n) { bytes_.append(s, n); }
    void text(const std::string& s) { bytes_.append(s); }
    // The text and its NUL.
    void cString(const std::string& s);
    void zeros(size_t n) { bytes_.append(n, '\0'); }

    void patchU32le(size_t at, uint32_t value);
    void patchU32be(size_t at, uint32_t value);

    // Replaces the file at `path` with the bytes: 0, or -1 when it cannot be written (the file stays as it was).
    int save(const char* path) const;

private:
    std::string bytes_;
};

// The IFF chunk length at `position` (big-endian u32): the bytes from position + 4 to the current end.
void patchChunkLength(ExportBytes& file, size_t position);
