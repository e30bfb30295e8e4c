// Movies from pictures: bitmap-section frames and a WAV track through our AVI writer, checked by ffprobe and
// by the frames ffmpeg decodes; the WAV reader against short and lying files; the result texts.
#include "render/image/AviMovie.h"
#include "render/image/ImageBuffer.h"
#include "tests/support/CommandOutput.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds small pictures and WAV images in memory, sends them through the AVI writer and checks the
// outcome from outside and inside. The round trip closes the movie and then has ffprobe describe
// it and ffmpeg decode it, comparing the decoded bytes with those handed in. The other tests look
// at result codes, at the writer's failed flag, which once set makes later additions return
// AVIERR_ERROR, and at the parser's refusal of damaged WAV images. Temporary names combine the
// process id with a counter, so parallel runs and repeated calls do not share files.
std::string temporaryName(const char* ending) {
    static int serial = 0;
    return "/tmp/kinemora-avi-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ending;
}

// Low byte first, as RIFF files store numbers; bits above the low 16 are dropped.
void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low byte first as well: 22050 is 0x5622 and becomes 22 56 00 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 16-bit stereo WAV image with an extra chunk before the samples, as many writers add.
std::vector<uint8_t> wavImage(uint32_t rate, uint32_t frames, unsigned channels = 2) {
    std::vector<uint8_t> samples;
    // Neighbouring samples differ by 37, so swapped channels or a shifted start show up in a byte
    // comparison. The value wraps at 16 bits: sample 1772 gives 65564, stored as 28.
    for (uint32_t i = 0; i < frames * channels; ++i) put16(samples, (i * 37) & 0xFFFF);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own field: WAVE, the fmt header and body, the LIST
    // header and body, the data header and the samples. That is 48 plus the sample bytes, 8 less
    // than the whole image.
    put32(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + 4 + 8 + samples.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    // Bytes per second and, next, bytes per block both follow from 2 bytes a sample. Stereo at
    // 8000 gives 32000 and 4.
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    out.insert(out.end(), {'L', 'I', 'S', 'T'});
    put32(out, 4);
    out.insert(out.end(), {'I', 'N', 'F', 'O', 'd', 'a', 't', 'a'});
    put32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// Red grows with the column, green with the row and blue with the frame number, so mirrored
// pictures, swapped channels and frames out of order all change the bytes. The divisors make the
// last column, row and frame of a 30-frame movie exactly 1.
ImageBuffer frameImage(int frame) {
    ImageBuffer image(32, 24, ImageBuffer::kFloat);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) image.setPixel(x, y, RGBAColor{x / 31.0f, y / 23.0f, frame / 29.0f, 1.0f});
    return image;
}

bool haveFfmpeg() {
    return !commandOutput("command -v ffprobe && command -v ffmpeg").empty();
}

} // namespace

