/*
 * Names a picture's FreeImage format, with -1 for unknown, and tells whether a file can be read.
 */
#include "render/PictureFileKinds.h"

#include <FreeImage.h>

#include <cstring>

int knownPictureFormat(int code) {
    return code >= 0 && code < FreeImage_GetFIFCount() ? code : -1;
}

int pictureFormatOfFile(const char* path) {
    if (path == nullptr) return -1;
    int format = knownPictureFormat(FreeImage_GetFileType(path, 0));
    // The content decides first; the name's ending counts only when the content is not recognised.
    if (format < 0) format = knownPictureFormat(FreeImage_GetFIFFromFilename(path));
    return format;
}

int pictureFormatOfMemory(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > 0x7FFFFFFF) return -1;
    // FreeImage only reads a wrapped buffer and does not free it on closing, so the const_cast
    // changes nothing for the caller.
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size));
    if (memory == nullptr) return -1;
    const int format = knownPictureFormat(FreeImage_GetFileTypeFromMemory(memory, 0));
    FreeImage_CloseMemory(memory);
    return format;
}

bool canReadPictureFile(const char* path) {
    if (path == nullptr) return false;
    const size_t length = std::strlen(path);
    // These three spellings of the movie ending are accepted by name alone, without asking
    // FreeImage.
    if (length >= 4) {
        const char* ending = path + length - 4;
        if (std::strcmp(ending, ".mov") == 0 || std::strcmp(ending, ".MOV") == 0 || std::strcmp(ending, ".Mov") == 0)
            return true;
    }
    const int format = pictureFormatOfFile(path);
    return format >= 0 && FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format));
}
