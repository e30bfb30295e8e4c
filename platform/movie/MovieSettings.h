#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The compression a movie is written with: the codec (by its four-character code as the movie stores it), the
// pixel depth, the spatial quality, the frame rate and the key-frame rate. Its block form is the settings the
// render queue keeps with each movie it will write.
struct MovieSettings {
    // The codecs offered, by the code the movie's sample description carries.
    static constexpr uint32_t kAnimation = 0x726c6520; // 'rle '
    static constexpr uint32_t kPng = 0x706e6720;       // 'png '
    static constexpr uint32_t kPhotoJpeg = 0x6a706567; // 'jpeg'
    // Spatial quality runs from the least (0) to lossless (1024).
    static constexpr int kLosslessQuality = 1024;
    static constexpr int kNormalQuality = 512;

    uint32_t codec = kAnimation;
    // 24 (no alpha) or 32 (alpha); Photo JPEG is always 24.
    int depth = 32;
    int quality = kLosslessQuality;
    double framesPerSecond = 30.0;
    // 0: the encoder's own choice.
    int keyFrameRate = 0;

    bool hasAlpha() const { return depth == 32 && codec != kPhotoJpeg; }
    // Units a second of the movie's clock: each frame lasts kFrameDuration of them, so 29.97 frames a second
    // keep their exact rate.
    int timeScale() const;
    static constexpr int kFrameDuration = 100;

    // The block: "KMOV", version, codec, depth, quality, frame rate 16.16, key-frame rate, all big-endian.
    std::vector<uint8_t> toBlock() const;
    // False, leaving the settings as they are, for a block not of that form (another program's, damaged, a later
    // version) or holding values outside what the writer offers.
    bool fromBlock(const uint8_t* bytes, size_t size);
    static constexpr size_t kBlockSize = 28;
    static constexpr int kBlockVersion = 1;
};

// The codecs of the compression dialog, in its order, and their names.
inline constexpr uint32_t kMovieCodecs[3] = {MovieSettings::kAnimation, MovieSettings::kPng, MovieSettings::kPhotoJpeg};
const char* movieCodecName(uint32_t codec);
bool isMovieCodec(uint32_t codec);
