#pragma once

#include <cstdint>

#include "platform/movie/AviAudio.h"
#include "platform/movie/AviResults.h"
#include "platform/movie/AviWriter.h"
#include "platform/win/WinTypes.h"

// Video frames of an AVI movie from bitmap sections (ImageBuffer::makeDIBSection). Frames are stored as the
// bitmap holds them ('DIB '); there are no compressors to choose here, so options that ask for one are
// refused with AVIERR_NOCOMPRESSOR and the options dialog offers nothing but the uncompressed form.
//
// Checks before any work, in order: AVIERR_BADHANDLE for a null writer, AVIERR_BADPARAM for a handle that is not
// a bitmap section, AVIERR_ERROR once the writer has failed. A failed file call marks the writer failed and is
// answered as it came.
struct AviCompressOptions {
    DWORD fccType = 0;
    DWORD fccHandler = 0; // 0 or 'DIB ': uncompressed
    DWORD dwQuality = 0;
};

// Creates the video stream (rate / the writer's period frames per second) and fixes the frame format to the
// bitmap's; AVIERR_COMPRESSOR when the format is fixed already.
HRESULT setAviVideoCompression(AviWriter* writer, HBITMAP section, const AviCompressOptions* options, DWORD streamRate,
                               bool showDialog, HWND parent);
// Writes the bitmap's pixels as the next frame (a key frame), making the stream at 1,000 / period frames per
// second when there is none yet.
HRESULT addAviFrame(AviWriter* writer, HBITMAP section);
