// MovieWriter against FFmpeg's own tools: ffprobe reads each codec's stream (codec, pixel format, frame count,
// time base, duration) as written, MediaInfo agrees where it is installed, and every frame decoded by ffmpeg is the RGBA frame that went in (exactly for
// Animation and PNG, at 38 dB or better for Photo JPEG); the settings block round-trips and foreign blocks are
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/movie/MovieSettings.h"
#include "platform/movie/MovieWriter.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/ScratchPath.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A frame with a gradient, a moving square and transparent and half-transparent parts, different for each k.
std::vector<uint8_t> testFrame(int k) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            const bool square = x >= 8 + 4 * k && x < 24 + 4 * k && y >= 10 && y < 30;
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = square ? 230 : static_cast<uint8_t>(40 + 20 * k);
            p[3] = square ? 255 : (x < 16 ? 0 : static_cast<uint8_t>(128 + y));
        }
    return rgba;
}

std::string probe(const std::string& path, const std::string& entries) {
    return commandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=" + entries +
                         " -of default=noprint_wrappers=1 '" + path + "'");
}

// Frame k as ffmpeg decodes it, as RGBA bytes.
std::vector<uint8_t> decodedFrame(const std::string& path, int k) {
    const std::string out = commandOutput("ffmpeg -v error -i '" + path + "' -vf 'select=eq(n\\," + std::to_string(k) +
                                          ")' -frames:v 1 -f rawvideo -pix_fmt rgba -");
    return std::vector<uint8_t>(out.begin(), out.end());
}

double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (int c = 0; c < 3; ++c, ++n) {
            const double d = double(a[i + c]) - double(b[i + c]);
            sum += d * d;
        }
    return sum == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / (sum / n));
}

// What the decoded frame should be: the colours as given; alpha as given with it, else opaque.
std::vector<uint8_t> expectedFrame(int k, bool alpha) {
    std::vector<uint8_t> frame = testFrame(k);
    if (!alpha)
        for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
    return frame;
}

void writeMovie(const std::string& path, const MovieSettings& settings, int frames) {
    MovieWriter writer;
    ASSERT_TRUE(writer.open(path.c_str(), kWidth, kHeight, settings)) << writer.error();
    for (int k = 0; k < frames; ++k) {
        const std::vector<uint8_t> frame = testFrame(k);
        ASSERT_TRUE(writer.writeFrame(frame.data(), kWidth * 4)) << writer.error();
    }
    EXPECT_EQ(writer.framesWritten(), frames);
    ASSERT_TRUE(writer.finish()) << writer.error();
}

struct StreamCase {
    uint32_t codec;
    int depth;
    double fps;
    const char* codecName;
    const char* pixelFormat;
    const char* timeBase;
    const char* mediainfoFormat;
};

class MovieWriterStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(MovieWriterStreams, FfprobeReadsTheCodecFramesClockAndPixels) {
    if (!MovieWriter::isAvailable()) GTEST_SKIP() << "FFmpeg's libraries are missing";
    const StreamCase& c = GetParam();
    ScratchPath movie("movie-writer", ".mov");
    MovieSettings settings;
    settings.codec = c.codec;
    settings.depth = c.depth;
    settings.framesPerSecond = c.fps;
    constexpr int kFrames = 5;
    writeMovie(movie.str(), settings, kFrames);
    const std::string timeScale = std::to_string(settings.timeScale());
    const std::string expected = std::string("codec_name=") + c.codecName +
                                 "\nwidth=64\nheight=48\npix_fmt=" + c.pixelFormat + "\ntime_base=" + c.timeBase +
                                 "\nduration_ts=500\nnb_read_frames=5\n";
    EXPECT_EQ(probe(movie.str(), "codec_name,width,height,pix_fmt,time_base,duration_ts,nb_read_frames"), expected);
    // Five frames of 100 units each.
    const double duration = std::stod(probe(movie.str(), "duration").substr(9));
    EXPECT_NEAR(duration, kFrames * 100.0 / settings.timeScale(), 1e-4);
    // MediaInfo, a reader of its own, agrees on the format, the frame count and the rate.
    if (!commandOutput("command -v mediainfo").empty()) {
        char rate[16];
        std::snprintf(rate, sizeof rate, "%.3f", c.fps);
        EXPECT_EQ(commandOutput("mediainfo --Inform='Video;%Format%|%FrameCount%|%FrameRate%' '" + movie.str() + "'"),
                  std::string(c.mediainfoFormat) + "|5|" + rate + "\n");
    }
    for (int k = 0; k < kFrames; ++k) {
        const std::vector<uint8_t> decoded = decodedFrame(movie.str(), k);
        const std::vector<uint8_t> want = expectedFrame(k, settings.hasAlpha());
        ASSERT_EQ(decoded.size(), want.size()) << k;
        if (c.codec == MovieSettings::kPhotoJpeg) {
            EXPECT_GE(psnr(decoded, want), 38.0) << k;
        } else {
            EXPECT_TRUE(decoded == want) << "frame " << k << " differs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, MovieWriterStreams,
    ::testing::Values(StreamCase{MovieSettings::kAnimation, 32, 29.97, "qtrle", "argb", "1/2997", "RLE"},
                      StreamCase{MovieSettings::kAnimation, 24, 30.0, "qtrle", "rgb24", "1/3000", "RLE"},
                      StreamCase{MovieSettings::kPng, 32, 30.0, "png", "rgba", "1/3000", "PNG"},
                      StreamCase{MovieSettings::kPng, 24, 25.0, "png", "rgb24", "1/2500", "PNG"},
                      StreamCase{MovieSettings::kPhotoJpeg, 24, 29.97, "mjpeg", "yuvj444p", "1/2997", "JPEG"}));

TEST(MovieWriter, AFailedFrameAndAFolderThatIsNotThereGiveFfmpegsReason) {
    if (!MovieWriter::isAvailable()) GTEST_SKIP() << "FFmpeg's libraries are missing";
    MovieWriter writer;
    EXPECT_FALSE(writer.open("/nonexistent-folder/out.mov", kWidth, kHeight, MovieSettings{}));
    EXPECT_NE(writer.error().find("No such file or directory"), std::string::npos) << writer.error();
    EXPECT_FALSE(writer.open("/tmp/never.mov", 0, kHeight, MovieSettings{}));
    // A name that looks like another protocol is a file of that name in the current folder.
    EXPECT_FALSE(writer.open("pipe:1", kWidth, kHeight, MovieSettings{}) && writer.finish() &&
                 !std::ifstream("pipe:1").good());
    std::remove("pipe:1");

    ScratchPath movie("movie-writer-fail", ".mov");
    writer.failAtFrame(2);
    ASSERT_TRUE(writer.open(movie.c_str(), kWidth, kHeight, MovieSettings{}));
    const std::vector<uint8_t> frame = testFrame(0);
    EXPECT_TRUE(writer.writeFrame(frame.data(), kWidth * 4));
    EXPECT_FALSE(writer.writeFrame(frame.data(), kWidth * 4));
    EXPECT_NE(writer.error().find("No space left on device"), std::string::npos) << writer.error();
    // A stride shorter than a row is refused, not read past.
    EXPECT_FALSE(writer.writeFrame(frame.data(), kWidth));
    writer.close();
    EXPECT_FALSE(writer.finish());
}

TEST(MovieSettings, TheBlockRoundTripsAndForeignBlocksAreRefused) {
    MovieSettings settings;
    settings.codec = MovieSettings::kPng;
    settings.depth = 24;
    settings.quality = 700;
    settings.framesPerSecond = 29.97;
    settings.keyFrameRate = 12;
    const std::vector<uint8_t> block = settings.toBlock();
    ASSERT_EQ(block.size(), MovieSettings::kBlockSize);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 4), "KMOV");
    MovieSettings read;
    ASSERT_TRUE(read.fromBlock(block.data(), block.size()));
    EXPECT_EQ(read.codec, MovieSettings::kPng);
    EXPECT_EQ(read.depth, 24);
    EXPECT_EQ(read.quality, 700);
    EXPECT_NEAR(read.framesPerSecond, 29.97, 1.0 / 65536);
    EXPECT_EQ(read.timeScale(), 2997);
    EXPECT_EQ(read.keyFrameRate, 12);

    const auto refused = [](std::vector<uint8_t> bytes) {
        MovieSettings s;
        s.quality = 3;
        return !s.fromBlock(bytes.data(), bytes.size()) && s.quality == 3;
    };
    std::vector<uint8_t> other = block;
    other[0] = 's'; // another program's atom container
    EXPECT_TRUE(refused(other));
    other = block;
    other[7] = 2; // a later version
    EXPECT_TRUE(refused(other));
    other = block;
    other[11] = 'x'; // a codec not offered
    EXPECT_TRUE(refused(other));
    other = block;
    other[15] = 16; // depth 16
    EXPECT_TRUE(refused(other));
    EXPECT_TRUE(refused(std::vector<uint8_t>(block.begin(), block.end() - 1)));
    EXPECT_TRUE(refused({}));
}

TEST(MovieSettings, TheTimeScaleKeepsAHundredUnitsAFrame) {
    for (const auto& [fps, scale] : {std::pair{29.97, 2997}, std::pair{30.0, 3000}, std::pair{23.976, 2397},
                                     std::pair{59.94, 5994}, std::pair{25.0, 2500}}) {
        MovieSettings s;
        s.framesPerSecond = fps;
        EXPECT_EQ(s.timeScale(), scale) << fps;
    }
}

} // namespace
