// AviAudio: sound for a movie: raw samples in the writer's audio format, or a whole WAV file.
#include "platform/movie/AviAudio.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/movie/AviResults.h"

namespace {

// Sets the flag that makes later calls of addAviAudio and addAviWav return AVIERR_ERROR once their
// arguments pass, so nothing is appended after a broken write.
HRESULT failWith(AviWriter* writer, HRESULT code) {
    writer->failed = true;
    return code;
}

// Appends at the end of the sound written so far. The caller must have set audioFormat with a
// non-zero nBlockAlign, which is a divisor here. The upper limit on count keeps both casts to LONG
// in range.
HRESULT writeSamples(AviWriter* writer, const void* bytes, size_t count) {
    const WAVEFORMATEX& format = writer->audioFormat;
    // AVI audio counts whole sample blocks (one sample of every channel).
    if (count % format.nBlockAlign != 0 || count > 0x7FFFFFFF) return AVIERR_BADPARAM;
    // With 16-bit stereo a block is 4 bytes, so 4096 bytes make 1024 blocks.
    const LONG blocks = static_cast<LONG>(count / format.nBlockAlign);
    // The stream is created with the first samples, so its format must be settled by then.
    if (writer->additionalStream == nullptr) {
        AVISTREAMINFOA info;
        info.fccType = streamtypeAUDIO;
        // Rate divided by scale gives blocks per second: 192000 / 4 = 48000 for 16-bit stereo at
        // 48 kHz.
        info.dwScale = format.nBlockAlign;
        info.dwRate = format.nSamplesPerSec * format.nBlockAlign;
        info.dwQuality = 0xFFFFFFFF;
        info.dwSampleSize = format.nBlockAlign;
        HRESULT result = AVIFileCreateStream(writer->file, &writer->additionalStream, &info);
        if (result != AVIERR_OK) return failWith(writer, result);
        uint8_t packed[kWaveFormatBytes];
        packWaveFormat(format, packed);
        result = AVIStreamSetFormat(writer->additionalStream, 0, packed, kWaveFormatBytes);
        if (result != AVIERR_OK) return failWith(writer, result);
    }
    const HRESULT result = AVIStreamWrite(writer->additionalStream, writer->samplesWritten, blocks, bytes,
                                          static_cast<LONG>(count), 0, nullptr, nullptr);
    if (result != AVIERR_OK) return failWith(writer, result);
    // Counted in blocks, not bytes, and advanced only after a successful write, because it is the
    // start position of the next one.
    writer->samplesWritten += blocks;
    return AVIERR_OK;
}

} // namespace

HRESULT addAviAudio(AviWriter* writer, const void* bytes, size_t count) {
    if (writer == nullptr) return AVIERR_BADHANDLE;
    if (bytes == nullptr || count == 0) return AVIERR_BADPARAM;
    if (writer->failed) return AVIERR_ERROR;
    if (writer->audioFormat.nChannels == 0 || writer->audioFormat.nBlockAlign == 0) return AVIERR_BADFORMAT;
    return writeSamples(writer, bytes, count);
}

HRESULT addAviWav(AviWriter* writer, const void* source, size_t size, unsigned flag) {
    if (writer == nullptr) return AVIERR_BADHANDLE;
    if (flag != kWavInMemory && flag != kWavFileName) return AVIERR_BADFLAGS;
    if (source == nullptr) return AVIERR_BADPARAM;
    if (writer->failed) return AVIERR_ERROR;
    // Declared outside the branch because image points into it until the samples are written.
    std::vector<uint8_t> file;
    const uint8_t* image = static_cast<const uint8_t*>(source);
    if (flag == kWavFileName) {
        std::ifstream in(static_cast<const char*>(source), std::ios::binary);
        if (!in) return failWith(writer, AVIERR_FILEOPEN);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        image = file.data();
        size = file.size();
    }
    WavImage wav;
    // A WAV that cannot be parsed or has another format is refused without marking the writer
    // failed, unlike a file that cannot be opened.
    if (!parseWavImage(image, size, wav)) return AVIERR_BADFORMAT;
    if (writer->audioFormat.nChannels != 0 && !sameWaveFormat(writer->audioFormat, wav.format)) return AVIERR_BADFORMAT;
    // Adopted even when the WAV holds no samples, so it also binds later sound.
    writer->audioFormat = wav.format;
    if (wav.sampleBytes == 0) return AVIERR_OK;
    // A data chunk ending in part of a block keeps its whole blocks.
    return writeSamples(writer, wav.samples, wav.sampleBytes - wav.sampleBytes % wav.format.nBlockAlign);
}
