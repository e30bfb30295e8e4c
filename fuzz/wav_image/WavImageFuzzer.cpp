// WAV file images as the movie writer reads them: parse by chunks, and when the image is accepted, check that
// the samples lie inside it, write them as a movie's sound track, read the movie back and compare its sound
// track's format and bytes with the image's.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/movie/AviAudio.h"
#include "platform/movie/WaveFormat.h"

namespace {

uint32_t dwordAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

struct SoundTrack {
    std::string format;  // the first stream's format chunk
    std::string samples; // the audio chunks of the movie list, in order
};

// Walks the RIFF chunks in [begin, end); false when a chunk runs past its list.
bool readChunks(const std::string& file, size_t begin, size_t end, SoundTrack& track) {
    for (size_t at = begin; at + 8 <= end;) {
        const std::string id = file.substr(at, 4);
        const size_t size = dwordAt(file, at + 4);
        if (size > end - at - 8) return false;
        if (id == "LIST") {
            if (size < 4 || !readChunks(file, at + 12, at + 8 + size, track)) return false;
        } else if (id == "strf" && track.format.empty()) {
            track.format = file.substr(at + 8, size);
        } else if (id.compare(2, 2, "wb") == 0) {
            track.samples += file.substr(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WavImage wav;
    if (!parseWavImage(data, size, wav)) return 0;
    if (wav.samples < data || wav.samples + wav.sampleBytes > data + size || wav.format.nBlockAlign == 0) std::abort();
    static const std::string path = "/tmp/kinemora-fuzz-wav-" + std::to_string(getpid()) + ".avi";
    AviWriter* writer = AviWriter::open(path.c_str(), 40);
    if (writer == nullptr) return 0;
    const HRESULT result = addAviWav(writer, data, size, kWavInMemory);
    if (result != AVIERR_OK && result != AVIERR_FILEWRITE) std::abort();
    const HRESULT closed = AviWriter::close(writer);
    if (result == AVIERR_OK && closed == AVIERR_OK && wav.sampleBytes >= wav.format.nBlockAlign) {
        std::ifstream in(path, std::ios::binary);
        const std::string movie((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SoundTrack track;
        if (movie.size() < 12 || movie.compare(0, 4, "RIFF") != 0 || movie.compare(8, 4, "AVI ") != 0 ||
            !readChunks(movie, 12, movie.size(), track)) {
            std::fprintf(stderr, "the written movie is no readable AVI file\n");
            std::abort();
        }
        uint8_t packed[kWaveFormatBytes];
        packWaveFormat(wav.format, packed);
        const size_t whole = wav.sampleBytes - wav.sampleBytes % wav.format.nBlockAlign;
        if (track.format.size() != kWaveFormatBytes || std::memcmp(track.format.data(), packed, sizeof packed) != 0 ||
            track.samples.size() != whole || std::memcmp(track.samples.data(), wav.samples, whole) != 0) {
            std::fprintf(stderr, "the movie's sound track differs from the WAV image\n");
            std::abort();
        }
    }
    unlink(path.c_str());
    return 0;
}
