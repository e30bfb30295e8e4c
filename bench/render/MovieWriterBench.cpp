// The movie writer beside FFmpeg's command line: 60 frames of 1280 x 720 RGBA through the Animation (qtrle) codec
// into a .mov, against `ffmpeg` reading the same frames as raw RGBA and encoding them with -c:v qtrle. The ratio
// counter is own / peer (aim: at most 1.2).
#include "bench/support/PairedTiming.h"
#include "platform/movie/MovieWriter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 60;

// Frames of a title moving over a gradient, with transparent margins, as a render gives them.
std::vector<std::vector<uint8_t>> titleFrames() {
    std::vector<std::vector<uint8_t>> frames(kFrames, std::vector<uint8_t>(size_t{kWidth} * kHeight * 4));
    for (int k = 0; k < kFrames; ++k)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = &frames[k][(size_t{static_cast<unsigned>(y)} * kWidth + x) * 4];
                const bool title = x > 200 + 8 * k && x < 900 + 8 * k && y > 250 && y < 470 && ((x / 40 + y / 30) % 3);
                const bool margin = y < 60 || y >= kHeight - 60;
                p[0] = title ? 240 : static_cast<uint8_t>(x * 255 / kWidth);
                p[1] = title ? 200 : static_cast<uint8_t>(y * 255 / kHeight);
                p[2] = title ? 40 : 128;
                p[3] = margin ? 0 : 255;
            }
    return frames;
}

std::string scratch(const char* name) {
    return (std::filesystem::temp_directory_path() / ("kinemora-movie-bench-" + std::to_string(getpid()) + name))
        .string();
}

void BM_MovieWriterQtrleVsFfmpeg(benchmark::State& state) {
    if (!MovieWriter::isAvailable() || std::system("ffmpeg -version > /dev/null 2>&1") != 0) {
        state.SkipWithError("FFmpeg is missing");
        return;
    }
    const std::vector<std::vector<uint8_t>> frames = titleFrames();
    const std::string raw = scratch(".rgba"), own = scratch("-own.mov"), peer = scratch("-peer.mov");
    if (FILE* out = std::fopen(raw.c_str(), "wb")) {
        for (const auto& frame : frames) std::fwrite(frame.data(), 1, frame.size(), out);
        std::fclose(out);
    }
    const std::string command = "ffmpeg -v error -y -f rawvideo -pix_fmt rgba -s " + std::to_string(kWidth) + "x" +
                                std::to_string(kHeight) + " -r 30 -i '" + raw + "' -c:v qtrle -pix_fmt argb '" + peer +
                                "'";
    MovieSettings settings;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                MovieWriter writer;
                if (!writer.open(own.c_str(), kWidth, kHeight, settings)) return;
                for (const auto& frame : frames) writer.writeFrame(frame.data(), kWidth * 4);
                writer.finish();
            });
        },
        [&] { return pairedtiming::secondsOf([&] { benchmark::DoNotOptimize(std::system(command.c_str())); }); }, 3);
    std::remove(raw.c_str());
    std::remove(own.c_str());
    std::remove(peer.c_str());
}

} // namespace

BENCHMARK(BM_MovieWriterQtrleVsFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(1);
