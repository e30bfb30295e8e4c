#pragma once

#include <cstddef>
#include <cstdint>

// The audio format record of AVI audio streams and WAV files.
struct WAVEFORMATEX {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0; // 0: no format known yet
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};
constexpr int kWaveFormatBytes = 18;

// The 18 bytes of the record as files store it (little-endian, packed).
void packWaveFormat(const WAVEFORMATEX& format, uint8_t bytes[kWaveFormatBytes]);
bool sameWaveFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b);

// A WAV file image read by its chunks: the "fmt " chunk gives the format, the "data" chunk the samples. Every
// chunk size is checked against the image; false for anything that is not a whole, consistent WAV image.
struct WavImage {
    WAVEFORMATEX format;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
};
bool parseWavImage(const uint8_t* bytes, size_t size, WavImage& out);
