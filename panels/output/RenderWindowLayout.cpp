/*
 * Pure calculations for render windows and picture files: where the scroll bars lie, and how
 * titles and chosen file names become the names of saved pictures. Nothing is kept between calls,
 * so results depend on the arguments alone.
 */
#include "panels/output/RenderWindowLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Whether the text ends in '.' followed by `letters` letters.
bool endsInExtension(const std::string& text, std::size_t letters) {
    // The length is tested first, as the index of the dot would otherwise wrap below zero.
    if (text.size() < letters + 1 || text[text.size() - letters - 1] != '.') return false;
    return std::all_of(text.end() - static_cast<std::ptrdiff_t>(letters), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

RenderWindowLayout layoutRenderWindow(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight,
                                      int thumbWidth, int thumbHeight) {
    RenderWindowLayout layout;
    const int W = clientWidth, H = clientHeight, w = pictureWidth, h = pictureHeight;
    // A client area of 700 x 400 with a picture of 640 x 480 gives shrinkWidth -60 and
    // shrinkHeight 0, and no bars yet.
    if (W > w || H > h) {
        layout.shrink = true;
        layout.shrinkWidth = W > w ? w - W : 0;
        layout.shrinkHeight = H > h ? h - H : 0;
        return layout;
    }
    // The picture is at least as large as the client area from here on, so equal heights mean
    // nothing scrolls vertically and the bar goes one pixel beyond the right edge.
    layout.vertical =
        h == H ? ovRect(W + 1, 0, W + 1 + thumbWidth, H - thumbHeight) : ovRect(W - thumbWidth, 0, W, H - thumbHeight);
    layout.verticalPage = layout.vertical.height();
    layout.verticalRange = std::max(0, h - H);
    layout.horizontal =
        w == W ? ovRect(0, H + 1, W - thumbWidth, H + 1 + thumbHeight) : ovRect(0, H - thumbHeight, W - thumbWidth, H);
    layout.horizontalPage = layout.horizontal.width();
    layout.horizontalRange = std::max(0, w - W);
    return layout;
}

std::string proposedPictureName(const char* title) {
    std::string name(title != nullptr ? title : "");
    if (name.size() > 255) name.resize(255);
    if (name.size() > 4 && endsInExtension(name, 3)) name.resize(name.size() - 4);
    return name;
}

std::string sequenceStem(const char* fileName) {
    std::string name(fileName != nullptr ? fileName : "");
    if (name.size() > 4 && endsInExtension(name, 3))
        name.resize(name.size() - 4);
    else if (name.size() > 5 && endsInExtension(name, 4))
        name.resize(name.size() - 5);
    return name;
}

bool sequenceFramePath(const char* destination, const char* stem, int frame, const char* extension, char* out,
                       std::size_t size) {
    const std::string path(destination != nullptr ? destination : "");
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Sixteen bytes hold any 32-bit frame number with its underscore and sign.
    char number[16];
    std::snprintf(number, sizeof number, "_%04d", frame);
    // "/out/clip.png" with stem "clip", frame 7 and ".png" gives "/out/clip_0007.png".
    const std::string whole = folder + (stem != nullptr ? stem : "") + number + (extension != nullptr ? extension : "");
    if (out == nullptr || whole.size() + 1 > size) return false;
    std::memcpy(out, whole.c_str(), whole.size() + 1);
    return true;
}