TEST(AviMovie, FramesAndWavTrackReadBackInFfmpeg) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string path = temporaryName(".avi");
    AviWriter* writer = AviWriter::open(path.c_str(), 40); // 40 ms a frame: 25 frames per second
    ASSERT_NE(writer, nullptr);
    // Our writer makes every stream before the first frame: the frame format first, then the sound.
    ImageBuffer first = frameImage(0);
    ASSERT_EQ(setAviVideoCompression(writer, first.makeDIBSection(false), nullptr, 1000, false, nullptr), AVIERR_OK);
    // 9600 sample frames at 8000 a second last 1.2 seconds, as long as the 30 pictures of 40 ms.
    const std::vector<uint8_t> wav = wavImage(8000, 9600);
    ASSERT_EQ(addAviWav(writer, wav.data(), wav.size(), kWavInMemory), AVIERR_OK);
    std::string expectedFrames;
    for (int frame = 0; frame < 30; ++frame) {
        ImageBuffer image = frameImage(frame);
        HBITMAP section = image.makeDIBSection(false);
        ASSERT_NE(section, nullptr);
        ASSERT_EQ(addAviFrame(writer, section), AVIERR_OK) << frame;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                // The expected bytes come from the bitmap section the writer was given, not from
                // the float colours, so rounding to 8 bits cannot cause a difference. The section
                // stores blue first; the rgb24 output starts with red, hence the order 2, 1, 0.
                const uint8_t* bgra = image.dibPixelAddress(x, y);
                expectedFrames += {static_cast<char>(bgra[2]), static_cast<char>(bgra[1]), static_cast<char>(bgra[0])};
            }
    }
    EXPECT_EQ(writer->framesWritten, 30);
    // Counts sample frames, not single values: the two channels together hold 19200.
    EXPECT_EQ(writer->samplesWritten, 9600);
    // The movie has to be closed before the outside tools open it.
    ASSERT_EQ(AviWriter::close(writer), 0);

    // The option -count_frames makes ffprobe read the frames and count them, so the 30 does not
    // come from the header. Error output is merged in here so that a failed check prints it.
    const std::string probe =
        commandOutput("ffprobe -v error -count_frames -show_entries "
                      "stream=codec_type,codec_name,width,height,nb_read_frames,r_frame_rate,sample_rate,channels "
                      "-of default=noprint_wrappers=1 '" +
                      path + "' 2>&1");
    EXPECT_NE(probe.find("nb_read_frames=30"), std::string::npos) << probe;
    EXPECT_NE(probe.find("r_frame_rate=25/1"), std::string::npos) << probe;
    EXPECT_NE(probe.find("codec_name=pcm_s16le"), std::string::npos) << probe;
    EXPECT_NE(probe.find("sample_rate=8000"), std::string::npos) << probe;
    EXPECT_NE(probe.find("channels=2"), std::string::npos) << probe;
    // Error output is thrown away here because the result is compared byte for byte.
    const std::string decoded =
        commandOutput("ffmpeg -v error -i '" + path + "' -map 0:v -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not 69120 bytes of
    // pixels (30 frames of 32 by 24 by 3).
    EXPECT_TRUE(decoded == expectedFrames) << "decoded " << decoded.size() << " bytes, wrote " << expectedFrames.size();
    const std::string audio = commandOutput("ffmpeg -v error -i '" + path + "' -map 0:a -f s16le - 2>/dev/null");
    // The track has to equal the last 38400 bytes of the WAV image, its samples without any header
    // or LIST bytes.
    EXPECT_EQ(audio, std::string(wav.end() - 9600 * 4, wav.end()));
    std::remove(path.c_str());
}

// Refused calls are mixed with accepted ones on a single writer, so each acceptance also shows
// that the refusals before it left the writer usable.
TEST(AviMovie, ArgumentChecksDoNotFailTheWriter) {
    EXPECT_EQ(addAviFrame(nullptr, nullptr), AVIERR_BADHANDLE);
    const std::string path = temporaryName(".avi");
    AviWriter* writer = AviWriter::open(path.c_str(), 40);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(addAviFrame(writer, nullptr), AVIERR_BADPARAM);
    EXPECT_EQ(addAviAudio(writer, "ab", 2), AVIERR_BADFORMAT); // no format yet
    ImageBuffer image = frameImage(0);
    HBITMAP section = image.makeDIBSection(false);
    EXPECT_EQ(setAviVideoCompression(writer, section, nullptr, 25, false, nullptr), AVIERR_OK);
    // The compression can be set only once; a second call is refused even with the same arguments.
    EXPECT_EQ(setAviVideoCompression(writer, section, nullptr, 25, false, nullptr), AVIERR_COMPRESSOR);
    const std::vector<uint8_t> wav = wavImage(8000, 10);
    EXPECT_EQ(addAviWav(writer, wav.data(), wav.size(), 7), AVIERR_BADFLAGS);
    EXPECT_EQ(addAviWav(writer, nullptr, 0, kWavInMemory), AVIERR_BADPARAM);
    // This fixes the sound format as 16-bit stereo, in blocks of 4 bytes, which the raw audio
    // calls below are measured against.
    ASSERT_EQ(addAviWav(writer, wav.data(), wav.size(), kWavInMemory), AVIERR_OK);
    EXPECT_EQ(addAviAudio(writer, "abc", 3), AVIERR_BADPARAM); // not whole blocks of 4 bytes
    EXPECT_EQ(addAviAudio(writer, "abcd", 4), AVIERR_OK);
    const std::vector<uint8_t> mono = wavImage(8000, 10, 1);
    // Sound added later has to match the format already set; this image has one channel instead of
    // two.
    EXPECT_EQ(addAviWav(writer, mono.data(), mono.size(), kWavInMemory), AVIERR_BADFORMAT);
    EXPECT_EQ(addAviFrame(writer, section), AVIERR_OK);
    EXPECT_FALSE(writer->failed);
    // A WAV file that cannot be read fails the writer for good.
    EXPECT_EQ(addAviWav(writer, "/nowhere/sound.wav", 0, kWavFileName), AVIERR_FILEOPEN);
    EXPECT_TRUE(writer->failed);
    // The same section and the same four bytes were accepted above, so these errors come from the
    // failed state and not from the arguments.
    EXPECT_EQ(addAviFrame(writer, section), AVIERR_ERROR);
    EXPECT_EQ(addAviAudio(writer, "abcd", 4), AVIERR_ERROR);
    AviWriter::close(writer);
    std::remove(path.c_str());
}

