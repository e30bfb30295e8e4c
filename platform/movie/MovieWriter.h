#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/movie/MovieSettings.h"

// Writes a QuickTime movie (.mov) of one video track through FFmpeg's libraries: each frame, given as 8-bit RGBA
// rows, is encoded with the settings' codec and stored as one sample lasting MovieSettings::kFrameDuration units
// of the settings' time scale. The file is complete only once finish succeeds; callers write to a temporary name
// and rename it over the destination then. A build without those libraries writes nothing, and `isAvailable`
// says so.
class MovieWriter {
public:
    MovieWriter();
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    static bool isAvailable();

    // The order of the four bytes of each pixel handed to writeFrame.
    enum ByteOrder { kRGBA = 0, kARGB = 1 };

    // Creates the file (replacing one of that name) for frames of width x height. False, with the reason in
    // error(), when the codec cannot take the settings or the file cannot be created.
    bool open(const char* path, int width, int height, const MovieSettings& settings, ByteOrder order = kRGBA);
    // Appends one frame of width x height pixels of four bytes in the order given to open, top row first,
    // `stride` bytes a row. False with error().
    bool writeFrame(const uint8_t* rgba, int stride);
    // Drains the encoder, writes the movie's index and closes the file. False with error(); the file is closed
    // either way and is then no movie.
    bool finish();
    // Closes the file as it stands, without its index.
    void close();

    bool isOpen() const;
    int framesWritten() const { return frames_; }
    const std::string& error() const { return error_; }

    // For the tests of the callers' failure roads: the nth frame written (from 1) fails as a full disk would.
    void failAtFrame(int frame) { failAt_ = frame; }

private:
    struct Encoder;
    bool fail(const char* step, int code);

    std::unique_ptr<Encoder> encoder_;
    int width_ = 0;
    int height_ = 0;
    int frames_ = 0;
    int failAt_ = 0;
    std::string error_;
};
