#pragma once

#include <cstddef>

#include "platform/movie/AviWriter.h"

// Sound for a movie: raw samples in the writer's audio format, or a whole WAV file. The first audio written
// fixes the format; the audio stream, like every stream of our writer, must exist before the first frame.
//
// Codes: 0; AVIERR_BADHANDLE for a null writer; AVIERR_BADPARAM for missing data or a byte count that is not a
// whole number of sample blocks; AVIERR_ERROR once the writer has failed; AVIERR_BADFORMAT for an unknown or
// changed format. Only failures of the file itself mark the writer failed.
HRESULT addAviAudio(AviWriter* writer, const void* bytes, size_t count);

constexpr unsigned kWavInMemory = 4;
constexpr unsigned kWavFileName = 0x20000;
// The samples of a WAV file image in memory (kWavInMemory: source points at size bytes) or of the named file
// (kWavFileName: source is the path). The file is read by its chunks with every size checked; a short or lying
// image is AVIERR_BADFORMAT, a file that cannot be read AVIERR_FILEOPEN (which fails the writer), other flags
// AVIERR_BADFLAGS.
HRESULT addAviWav(AviWriter* writer, const void* source, size_t size, unsigned flag);