TEST(AviMovie, ShortAndLyingWavImagesAreRefused) {
    const std::vector<uint8_t> good = wavImage(22050, 100);
    WavImage parsed;
    ASSERT_TRUE(parseWavImage(good.data(), good.size(), parsed));
    EXPECT_EQ(parsed.format.nChannels, 2);
    EXPECT_EQ(parsed.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(parsed.sampleBytes, 400u);
    // The parsed samples point into the caller's buffer and are no copy, so the buffer has to
    // outlive them. With 56 bytes of headers and 400 of samples they start at offset 56.
    EXPECT_EQ(parsed.samples, good.data() + good.size() - 400);

    struct Case {
        const char* what;
        size_t at;
        uint32_t value; // a 32-bit value written at the offset, or the image cut there when value is ~0
    };
    // Offsets follow the layout of wavImage: RIFF size at 4, fmt size at 16, format tag and
    // channels at 20, rate at 24, block size and bits at 32, data size at 52. A 32-bit write at 20
    // or 32 covers two 16-bit fields: 0x00100003 stores block size 3 and keeps 16 bits, where
    // stereo needs 4. The rate 0x7C000000 times 4 bytes is 0x1F0000000, one bit too long.
    const Case cases[] = {
        {"cut in the samples", good.size() - 10, ~0u},
        {"cut in the header", 30, ~0u},
        {"data size beyond the file", 52, 0x7FFFFFF0},
        {"RIFF size beyond the file", 4, 0x10000},
        {"fmt chunk too small", 16, 8},
        {"no channels", 20, 0x00000001}, // format tag 1, channels 0
        {"block size of another format", 32, 0x00100003},
        {"not a WAVE", 8, 0x45564157 + 1},
        {"a rate whose bytes per second do not fit 32 bits", 24, 0x7C000000},
    };
    for (const Case& c : cases) {
        // Each case damages a new copy, so one fault at a time is tested.
        std::vector<uint8_t> bad = good;
        if (c.value == ~0u) {
            bad.resize(c.at);
        } else {
            for (int i = 0; i < 4; ++i) bad[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(c.value >> (8 * i));
        }
        EXPECT_FALSE(parseWavImage(bad.data(), bad.size(), parsed)) << c.what;
    }
    EXPECT_FALSE(parseWavImage(good.data(), 0, parsed));

    // The same through a file name, and a file cut short is refused without failing the writer.
    const std::string wavPath = temporaryName(".wav"), moviePath = temporaryName(".avi");
    // Fifty bytes end inside the data chunk's header, which starts at 48. The stream is a
    // temporary that closes at the end of the statement, so the bytes are in the file before the
    // writer opens it.
    std::ofstream(wavPath, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 50);
    AviWriter* writer = AviWriter::open(moviePath.c_str(), 40);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(addAviWav(writer, wavPath.c_str(), 0, kWavFileName), AVIERR_BADFORMAT);
    EXPECT_FALSE(writer->failed);
    std::ofstream(wavPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    // The same writer takes the repaired file, so the earlier refusal left no trace that blocks a
    // new track.
    EXPECT_EQ(addAviWav(writer, wavPath.c_str(), 0, kWavFileName), AVIERR_OK);
    AviWriter::close(writer);
    std::remove(wavPath.c_str());
    std::remove(moviePath.c_str());
}

TEST(AviMovie, ResultTexts) {
    char buffer[6];
    // The return value is the length of the full text, 12, even though the buffer of 6 holds only
    // five characters and the terminator. A caller can detect a cut text by comparing the two.
    EXPECT_EQ(aviResultText(AVIERR_ERROR, buffer, sizeof buffer), 12);
    EXPECT_STREQ(buffer, "AVIER");
    char whole[128];
    aviResultText(AVIERR_FILEOPEN, whole, sizeof whole);
    EXPECT_STREQ(whole, "AVIERR_FILEOPEN: disk error while opening file");
    // A code without a text of its own gets a fixed fallback instead of an empty buffer.
    aviResultText(0x12345, whole, sizeof whole);
    EXPECT_STREQ(whole, "unknown avi result code");
    // A null buffer of size 0 is accepted and only measures the text.
    EXPECT_EQ(aviResultText(AVIERR_OK, nullptr, 0), 7);
}
