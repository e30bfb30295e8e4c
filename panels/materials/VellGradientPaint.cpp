// VellGradient: the bar, the ticks, the labels and the stop markers.
#include "panels/materials/VellGradient.h"

#include "panels/materials/GradientPicture.h"
#include "platform/win/WinGdi.h"
#include "shading/Gradient.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovRegion.h"

namespace {

// Paints the gradient editor into an offscreen device and copies it to the window in one go:
// frame, ticks and labels first, then the strip, then the markers, and last the selection band.
// Colour stops are drawn above the bar and opacity stops below it. The strip is rendered by a
// paint that finds none and kept for later ones; without a gradient, strip and markers are left
// out.
constexpr int kFrameGrey = 16448;
constexpr int kBevelShadowGrey = 34952;
// Given to RGB, so on the 0 to 255 scale, unlike the two greys above, which are on the 0 to 65535
// scale: 16448 is 64 * 257, the same grey.
constexpr int kLabelGrey = 64;
constexpr int kLabelHalfWidth = 50;
constexpr int kLabelHeight = 14;

COLORREF grey16(int level) {
    return ovColorRef(ovColor(level, level, level));
}

void drawTicks(ovDevice& device, const ovRect& bar, int height) {
    const COLORREF grey = grey16(kFrameGrey);
    // The even eighths are the quarters, which get the longer ticks below. On a bar 200 wide the
    // tick for 3 lies 75 from its left edge.
    for (int eighth : {1, 3, 5, 7}) {
        const int x = bar.left() + static_cast<int>(bar.width() * (eighth / 8.0));
        ovStrokeLines(device, grey, 1, {{x, 21}, {x, 25}});
        // Mirrors the upper tick by height - 1 - y: 21 becomes height - 22 and 25 becomes height -
        // 26.
        ovStrokeLines(device, grey, 1, {{x, height - 22}, {x, height - 26}});
    }
    for (int quarter : {1, 2, 3}) {
        const int x = bar.left() + static_cast<int>(bar.width() * (quarter / 4.0));
        ovStrokeLines(device, grey, 1, {{x, 16}, {x, 25}});
        ovStrokeLines(device, grey, 1, {{x, height - 17}, {x, height - 26}});
    }
}

void drawLabels(ovDevice& device, int width, int height) {
    const ovControlFontScope font(device, 1);
    SetBkMode(device.dc(), TRANSPARENT);
    const COLORREF previous = SetTextColor(device.dc(), RGB(kLabelGrey, kLabelGrey, kLabelGrey));
    const int centre = width / 2;
    device.drawText("Color", ovRect(centre - kLabelHalfWidth, 0, centre + kLabelHalfWidth, kLabelHeight), 1, false);
    device.drawText("Transparency",
                    ovRect(centre - kLabelHalfWidth, height - kLabelHeight, centre + kLabelHalfWidth, height), 1,
                    false);
    // The device stays in use after the labels, so the text colour it came with is put back.
    SetTextColor(device.dc(), previous);
}

// A pentagon pointing at the bar, filled black when selected, white with a bevel otherwise, with the stop's
// colour in its square.
void drawStopMarker(ovDevice& device, const ColorStop& stop, int x, bool opacity, int barHeight) {
    // Moves the opacity marker with the bar's height: its tip, at y - 1, is barHeight + 33, while
    // the colour marker's tip stays at 30.
    const int y = barHeight + 34;
    const ovPoint colorShape[] = {{x - 5, 13}, {x + 6, 13}, {x + 6, 24}, {x, 30}, {x - 5, 24}};
    const ovPoint opacityShape[] = {{x - 5, y + 17}, {x + 6, y + 17}, {x + 6, y + 6},
                                    {x, y - 1},      {x - 5, y + 5},  {x - 5, y + 16}};
    // The two shapes differ in length and the chosen array decays to a pointer, so the point count
    // has to be switched along with it.
    const ovRegion region(opacity ? opacityShape : colorShape, opacity ? 6 : 5);
    device.fillRegion(region, stop.selected ? ovBrush(0, 0, 0) : ovBrush(65535, 65535, 65535));
    if (!stop.selected) {
        const COLORREF white = RGB(255, 255, 255), shadow = grey16(kBevelShadowGrey);
        if (opacity) {
            ovStrokeLines(device, white, 1, {{x - 4, y + 15}, {x - 4, y + 5}, {x, y + 1}});
            ovStrokeLines(device, shadow, 1, {{x + 1, y + 1}, {x + 5, y + 6}, {x + 5, y + 16}, {x - 4, y + 16}});
        } else {
            ovStrokeLines(device, white, 1, {{x - 4, 23}, {x - 4, 14}, {x + 5, 14}});
            ovStrokeLines(device, shadow, 1, {{x + 5, 14}, {x + 5, 24}, {x, 29}});
        }
    }
    // The outline follows the fill and the bevel, so that neither covers it.
    device.frameRegion(region, ovBrush(0, 0, 0));
    const ovRect square = opacity ? ovRect(x - 3, y + 8, x + 4, y + 15) : ovRect(x - 3, 15, x + 4, 22);
    device.fillRect(square, ovBrush(stop.color));
}

} // namespace

// Needs a gradient: onPaint calls this only after checking for one, and also deals with a failure
// to render.
void VellGradient::renderStrip() {
    // The bar is an unrotated linear gradient, rendered once per change and then only copied.
    strip_ = renderGradientPicture(*gradient_, bar_.width(), bar_.height(), GradientPictureOptions{});
}

void VellGradient::drawMarkers(ovDevice& device) {
    for (bool opacity : {false, true}) {
        const DynArray<ColorStop>& list = gradient_->stops(opacity);
        // From the last to the first, so that a stop earlier in the list lies on top.
        for (int i = list.count() - 1; i >= 0; --i)
            drawStopMarker(device, list[i], markerX(list[i].position), opacity, bar_.height());
    }
}

bool VellGradient::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client(0, 0, width_, height_);
    ovFillRect(device, client, ovColorRef(ovColor(1)));
    device.frameRect(ovRect(bar_.left() - 2, bar_.top() - 2, bar_.right() + 2, bar_.bottom() + 2),
                     ovBrush(kFrameGrey, kFrameGrey, kFrameGrey));
    drawTicks(device, bar_, height_);
    drawLabels(device, width_, height_);
    if (gradient_ != nullptr) {
        if (strip_ == nullptr) {
            // A bar that cannot be made leaves the frame, ticks, labels and markers.
            try {
                renderStrip();
            } catch (...) {
                // Leaves the strip null, so the next paint tries again.
                strip_.reset();
            }
        }
        if (strip_ != nullptr) strip_->draw(device, bar_.left(), bar_.top(), 0, 0, 0);
        drawMarkers(device);
    }
    if (banding_) device.drawSelectionFrame(band_);
    device.copyTo(&paint);
    return false;
}
