// ovToolTipWindow: the toolkit's own tooltip popup.
#include "toolkit/ovToolTipWindow.h"

#include <algorithm>
#include <cstdio>

#include "platform/win/WinUser.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovWindowToolTips.h"
#include "toolkit/ovPaintDevice.h"

namespace {
// Shows a popup sized to its text near a given point and, on a click, swaps the short tip for the
// longer help text in the same place. showFor stores the texts and expanded_, measures, places and
// shows the window. onPaint later draws from that same stored state, so size and drawing agree
// only when changes go through showFor. A click calls showFor again with the stored texts.
ovToolTipWindow* currentToolTip = nullptr;
constexpr int kOffsetX = 12, kOffsetY = 16;
constexpr int kMarkerWidth = 10;
} // namespace

ovToolTipWindow* ovCurrentToolTipWindow() {
    return currentToolTip;
}

ovToolTipWindow::ovToolTipWindow(const ovRect& bounds, int anchor)
    : ovWindow(bounds, nullptr, "", {.initiallyVisible = false, .popup = true}), anchor_(anchor) {
    markAsToolTipPopup();
    create();
    setBackgroundColor(ovColor(65535, 65535, 52428, ovColor::kRGB), false);
    currentToolTip = this;
}

ovToolTipWindow::~ovToolTipWindow() {
    // A newer tip may have taken the pointer since this one was built, so only the window it still
    // names may clear it.
    if (currentToolTip == this) currentToolTip = nullptr;
}

void ovToolTipWindow::show() {
    ovWindow::show();
}
void ovToolTipWindow::hide() {
    ovWindow::hide();
}

void ovToolTipWindow::showFor(ovWindow* target, const char* text, const char* helpText, int x, int y, bool expanded) {
    target_ = target;
    // The texts are kept as given, whatever the program-wide tooltip switch says.
    ovWindowToolTips& texts = toolTipTexts();
    // A null text is stored as an empty one, and a text longer than the buffer is cut at its end.
    std::snprintf(texts.toolTip, sizeof texts.toolTip, "%s", text ? text : "");
    std::snprintf(texts.helpText, sizeof texts.helpText, "%s", helpText ? helpText : "");
    expanded_ = expanded;
    const char* shown = expanded ? texts.helpText : texts.toolTip;

    int w = 0, h = 0;
    {
        ovDevice device(this, true);
        ovFont font(0);
        font.select(&device);
        w = device.textWidth(shown);
        h = device.textHeight(shown);
    }
    ovRect r;
    // Only the width and height of this rectangle are used later. A text of 80 by 13 gives 90 by
    // 18, or 100 by 18 when the collapsed tip also has the help marker.
    r.setOriginSize(x + kOffsetX, y + kOffsetY, w + 10, h + 5);
    if (!expanded && hasHelp()) r.setRight(r.right() + kMarkerWidth);

    int dx = kOffsetX, dy = kOffsetY;
    ovWindow* host = target ? target->hostWindow() : nullptr;
    if (host && shown[0]) {
        int hostX = 0, hostY = 0, hostW = 0, hostH = 0;
        host->getScreenPosition(hostX, hostY);
        host->getWindowSize(hostW, hostH);
        // Keep the tip's corner at least 6 pixels inside the host's right and bottom edges.
        const int maxX = hostX + hostW - 6, maxY = hostY + hostH - 6;
        // With maxX 500 and x 495, the offset shrinks from 12 to 5. With x 510 it becomes 0, so
        // this step never puts the tip left of the point.
        if (x + dx > maxX) dx = std::max(0, maxX - x);
        if (y + dy > maxY) dy = std::max(0, maxY - y);
    }
    setClientSize(r.width(), r.height());
    setStoredBounds(ovRect(0, 0, r.width(), r.height()));
    keepOnScreen(x + dx, y + dy);
    show();
    if (host) host->invalidate();
    invalidate();
}

void ovToolTipWindow::keepOnScreen(int x, int y) {
    int w = 0, h = 0;
    getWindowSize(w, h);
    const int sw = ovScreenWidth(), sh = ovScreenHeight();
    // Reads the real window size, so showFor sets the client size first. On a screen 1920 wide, a
    // 200 wide tip at 1800 moves to 1715; a start outside the screen's range is left alone.
    if (x + w > sw - 5 && x >= 0 && x < sw) x = sw - w - 5;
    if (y + h > sh - 5 && y >= 0 && y < sh) y = sh - h - 5;
    moveTo(x, y);
}

bool ovToolTipWindow::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    paintBackground(device);
    ovFont font(0);
    font.select(&device);
    ovRect client;
    getClientRect(client);
    ovRect textArea = client;
    if (!expanded_ && hasHelp()) {
        const ovRect marker(0, 0, kMarkerWidth, client.height());
        ovBrush fill = overMarker_ ? ovBrush(51400, 51400, 41120) : ovBrush(65535, 65535, 52428);
        device.fillRect(marker, fill);
        device.drawText("?", marker, 3, false);
        device.moveTo(kMarkerWidth, 0);
        device.lineTo(kMarkerWidth, client.height());
        textArea.setLeft(kMarkerWidth);
    }
    textArea.inset(5, 5);
    // A very low window would turn inside out after the inset, so its height stops at zero.
    textArea.setBottom(std::max(textArea.bottom(), textArea.top()));
    device.drawText(expanded_ ? helpText() : toolTip(), textArea, 2, true);
    font.deselect();
    device.copyTo(&paint);
    return false;
}

bool ovToolTipWindow::onMouseMove(ovEvent& event) {
    overMarker_ = !expanded_ && hasHelp() && event.position.x() < 11;
    invalidate();
    return false;
}

bool ovToolTipWindow::onMouseUp(ovEvent&) {
    if (!hasHelp()) return false;
    int x = 0, y = 0;
    getScreenPosition(x, y);
    // showFor prints into the window's own text buffers, and snprintf must not read from the
    // buffer it writes, so the texts go through local copies.
    char tip[kToolTipSize], help[kHelpTextSize];
    std::snprintf(tip, sizeof tip, "%s", toolTip());
    std::snprintf(help, sizeof help, "%s", helpText());
    // Taking the offsets off cancels the ones showFor adds: a tip at x 300 passes 288 and lands at
    // 300 again unless an edge pulls it in.
    showFor(target_, tip, help, x - kOffsetX, y - kOffsetY, true);
    return false;
}
