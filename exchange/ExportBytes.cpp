// The in-memory binary file of the model writers and its replacing save.
#include "exchange/ExportBytes.h"

#include "foundation/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Appends numbers to a byte string in a fixed byte order, whatever the machine's own, and saves
// the string in one go. Lengths not yet known go in as placeholders and are overwritten by the
// patch methods, which never grow the string. save fills a temporary file and commits it only when
// every byte is written and the file is closed.
void ExportBytes::u16le(uint16_t value) {
    const char b[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    bytes_.append(b, 2);
}

void ExportBytes::u32le(uint32_t value) {
    const char b[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 24)};
    bytes_.append(b, 4);
}

void ExportBytes::f32le(float value) {
    uint32_t bits = 0;
    // Copying the bits is the defined way to read a float as an integer; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&bits, &value, 4);
    u32le(bits);
}

void ExportBytes::u16be(uint16_t value) {
    unsignedBE(value, 2);
}

void ExportBytes::u32be(uint32_t value) {
    unsignedBE(value, 4);
}

void ExportBytes::unsignedBE(uint32_t value, int width) {
    // The highest byte goes first and bits above the width are dropped: 0x1234 in three bytes is
    // 00 12 34.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>(value >> shift));
}

void ExportBytes::f32be(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    u32be(bits);
}

void ExportBytes::cString(const std::string& s) {
    bytes_.append(s);
    bytes_.push_back('\0');
}

void ExportBytes::patchU32le(size_t at, uint32_t value) {
    // The four bytes must already exist, since writing by index does not extend the string.
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(value >> (8 * i));
}

void ExportBytes::patchU32be(size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

int ExportBytes::save(const char* path) const {
    FileReplacement replacement;
    if (path == nullptr || replacement.begin(path) != 0) return -1;
    const int fd = ::open(replacement.temporaryPath(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    size_t done = 0;
    while (done < bytes_.size()) {
        const ssize_t wrote = ::write(fd, bytes_.data() + done, bytes_.size() - done);
        // A call interrupted by a signal is repeated, and a partial write goes on from where it
        // stopped.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    // Some write errors show only on closing, so this result counts too.
    const bool closed = ::close(fd) == 0;
    if (done != bytes_.size() || !closed) return -1;
    return replacement.commit();
}

void patchChunkLength(ExportBytes& file, size_t position) {
    // The id and the length field itself are not counted: position 4 in a file of 40 bytes gives
    // 32.
    file.patchU32be(position, static_cast<uint32_t>(file.size() - (position + 4)));
}
