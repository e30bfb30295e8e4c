#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Reads the video frames of a movie file (.mov, .mp4, .avi and what else FFmpeg's libraries demux) for textures.
// Frames come out as 8-bit RGBA rows, top row first. A build without those libraries opens nothing, and
// `isAvailable` says so.
//
// One reader serves one thread; it keeps the decoder's position so that stepping forward through a movie
// decodes only the frames in between.
class MovieReader {
public:
    MovieReader();
    ~MovieReader();
    MovieReader(const MovieReader&) = delete;
    MovieReader& operator=(const MovieReader&) = delete;

    // Whether movies can be read at all in this build.
    static bool isAvailable();

    // Opens the file for reading; false when it is no movie of the container formats read here (pictures are
    // left to the picture loaders) or holds no decodable video.
    bool open(const char* path);
    void close();
    bool isOpen() const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Units per second of the video track's time stamps.
    int timeScale() const { return timeScale_; }
    // Seconds from the first frame to the end of the last; 0 when the movie holds fewer than two frames.
    double duration() const { return duration_; }
    bool framesHaveAlpha() const { return hasAlpha_; }

    // The frame that shows at the movie time (the last one starting at or before it; the first frame for
    // earlier times), as width x height x 4 bytes. False when no frame could be decoded.
    bool readFrame(double seconds, std::vector<uint8_t>& rgba);

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    int width_ = 0;
    int height_ = 0;
    int timeScale_ = 0;
    double duration_ = 0.0;
    bool hasAlpha_ = false;
};
