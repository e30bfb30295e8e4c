#pragma once

#include <cstddef>
#include <cstdint>

// Which files can serve as pictures: FreeImage's format code of a file, from its content first and its name
// second (-1 when neither is known), and whether a file can be a picture or movie source.
int pictureFormatOfFile(const char* path);
int pictureFormatOfMemory(const uint8_t* bytes, size_t size);
// The format code itself when FreeImage knows it (this build knows more than the 35 classic ones), else -1.
int knownPictureFormat(int code);
// True for a ".mov" name (any of ".mov", ".MOV", ".Mov") or a picture FreeImage can read.
bool canReadPictureFile(const char* path);
// Whether the file's byte load holds exactly the 8-bit channels its float load scales by kDecodedByteScale:
// JPEG, which one decoder reads into either form and which is never deeper than 8 bits. Other kinds may reach
// the byte form through another decoder or through floats.
bool loadsAsExactBytes(const char* path);
