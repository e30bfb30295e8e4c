#pragma once

// Keyword records written to and read from files as the libraries do, pictures for their thumbnails, and the
// JPEG thumbnails a written file embeds, decoded by djpeg.

#include "ProjectTestSupport.h"

#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "toolkit/ovPicture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A record read from the text through a file, as the library loader reads swatch files.
inline int readRecord(CommandEnabler& record, const std::string& text, const char* name = "record.txt") {
    const std::string path = projectTempPath(name);
    writeFileText(path, text);
    AFileIO io(&record, false);
    if (io.openInput(path.c_str()) != 0) return -2;
    while (io.hasInput() && io.depth() > 0) {
        const int result = io.processNextCommand();
        if (result != 0) return result == -3 ? 0 : result;
    }
    return 0;
}

inline std::string recordText(CommandEnabler& record, const char* name = "written.txt") {
    const std::string path = projectTempPath(name);
    {
        AFileIO io(&record, false);
        if (io.openOutput(path.c_str()) != 0) return {};
        record.writeBody(&io);
        io.closeOutput();
    }
    return fileText(path);
}

// A picture whose every pixel tells its column and row apart.
inline std::unique_ptr<ovPicture> gradientPicture(int width, int height) {
    auto picture = std::make_unique<ovPicture>(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture->pixelAddress(x, y);
            p[0] = static_cast<uint8_t>(x * 2), p[1] = static_cast<uint8_t>(y * 3), p[2] = 128;
        }
    return picture;
}

// The width and height djpeg reads from the JPEG bytes, from its PNM header.
inline bool djpegSize(const std::string& jpeg, int* width, int* height) {
    const std::string in = projectTempPath("thumb.jpg"), out = projectTempPath("thumb.ppm");
    writeFileText(in, jpeg);
    const std::string command = "djpeg -pnm -outfile '" + out + "' '" + in + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return false;
    const std::string header = fileText(out);
    return std::sscanf(header.c_str(), "P6 %d %d", width, height) == 2;
}

// The JPEG bytes of every "JPEGBinaryThumbnail" of a swatch text, with its declared size.
struct EmbeddedThumbnail {
    int width = 0, height = 0;
    std::string jpeg;
};
inline std::vector<EmbeddedThumbnail> embeddedThumbnails(const std::string& text) {
    std::vector<EmbeddedThumbnail> found;
    for (size_t at = text.find("ThumbnailSize"); at != std::string::npos; at = text.find("ThumbnailSize", at + 1)) {
        EmbeddedThumbnail one;
        int count = 0;
        const size_t data = text.find("JPEGBinaryThumbnail", at);
        if (std::sscanf(text.c_str() + at, "ThumbnailSize %d %d", &one.width, &one.height) != 2 ||
            data == std::string::npos)
            continue;
        size_t line = text.find('\n', data) + 1;
        std::sscanf(text.c_str() + line, "%d", &count);
        line = text.find('\n', line) + 1;
        one.jpeg = text.substr(line, static_cast<size_t>(count));
        found.push_back(one);
    }
    return found;
}
