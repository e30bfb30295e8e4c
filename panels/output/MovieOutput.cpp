// MovieOutput: a Render Movie's QuickTime movie, written beside its destination and moved over it when complete.
#include "panels/output/MovieOutput.h"

#include "panels/output/MovieCompressionDialog.h"
#include "panels/output/RenderToWindowOrFile.h"
#include "render/image/ImageBuffer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace movieoutput;

// The folder a path's file is in ("." for a bare name).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a new file can be made in the path's folder and then renamed to the path.
bool destinationWritable(const std::string& path) {
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return false;
    return access(folderOf(path).c_str(), W_OK | X_OK) == 0;
}

// The temporary file as the file system names it, for a message that must lead the user to it.
std::string realPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

} // namespace

MovieSettings defaultMovieSettings(bool noAlpha, double framesPerSecond) {
    MovieSettings settings;
    settings.depth = noAlpha ? 24 : 32;
    if (framesPerSecond > 0) settings.framesPerSecond = framesPerSecond;
    return settings;
}

MovieOutput::MovieOutput(RenderOutputHost& host) : host_(host) {}

MovieOutput::~MovieOutput() {
    if (writer_.isOpen()) {
        writer_.close();
        discardTemporary();
    }
}

void MovieOutput::tell(const char* format, const char* text, int code) {
    char message[1024];
    if (std::strstr(format, "%d") != nullptr)
        std::snprintf(message, sizeof message, format, code, text);
    else
        std::snprintf(message, sizeof message, format, text);
    host_.showMessage(message);
}

void MovieOutput::discardTemporary() {
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool MovieOutput::setUp(const char* destination, int width, int height, MovieSettings& settings) {
    if (!MovieWriter::isAvailable()) {
        host_.showMessage(kNotInstalled);
        return false;
    }
    if (!MovieCompressionDialog::choose(settings)) return false;
    return open(destination, width, height, settings);
}

bool MovieOutput::open(const char* destination, int width, int height, const MovieSettings& settings) {
    destination_ = destination != nullptr ? destination : "";
    temporary_ = destination_ + "@";
    // The destination is only looked at here: an old movie of that name stays until the new one replaces it.
    if (destination_.empty() || temporary_.size() >= kPathSize || !destinationWritable(destination_)) {
        tell(renderdriver::kUnableToWrite, destination_.c_str());
        temporary_.clear();
        return false;
    }
    host_.prepareMovieWriter(writer_);
    if (!writer_.open(temporary_.c_str(), width, height, settings, MovieWriter::kARGB)) {
        tell(kUnableToWriteTemporary, temporary_.c_str());
        discardTemporary();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool MovieOutput::writeFrame(const ImageBuffer& picture) {
    if (!writer_.isOpen()) return false;
    bool written = false;
    if (picture.width() != width_ || picture.height() != height_) {
        // The output size was changed in the panel during the render; a movie keeps one frame size.
        writer_.close();
        tell(kUnableToWriteMovie, "The output size changed during the render.");
    } else {
        bytes_.resize(static_cast<std::size_t>(width_) * height_ * 4);
        picture.writeARGB(bytes_.data(), 0);
        written = writer_.writeFrame(bytes_.data(), width_ * 4);
        if (!written) {
            writer_.close();
            tell(kUnableToWriteMovie, writer_.error().c_str());
        }
    }
    if (!written) {
        discardTemporary();
        failed_ = true;
    }
    return written;
}

bool MovieOutput::finish() {
    if (!writer_.isOpen()) return !failed_;
    if (writer_.framesWritten() == 0) {
        writer_.close();
        discardTemporary();
        return true;
    }
    failed_ = true;
    if (!writer_.finish()) {
        tell(kUnableToWriteMovie, writer_.error().c_str());
        discardTemporary();
        return false;
    }
    if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        // The complete movie stays where it was written, for the user to move by hand.
        const int error = errno;
        tell(kUnableToFlatten, realPathOf(temporary_).c_str(), error);
        return false;
    }
    failed_ = false;
    return true;
}

std::vector<uint8_t> chooseMovieCompression(RenderOutputHost& host, const uint8_t* saved, std::size_t length,
                                            const MovieSettings& defaults) {
    if (!MovieWriter::isAvailable()) {
        host.showMessage(kNotInstalled);
        return {};
    }
    MovieSettings settings = defaults;
    // A block of another program or a damaged one leaves the defaults.
    if (saved != nullptr) settings.fromBlock(saved, length);
    if (!MovieCompressionDialog::choose(settings)) return {};
    return settings.toBlock();
}
