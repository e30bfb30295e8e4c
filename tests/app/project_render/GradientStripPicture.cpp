// The gradient editor's bar for the first gradient of a saved project, for the program's sessions to hold a
// screenshot of the strip against:
//   gradient_strip_picture <project.ova> <width> <height> <picture.ppm>
// The project's first gradient block is read as the project reader reads it and laid out by the renderer of the
// editor's strip, and written as a binary PPM (the strip is opaque).
#include "foundation/MemCmdIO.h"
#include "panels/materials/GradientPicture.h"
#include "platform/sys/GlobalMemory.h"
#include "shading/Gradient.h"
#include "toolkit/ovPicture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The lines between the first gradient unit's "begin Gradient" and its own end, that line included.
bool firstGradientBody(const std::string& project, std::string& body) {
    const size_t unit = project.find("begin GradientUnit");
    if (unit == std::string::npos) return false;
    const std::string opening = "begin Gradient\n";
    const size_t begin = project.find(opening, unit);
    if (begin == std::string::npos) return false;
    const std::string closing = "end Gradient\n";
    const size_t end = project.find(closing, begin);
    if (end == std::string::npos) return false;
    body = project.substr(begin + opening.size(), end + closing.size() - begin - opening.size());
    return true;
}

bool readGradient(const std::string& body, Gradient& gradient) {
    HGLOBAL input = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, body.size() + 1);
    std::memcpy(GlobalLock(input), body.data(), body.size());
    GlobalUnlock(input);
    int result;
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        result = io.readObject(&gradient);
    }
    GlobalFree(input);
    return result == 0;
}

bool writePpm(const ovPicture& picture, const char* path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width() << ' ' << picture.height() << "\n255\n";
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = static_cast<const unsigned char*>(picture.pixelAddress(0, y));
        for (int x = 0; x < picture.width(); ++x) {
            const unsigned char* bgra = row + 4 * x;
            const char rgb[3] = {static_cast<char>(bgra[2]), static_cast<char>(bgra[1]), static_cast<char>(bgra[0])};
            out.write(rgb, 3);
        }
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <project.ova> <width> <height> <picture.ppm>\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    if (width < 2 || height < 1 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "%s: the size %s x %s is not a strip's\n", argv[0], argv[2], argv[3]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body;
    Gradient gradient;
    if (!firstGradientBody(text.str(), body) || !readGradient(body, gradient)) {
        std::fprintf(stderr, "%s: %s holds no gradient that reads\n", argv[0], argv[1]);
        return 1;
    }
    std::unique_ptr<ovPicture> picture = renderGradientPicture(gradient, width, height, GradientPictureOptions{});
    if (!picture || !writePpm(*picture, argv[4])) {
        std::fprintf(stderr, "%s: no picture was written\n", argv[0]);
        return 1;
    }
    return 0;
}
