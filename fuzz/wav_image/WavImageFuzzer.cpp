// WAV file images as the movie writer reads them: parse by chunks, and when the image is accepted, check that
// the samples lie inside it and write them as a movie's sound track.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/movie/AviAudio.h"
#include "platform/movie/WaveFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WavImage wav;
    if (!parseWavImage(data, size, wav)) return 0;
    if (wav.samples < data || wav.samples + wav.sampleBytes > data + size || wav.format.nBlockAlign == 0) std::abort();
    static const std::string path = "/tmp/kinemora-fuzz-wav-" + std::to_string(getpid()) + ".avi";
    AviWriter* writer = AviWriter::open(path.c_str(), 40);
    if (writer == nullptr) return 0;
    const HRESULT result = addAviWav(writer, data, size, kWavInMemory);
    if (result != AVIERR_OK && result != AVIERR_FILEWRITE) std::abort();
    AviWriter::close(writer);
    unlink(path.c_str());
    return 0;
}
