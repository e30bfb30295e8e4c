// Small passes of the effect family that mark, measure or touch up a picture in place.
#include "render/image/ImageMarks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/image/ImageBlur.h"
#include "render/image/ImageBuffer.h"
#include "toolkit/ovRect.h"

namespace {

// Marks outlines, maps edge directions, stretches greys, softens edges and highlights rectangles,
// with the passes independent of one another. They read and write through getPixel and setPixel
// and clip their area to the picture first. Where a pixel's result depends on its neighbours,
// decisions are collected in a buffer or a blurred copy before anything is written, so that
// earlier writes cannot influence later tests. smoothEdges builds on isEdgePixel; edgeAngleMap
// alone writes to a separate output.
float& channel(RGBAColor& c, int index) {
    return index == 0 ? c.r : index == 1 ? c.g : index == 2 ? c.b : c.a;
}

float alphaAt(const ImageBuffer& image, int x, int y) {
    RGBAColor c;
    image.getPixel(x, y, c);
    return c.a;
}

} // namespace

// Sets one channel to 1 on the shape's boundary pixels and to 0 elsewhere in the area; the other
// channels keep their values. The boundary lies inside the shape, on pixels with alpha of at least
// one half.
void markShapeOutline(ImageBuffer& image, Bounds2* rect, int channelMask) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0 || (channelMask & 15) == 0) return;
    int marked = 0;
    // The highest selected bit wins, so mask 9, red and alpha, marks alpha.
    for (int i = 0; i < 4; ++i)
        if (channelMask & (1 << i)) marked = i;
    int x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
    if (rect != nullptr) {
        // The caller's rectangle grows by one pixel on each side and stays grown, not clipped to
        // the picture; only the local bounds are clipped.
        rect->xmin -= 1;
        rect->ymin -= 1;
        rect->xmax += 1;
        rect->ymax += 1;
        x0 = static_cast<int>(std::max(rect->xmin, 0.0));
        y0 = static_cast<int>(std::max(rect->ymin, 0.0));
        x1 = static_cast<int>(std::min(rect->xmax, w - 1.0));
        y1 = static_cast<int>(std::min(rect->ymax, h - 1.0));
    }
    if (x1 < x0 || y1 < y0) return;
    // Decided from the alpha as it was, before any mark lands in it.
    std::vector<float> marks(static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1));
    auto inside = [&](int x, int y) { return alphaAt(image, x, y) >= 0.5f; };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The picture's border is tested before the neighbours, so inside() is never asked
            // about a pixel beyond it. A shape touching the border counts as ending there.
            const bool boundary = inside(x, y) && (x == 0 || y == 0 || x == w - 1 || y == h - 1 || !inside(x - 1, y) ||
                                                   !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
            marks[static_cast<size_t>(y - y0) * static_cast<size_t>(x1 - x0 + 1) + static_cast<size_t>(x - x0)] =
                boundary ? 1.0f : 0.0f;
        }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            RGBAColor c;
            image.getPixel(x, y, c);
            channel(c, marked) =
                marks[static_cast<size_t>(y - y0) * static_cast<size_t>(x1 - x0 + 1) + static_cast<size_t>(x - x0)];
            image.setPixel(x, y, c);
        }
}

// For a pixel with some alpha, averages the directions towards the empty mask pixels within the
// radius, and so points out of the shape. Pixels without alpha are skipped and keep what the
// output already holds.
void edgeAngleMap(const ImageBuffer& image, int radius, const ImageBuffer& mask, ImageBuffer& output) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0 || radius <= 0) return;
    const int side = 2 * radius + 1;
    // Directions depend only on the offset, so they are worked out once: radius 2 gives a table of
    // 5 x 5, with offset (-2, -2) at index 0.
    std::vector<double> angles(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / M_PI;
            // atan2 gives -180 to 180 degrees; the offset straight up, dy = -1, gives -90 and
            // becomes 270.
            if (degrees < 0.0) degrees += 360.0;
            angles[static_cast<size_t>(dy + radius) * static_cast<size_t>(side) + static_cast<size_t>(dx + radius)] =
                degrees;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!(alphaAt(image, x, y) > 0.0f)) continue;
            double mean = 0.0;
            int found = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Leaves out the pixel itself, the corners beyond the circle, and points
                    // outside the mask, which may differ in size from the image. The bounds come
                    // before the alpha test so that only existing mask pixels are read.
                    if ((dx == 0 && dy == 0) || dx * dx + dy * dy > radius * radius || nx < 0 || ny < 0 ||
                        nx >= mask.width() || ny >= mask.height() || !(alphaAt(mask, nx, ny) < 0.001f))
                        continue;
                    ++found;
                    double difference = angles[static_cast<size_t>(dy + radius) * static_cast<size_t>(side) +
                                               static_cast<size_t>(dx + radius)] -
                                        mean;
                    // Brings the difference into -180 to 180, so the mean moves the short way
                    // round the circle. For 350 then 10 degrees, the mean goes to 350, the next
                    // difference of -340 becomes 20, and half of it brings the mean to 360,
                    // wrapped to 0. A plain average would give 180, the opposite direction.
                    difference -= 360.0 * std::floor((difference + 180.0) / 360.0);
                    mean += difference / found;
                    mean -= 360.0 * std::floor(mean / 360.0);
                }
            const float angle = static_cast<float>(mean);
            // The angle is stored in degrees, not scaled to 0..1. Alpha 1 marks pixels where a
            // direction was found.
            output.setPixel(x, y, found > 0 ? RGBAColor{angle, angle, angle, 1.0f} : RGBAColor{});
        }
}

