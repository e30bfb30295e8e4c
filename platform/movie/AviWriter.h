#pragma once

#include <cstdint>

#include "platform/movie/AviFile.h"
#include "platform/movie/WaveFormat.h"

// The handle of one AVI movie being written. It opens the file and, when the movie is done, releases its
// streams and the file; the movie routines create the streams, choose compression and write frames on it.
class AviWriter {
public:
    static constexpr int kOptionCount = 5;

    // Null when the file cannot be opened (a missing folder, say); nothing is created then and the library use
    // is ended again.
    static AviWriter* open(const char* path, int32_t rate, const int32_t* options = nullptr);
    // Releases the streams that exist and the file, ends the library use and frees the handle: 0 when the movie
    // was finished and stands at its path, AVIERR_FILEWRITE when writing it or finishing its index and headers
    // failed (the old file stays), AVIERR_BADHANDLE for a null writer.
    static HRESULT close(AviWriter* writer);

    PAVIFILE file = nullptr;
    int32_t options[kOptionCount] = {};
    int32_t rate = 0;
    PAVISTREAM additionalStream = nullptr;
    PAVISTREAM videoStream = nullptr;
    PAVISTREAM compressedStream = nullptr;
    int32_t framesWritten = 0;
    int32_t samplesWritten = 0;
    // Once set, the movie routines refuse further work on the handle.
    bool failed = false;
    // The audio format, fixed by the first audio written; a channel count of 0 means none yet.
    WAVEFORMATEX audioFormat;

private:
    AviWriter() = default;
};
