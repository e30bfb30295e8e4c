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