// Turns the picture into opaque grey and stretches its contrast, ignoring about one percent of the
// pixels at either end so that a few outliers cannot hold the range open.
void autoLevelsGrey(ImageBuffer& image) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return;
    std::vector<int> greys(static_cast<size_t>(w) * static_cast<size_t>(h));
    long histogram[256] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBAColor c;
            image.getPixel(x, y, c);
            const float level = (0.299f * c.r + 0.587f * c.g + 0.144f * c.b) * 255.0f;
            const int grey = static_cast<int>(std::clamp(level, 0.0f, 255.0f));
            greys[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = grey;
            ++histogram[grey];
        }
    // 200 x 100 pixels give a cut of 200. The minimum of 1 serves pictures under 100 pixels: with
    // a cut of 0 the searches would stop at once, at levels 0 and 255.
    const long total = static_cast<long>(w) * h, cut = std::max(total / 100, 1L);
    int low = 0, high = 255;
    // Stops at the level where the running count reaches the cut: counts of 50, 100 and 80 with a
    // cut of 200 give low = 2. The search for high does the same downwards.
    for (long seen = 0; low < 255 && (seen += histogram[low]) < cut;) ++low;
    for (long seen = 0; high > 0 && (seen += histogram[high]) < cut;) --high;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int grey = greys[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            float v;
            // A picture of practically one level has no range to stretch and keeps its grey, which
            // also avoids dividing by zero. Otherwise, with low 50 and high 200, grey 125 becomes
            // 0.5.
            if (high <= low)
                v = grey / 255.0f;
            else
                v = grey <= low ? 0.0f : grey >= high ? 1.0f : static_cast<float>(grey - low) / (high - low);
            image.setPixel(x, y, RGBAColor{v, v, v, 1.0f});
        }
}

// Compares the pixel with its up to eight neighbours and reports an edge once red, green or blue
// differs by the threshold or more.
bool isEdgePixel(const ImageBuffer& image, int x, int y, float threshold) {
    static const int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    RGBAColor own;
    image.getPixel(x, y, own);
    for (const auto& offset : kNeighbours) {
        const int nx = x + offset[0], ny = y + offset[1];
        if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
        RGBAColor other;
        image.getPixel(nx, ny, other);
        // Colours are weighted by alpha, so colour hidden in transparent pixels does not count:
        // transparent white beside transparent black is no edge.
        if (std::fabs(own.a * own.r - other.a * other.r) >= threshold ||
            std::fabs(own.a * own.g - other.a * other.g) >= threshold ||
            std::fabs(own.a * own.b - other.a * other.b) >= threshold)
            return true;
    }
    return false;
}

// Replaces only the edge pixels within the rectangle by their blurred values, leaving flat areas
// sharp. Returns -1 if anything throws, such as a failed allocation.
int smoothEdges(ImageBuffer& image, float radius, float threshold, const Bounds2& rect) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return 0;
    try {
        ImageBuffer blurred(image);
        // The whole copy is blurred in all four channels, so pixels at the rectangle's rim still
        // take in what lies outside it.
        softBlur(blurred, radius, nullptr, 15);
        const int x0 = static_cast<int>(std::max(rect.xmin, 0.0)), y0 = static_cast<int>(std::max(rect.ymin, 0.0));
        const int x1 = static_cast<int>(std::min(rect.xmax, w - 1.0)),
                  y1 = static_cast<int>(std::min(rect.ymax, h - 1.0));
        // Found for the whole rectangle before any pixel is replaced; a smoothed pixel would
        // otherwise change its neighbours' test.
        std::vector<char> edges(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                edges[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    isEdgePixel(image, x, y, threshold);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (edges[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]) {
                    RGBAColor c;
                    blurred.getPixel(x, y, c);
                    image.setPixel(x, y, c);
                }
    } catch (...) {
        return -1;
    }
    return 0;
}

// Whitens a rectangle within a mid-grey border and makes it opaque. Right and bottom are exclusive
// here: left 10 and right 20 cover x 10 to 19.
void highlightRect(ImageBuffer& image, const ovRect& rect) {
    const int x0 = std::max(rect.left(), 0), y0 = std::max(rect.top(), 0);
    const int x1 = std::min(rect.right(), image.width()) - 1, y1 = std::min(rect.bottom(), image.height()) - 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            RGBAColor c;
            image.getPixel(x, y, c);
            // Tested against the unclipped rectangle, so a side that lies outside the picture
            // leaves no border at the picture's edge.
            const bool border = x == rect.left() || y == rect.top() || x == rect.right() - 1 || y == rect.bottom() - 1;
            // The wash maps 0 to 0.8 and 1 to 1, so the content stays faintly visible.
            image.setPixel(x, y,
                           border ? RGBAColor{0.5f, 0.5f, 0.5f, 1.0f}
                                  : RGBAColor{0.2f * c.r + 0.8f, 0.2f * c.g + 0.8f, 0.2f * c.b + 0.8f, 1.0f});
        }
}
