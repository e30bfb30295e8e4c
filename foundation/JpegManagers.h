#pragma once

// libjpeg over C streams and memory blocks, for the JPEG thumbnails that pictures write into keyword text
// files, and an error handler that returns to the caller instead of ending the process.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

// libjpeg's error manager that jumps back to the caller's setjmp on an error; warnings are counted, the last
// message is kept, and a stream that ended early (the fake end marker of the source) or whose data libjpeg found
// corrupt is noted.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int warnings;
    bool endedEarly;
    bool corruptData;
};
// Installs the trap as the object's error manager (before jpeg_create_compress / _decompress).
jpeg_error_mgr* installJpegErrorTrap(JpegErrorTrap& trap);

// Compressed bytes go to the C stream when one is given and are appended to the block when one is given, in
// 4,096-byte pieces. The block grows as it must (running out of memory is libjpeg's out-of-memory error), so
// the destination never writes past it. A short write to the stream is libjpeg's write error.
void installJpegDestination(j_compress_ptr cinfo, FILE* stream, std::vector<uint8_t>* block);

// Compressed bytes come from the C stream, or from the block of `size` bytes. A stream that ends early is
// finished with a warning and a fake end-of-image marker; an empty one is libjpeg's empty-input error.
void installJpegSource(j_decompress_ptr cinfo, FILE* stream, const uint8_t* block, size_t size);
