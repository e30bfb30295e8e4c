// WaveFormat: the audio format record of AVI audio streams and WAV files.
#include "platform/movie/WaveFormat.h"

#include <cstring>

namespace {

// Packs, compares and parses audio format records. Numbers are put together and taken apart byte
// by byte, lowest first, so neither the machine's byte order nor the alignment of the data
// matters. parseWavImage copies the format but not the sound: the samples pointer it returns
// points into the caller's image, which must outlive it.
uint16_t word(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t dword(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void putWord(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void putDword(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

// Written field by field at fixed offsets because the struct in memory may be padded beyond the 18
// bytes that files hold.
void packWaveFormat(const WAVEFORMATEX& format, uint8_t bytes[kWaveFormatBytes]) {
    putWord(bytes, format.wFormatTag);
    putWord(bytes + 2, format.nChannels);
    putDword(bytes + 4, format.nSamplesPerSec);
    putDword(bytes + 8, format.nAvgBytesPerSec);
    putWord(bytes + 12, format.nBlockAlign);
    putWord(bytes + 14, format.wBitsPerSample);
    putWord(bytes + 16, format.cbSize);
}

// cbSize is not compared, so records differing only there count as the same.
bool sameWaveFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b) {
    return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
           a.nAvgBytesPerSec == b.nAvgBytesPerSec && a.nBlockAlign == b.nBlockAlign &&
           a.wBitsPerSample == b.wBitsPerSample;
}

bool parseWavImage(const uint8_t* bytes, size_t size, WavImage& out) {
    // Cleared first, so nothing of an earlier parse remains. After a false result it may be partly
    // filled and should not be used.
    out = WavImage{};
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size may not claim more than the image holds.
    const uint64_t riffEnd = 8 + static_cast<uint64_t>(dword(bytes + 4));
    // The sum is 64-bit, so a huge stored size cannot wrap round. The lower bound makes the RIFF
    // size cover the "WAVE" tag; bytes after the RIFF end are ignored.
    if (riffEnd > size || riffEnd < 12) return false;
    bool haveFormat = false, haveData = false;
    // Each pass needs a full 8-byte chunk header; a shorter remainder is ignored.
    for (uint64_t at = 12; at + 8 <= riffEnd;) {
        const uint8_t* chunk = bytes + at;
        const uint64_t chunkSize = dword(chunk + 4);
        if (at + 8 + chunkSize > riffEnd) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The six fields take 16 bytes. A longer chunk is accepted, but its extension is not
            // read and cbSize stays 0.
            if (chunkSize < 16 || haveFormat) return false;
            out.format.wFormatTag = word(chunk + 8);
            out.format.nChannels = word(chunk + 10);
            out.format.nSamplesPerSec = dword(chunk + 12);
            out.format.nAvgBytesPerSec = dword(chunk + 16);
            out.format.nBlockAlign = word(chunk + 20);
            out.format.wBitsPerSample = word(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            // Only the first data chunk counts; later ones are stepped over like unknown chunks.
            out.samples = chunk + 8;
            out.sampleBytes = static_cast<size_t>(chunkSize);
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size has a pad byte: size 5 advances by 8 + 5 +
        // 1 = 14.
        at += 8 + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat || !haveData) return false;
    // Sample widths round up to whole bytes: two channels of 12 bits need a block of 2 * ((12 + 7)
    // / 8) = 4.
    const WAVEFORMATEX& f = out.format;
    // A format the samples cannot be cut by: no channels, no sample width, or a block of another size.
    if (f.nChannels == 0 || f.wBitsPerSample == 0 || f.nBlockAlign == 0 || f.nSamplesPerSec == 0 ||
        f.nBlockAlign != f.nChannels * ((f.wBitsPerSample + 7) / 8))
        return false;
    // The movie's audio stream counts bytes per second in 32 bits.
    if (static_cast<uint64_t>(f.nSamplesPerSec) * f.nBlockAlign > 0xFFFFFFFFu) return false;
    return true;
}
