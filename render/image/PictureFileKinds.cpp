// Which files can serve as pictures, by content first and name second.
#include "render/image/PictureFileKinds.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstring>

namespace {

// A Targa file that ends in the signature of the 26-byte footer but is too short to hold the footer behind
// the 18-byte header makes FreeImage read the footer's offsets from before the data and ask for an allocation
// of nearly 2^64 bytes: such data is no picture.
constexpr char kTargaSignature[] = "TRUEVISION-XFILE.";
constexpr size_t kTargaHeaderBytes = 18;
constexpr size_t kTargaFooterBytes = 26;

bool isTargaCutBeforeItsFooter(const uint8_t* bytes, size_t size) {
    const size_t signature = sizeof kTargaSignature; // with its closing NUL, as the file holds it
    return size < kTargaHeaderBytes + kTargaFooterBytes && size >= signature &&
           std::memcmp(bytes + size - signature, kTargaSignature, signature) == 0;
}

// FreeImage decodes a Targa whose pixel data ends early without a word, leaving the pixels the file lacks as it
// found them in memory, so that two loads of one file differ. Such a file is cut short: the data must hold
// every pixel, counted through the run-length packets of the compressed kinds. byteAt answers a byte of the
// file or -1 past its end; kinds and depths that are no Targa pixels are left to FreeImage's own checks.
template <class ByteAt>
bool targaHoldsEveryPixel(ByteAt byteAt, uint64_t size) {
    if (size < kTargaHeaderBytes) return true;
    uint8_t head[kTargaHeaderBytes];
    for (size_t i = 0; i < kTargaHeaderBytes; ++i) head[i] = static_cast<uint8_t>(byteAt(i));
    const int kind = head[2];
    const bool runLength = kind == 9 || kind == 10 || kind == 11;
    if (!runLength && kind != 1 && kind != 2 && kind != 3) return true;
    const uint64_t pixelBytes = (uint64_t(head[16]) + 7) / 8;
    if (pixelBytes == 0) return true;
    const uint64_t mapEntries = head[1] != 0 ? uint64_t(head[5]) | uint64_t(head[6]) << 8 : 0;
    uint64_t at = kTargaHeaderBytes + head[0] + mapEntries * ((uint64_t(head[7]) + 7) / 8);
    const uint64_t pixels =
        (uint64_t(head[12]) | uint64_t(head[13]) << 8) * (uint64_t(head[14]) | uint64_t(head[15]) << 8);
    if (!runLength) return at <= size && pixels * pixelBytes <= size - at;
    for (uint64_t decoded = 0; decoded < pixels;) {
        const int packet = at < size ? byteAt(at) : -1;
        if (packet < 0) return false;
        const uint64_t count = uint64_t(packet & 0x7F) + 1;
        at += 1 + ((packet & 0x80) != 0 ? pixelBytes : count * pixelBytes);
        if (at > size) return false;
        decoded += count;
    }
    return true;
}

bool targaFileHoldsEveryPixel(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return true;
    bool whole = true;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        auto byteAt = [file](uint64_t at) {
            return std::fseek(file, static_cast<long>(at), SEEK_SET) == 0 ? std::fgetc(file) : -1;
        };
        if (size > 0) whole = targaHoldsEveryPixel(byteAt, uint64_t(size));
    }
    std::fclose(file);
    return whole;
}

} // namespace

int knownPictureFormat(int code) {
    return code >= 0 && code < FreeImage_GetFIFCount() ? code : -1;
}

int pictureFormatOfFile(const char* path) {
    if (path == nullptr) return -1;
    int format = knownPictureFormat(FreeImage_GetFileType(path, 0));
    if (format < 0) format = knownPictureFormat(FreeImage_GetFIFFromFilename(path));
    if (format == FIF_TARGA) {
        uint8_t head[kTargaHeaderBytes + kTargaFooterBytes];
        size_t size = 0;
        if (FILE* file = std::fopen(path, "rb")) {
            size = std::fread(head, 1, sizeof head, file);
            std::fclose(file);
        }
        if (size < sizeof head && isTargaCutBeforeItsFooter(head, size)) return -1;
        if (!targaFileHoldsEveryPixel(path)) return -1;
    }
    return format;
}

int pictureFormatOfMemory(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > 0x7FFFFFFF) return -1;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size));
    if (memory == nullptr) return -1;
    const int format = knownPictureFormat(FreeImage_GetFileTypeFromMemory(memory, 0));
    FreeImage_CloseMemory(memory);
    if (format == FIF_TARGA && isTargaCutBeforeItsFooter(bytes, size)) return -1;
    if (format == FIF_TARGA && !targaHoldsEveryPixel([bytes](uint64_t at) { return int(bytes[at]); }, size)) return -1;
    return format;
}

bool canReadPictureFile(const char* path) {
    if (path == nullptr) return false;
    const size_t length = std::strlen(path);
    if (length >= 4) {
        const char* ending = path + length - 4;
        if (std::strcmp(ending, ".mov") == 0 || std::strcmp(ending, ".MOV") == 0 || std::strcmp(ending, ".Mov") == 0)
            return true;
    }
    const int format = pictureFormatOfFile(path);
    return format >= 0 && FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format));
}

bool loadsAsExactBytes(const char* path) {
    return pictureFormatOfFile(path) == FIF_JPEG;
}
