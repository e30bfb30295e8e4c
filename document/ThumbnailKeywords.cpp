// The thumbnail lines shared by swatch and preset files.
#include "document/ThumbnailKeywords.h"

#include "foundation/CommandIO.h"
#include "toolkit/ovPicture.h"

namespace {

// A thumbnail's JPEG is a few kilobytes; a count beyond this comes from a damaged file.
constexpr int kLargestThumbnailData = 64 * 1024 * 1024;
constexpr int kThumbnailBits = 24;

// Passes over the data in step with its count, so that the next read starts right behind it. A
// count of zero or less, or one too large, fails before any data is read.
int skipThumbnailData(CommandIO* io, bool binary) {
    int count = 0;
    if (io->readSwitch(&count) != 0 || count <= 0 || count > kLargestThumbnailData) return -1;
    if (!binary) {
        char first = ' ';
        do {
            if (io->readBytes(&first, 1) != 0) return -1;
        } while (first == ' ' || first == '\n' || first == '\r' || first == '\t');
        // The loop has already taken the first byte of the data: of a count of 10, 9 are left to
        // read.
        --count;
    }
    char chunk[4096];
    while (count > 0) {
        // A count of 10000 is read as 4096, 4096 and 1808.
        const int n = count < static_cast<int>(sizeof chunk) ? count : static_cast<int>(sizeof chunk);
        if (io->readBytes(chunk, n) != 0) return -1;
        count -= n;
    }
    return 0;
}

} // namespace

int readThumbnailSizeLine(CommandIO* io, std::unique_ptr<ovPicture>& thumbnail) {
    int size[2];
    if (io->readSwitch(&size[0]) != 0 || io->readSwitch(&size[1]) != 0) return -1;
    // Dropped only once both sizes are read, so a failed read leaves the former picture in place.
    thumbnail.reset();
    if (size[0] <= 0 || size[1] <= 0 || size[0] > kLargestThumbnailSide || size[1] > kLargestThumbnailSide) return 0;
    thumbnail = std::make_unique<ovPicture>(size[0], size[1], kThumbnailBits);
    return 0;
}

int readThumbnailDataLines(CommandIO* io, std::unique_ptr<ovPicture>& thumbnail, bool binary) {
    if (!thumbnail) return skipThumbnailData(io, binary);
    // Failed decoding costs only the picture; the result is still 0, so the caller does not see it
    // as an error.
    if (thumbnail->readThumbnail(*io, binary) != 0) thumbnail.reset();
    return 0;
}
