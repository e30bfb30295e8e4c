// ovFrameHolderWindow: the window that covers the workspace area of the frame window and holds its frames.
#include "toolkit/ovFrameHolderWindow.h"

#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

namespace {

constexpr int kStrip = 4;

} // namespace

const ovColor& ovWorkspaceGrey() {
    // The fraction of full scale is truncated to a whole 16-bit level: 0.237 * 65535 = 15531.795
    // gives 15531, used for red, green and blue alike. The static is built on the first call, and
    // callers share it by reference.
    static const int level = static_cast<int>(0.237 * 65535);
    static const ovColor grey(level, level, level);
    return grey;
}

const ovColor& ovDropHighlightColor() {
    static const ovColor highlight(65535, static_cast<int>(0.91 * 65535), 0);
    return highlight;
}

ovFrameHolderWindow::ovFrameHolderWindow(const ovRect& rect, ovFrameWindow* frameWindow)
    : ovPanel(rect, frameWindow, "Frame Holder", kHolderKind), frameWindow_(frameWindow) {
    setBackgroundColor(ovWorkspaceGrey(), false);
}

bool ovFrameHolderWindow::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const int w = client.width(), h = client.height();
    // The order left, right, top, bottom is relied on below: an edge code of 2 picks strips[0],
    // the left strip, and 5 picks strips[3], the bottom one. Reordering the strips would light the
    // wrong edge.
    const ovRect strips[] = {ovRect(0, 0, kStrip, h), ovRect(w - kStrip, 0, w, h), ovRect(0, 0, w, kStrip),
                             ovRect(0, h - kStrip, w, h)};
    const ovBrush grey(ovWorkspaceGrey());
    for (const ovRect& strip : strips) paint.fillRect(strip, grey);
    const int edge = frameWindow_ != nullptr ? frameWindow_->edgeHighlight() : 0;
    // Painted after the grey so that it covers it; codes outside 2 to 5 leave the border plain.
    if (edge >= 2 && edge <= 5) paint.fillRect(strips[edge - 2], ovBrush(ovDropHighlightColor()));
    return false;
}
