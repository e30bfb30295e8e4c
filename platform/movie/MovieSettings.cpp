// MovieSettings: the compression of a movie and its block form.
#include "platform/movie/MovieSettings.h"

#include <cmath>

namespace {

// Converts a movie's compression settings to a fixed 28-byte block and back, and answers which
// codecs are offered. toBlock writes the magic and then six 32-bit words through put32; fromBlock
// reads the same words at fixed offsets with get32. The two must therefore change together, along
// with kBlockSize: 4 bytes of magic + 6 * 4 = 28.
constexpr uint8_t kMagic[4] = {'K', 'M', 'O', 'V'};
// One in 16.16 fixed point: 29.97 * 65536 rounds to 1964114, which reads back as about 29.970001.
constexpr double kFixedOne = 65536.0;
// Frame rates the dialog and the block accept.
constexpr double kSlowestRate = 1.0;
constexpr double kFastestRate = 240.0;

void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t get32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

} // namespace

// An unknown code gives an empty string, not null.
const char* movieCodecName(uint32_t codec) {
    switch (codec) {
    case MovieSettings::kAnimation: return "Animation";
    case MovieSettings::kPng: return "PNG";
    case MovieSettings::kPhotoJpeg: return "Photo - JPEG";
    default: return "";
    }
}

bool isMovieCodec(uint32_t codec) {
    for (uint32_t known : kMovieCodecs)
        if (codec == known) return true;
    return false;
}

int MovieSettings::timeScale() const {
    // The small addition keeps a product just under a whole number from being cut down by one:
    // 29.97 becomes 2997.1 and then 2997. Further digits are dropped, so 23.976 gives 2397.
    return static_cast<int>((framesPerSecond + 0.001) * kFrameDuration);
}

std::vector<uint8_t> MovieSettings::toBlock() const {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    put32(out, kBlockVersion);
    put32(out, codec);
    put32(out, static_cast<uint32_t>(depth));
    put32(out, static_cast<uint32_t>(quality));
    put32(out, static_cast<uint32_t>(std::lround(framesPerSecond * kFixedOne)));
    put32(out, static_cast<uint32_t>(keyFrameRate));
    return out;
}

bool MovieSettings::fromBlock(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size != kBlockSize) return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[i] != kMagic[i]) return false;
    if (get32(bytes + 4) != kBlockVersion) return false;
    // Values go into a local first, so a refusal below leaves the current settings untouched.
    MovieSettings read;
    read.codec = get32(bytes + 8);
    // A word with its top bit set turns negative here and fails the checks below.
    read.depth = static_cast<int>(get32(bytes + 12));
    read.quality = static_cast<int>(get32(bytes + 16));
    read.framesPerSecond = get32(bytes + 20) / kFixedOne;
    read.keyFrameRate = static_cast<int>(get32(bytes + 24));
    if (!isMovieCodec(read.codec) || (read.depth != 24 && read.depth != 32) || read.quality < 0 ||
        read.quality > kLosslessQuality ||
        !(read.framesPerSecond >= kSlowestRate && read.framesPerSecond <= kFastestRate) || read.keyFrameRate < 0)
        return false;
    // A JPEG block claiming depth 32 is accepted and brought to 24, not refused.
    if (read.codec == kPhotoJpeg) read.depth = 24;
    *this = read;
    return true;
}
