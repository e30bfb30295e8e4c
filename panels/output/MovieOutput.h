#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/movie/MovieSettings.h"
#include "platform/movie/MovieWriter.h"

class ImageBuffer;
class RenderOutputHost;

// The movie of one Render Movie, in three stages. Set-up asks for the compression, checks that the destination's
// folder can take the movie and starts the movie in a temporary file beside it, the destination followed by "@";
// the destination itself is not touched. Each frame is appended to the temporary movie. Finish completes the
// movie and renames it over the destination, so an old movie of that name stays whole until the new one is
// complete. A render that ends before its first frame or fails on the way leaves no temporary file and the old
// movie as it was; every failure is told to the user with the reason.
class MovieOutput {
public:
    explicit MovieOutput(RenderOutputHost& host);
    // A movie that was not finished takes its temporary file with it.
    ~MovieOutput();
    MovieOutput(const MovieOutput&) = delete;
    MovieOutput& operator=(const MovieOutput&) = delete;

    // The compression dialog over `settings` (which come in as the defaults and go out as chosen), then the
    // destination's checks and the temporary movie for frames of width x height. False when the render must not
    // go on: a cancel (silent), movies missing from the build, a destination or temporary file that cannot be
    // written (each with its message).
    bool setUp(const char* destination, int width, int height, MovieSettings& settings);
    // The same without the dialog, over settings chosen before (the render queue's).
    bool open(const char* destination, int width, int height, const MovieSettings& settings);
    // Appends the picture; false, after telling the user and removing the temporary movie, when it could not be
    // written. The movie cannot be finished after that.
    bool writeFrame(const ImageBuffer& picture);
    // Completes the movie and moves it to the destination. Without frames nothing is written and nothing is said.
    // False when a failure was told, here or by an earlier frame.
    bool finish();

    bool started() const { return writer_.isOpen(); }
    int framesWritten() const { return writer_.framesWritten(); }
    const std::string& temporaryPath() const { return temporary_; }

private:
    void tell(const char* format, const char* text, int code = 0);
    void discardTemporary();

    RenderOutputHost& host_;
    MovieWriter writer_;
    std::string destination_;
    std::string temporary_;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> bytes_;
};

// The compression chooser of the render queue: the dialog preloaded with the saved settings block (when it is
// one of ours; anything else gives the defaults), the chosen settings as a new block, empty after a cancel or
// when movies are missing from the build (which is told).
std::vector<uint8_t> chooseMovieCompression(RenderOutputHost& host, const uint8_t* saved, std::size_t length,
                                            const MovieSettings& defaults);

// The defaults of a movie's compression: Animation, 32 bits with alpha unless the output has none, the scene's
// frame rate.
MovieSettings defaultMovieSettings(bool noAlpha, double framesPerSecond);

// Texts the movie output shows, for the tests to know them.
namespace movieoutput {
inline constexpr char kNotInstalled[] = "\rQuickTime is not installed on this computer. Unable to proceed.";
inline constexpr char kUnableToWriteTemporary[] = "\rUnable to write to temporary file:\r  %s\r\rPlease try again.";
inline constexpr char kUnableToWriteMovie[] = "\rUnable to write the movie:\r  %s";
inline constexpr char kUnableToFlatten[] =
    "\rUnable to flatten temp file to movie file (%d).\rResulting movie probably exists in:\r  %s";
// The longest path a movie's temporary file may have, its terminating zero included.
inline constexpr std::size_t kPathSize = 260;
} // namespace movieoutput
