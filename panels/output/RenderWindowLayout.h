#pragma once

#include <cstddef>
#include <string>

#include "toolkit/ovRect.h"

// Where a render window's scroll bars go for a client area of W x H showing a picture of w x h. A client area
// larger than the picture is shrunk first (the window resizes by the negative amounts and lays out again);
// otherwise each bar sits along its edge, or just outside the client area when nothing scrolls that way, with
// a range of the picture's columns (rows) that do not fit and a page step of the bar's length.
struct RenderWindowLayout {
    bool shrink = false;
    int shrinkWidth = 0;
    int shrinkHeight = 0;
    ovRect vertical;
    ovRect horizontal;
    int verticalRange = 0;
    int horizontalRange = 0;
    int verticalPage = 0;
    int horizontalPage = 0;
};

// thumbWidth / thumbHeight: the thickness of the vertical and the horizontal bar.
RenderWindowLayout layoutRenderWindow(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight,
                                      int thumbWidth, int thumbHeight);

// The file name a picture's Save dialog proposes for a window title: the title without a trailing '.' and
// three letters when it is longer than four characters ("shot_0005.png" proposes "shot_0005").
std::string proposedPictureName(const char* title);

// The stem of a picture sequence chosen as a file name: a trailing '.' and three letters cut when the name is
// longer than four characters, else a '.' and four letters when it is longer than five ("clip.mov.png" gives
// "clip.mov").
std::string sequenceStem(const char* fileName);

// The path of frame `frame` of a sequence: the file name of `destination` replaced by "<stem>_<frame, four
// digits at least>" and the extension `extension` (with its dot). False, the output untouched, when the path
// does not fit in `size` bytes with its terminating zero: the name is refused, never cut.
bool sequenceFramePath(const char* destination, const char* stem, int frame, const char* extension, char* out,
                       std::size_t size);
