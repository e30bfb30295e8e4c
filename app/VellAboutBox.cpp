// VellAboutBox: the about box in splash mode, and the start-up splash that shows it.
#include "app/VellAboutBox.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Draws a product name and version into an off-screen picture, and runs a timed splash around that
// window. showStartupSplash makes the window, forces a repaint, then waits on the SplashClock it
// is given and reports the time measured by that same clock. The wait uses both functions of the
// clock, so a clock whose sleep does not move its seconds forward would keep the loop running.
constexpr int kSplashBackground = RGB(238, 238, 238);
// The wait is cut into short sleeps so that a splash never oversleeps its minimum by much.
constexpr double kSleepStep = 0.05;

} // namespace

// Only the pointer to the version text is kept, so the text must outlive the box.
VellAboutBox::VellAboutBox(const ovRect& bounds, const char* productName, const char* versionText)
    : ovWindow(bounds, nullptr, productName, {.initiallyVisible = false, .popup = true}), versionText_(versionText) {}

bool VellAboutBox::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    // Everything is drawn off screen and copied in one go at the end, so the background fill is
    // not seen without its text.
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    ovFillRect(device, client, kSplashBackground);
    const int line = device.textHeight("X");
    // The two lines meet at the middle: in a client area 300 high with a text height of 16, the
    // name takes 134 to 150 and the version 150 to 166.
    const int middle = (client.top() + client.bottom()) / 2;
    SetTextColor(device.dc(), RGB(0, 0, 0));
    device.drawText(title(), ovRect(client.left(), middle - line, client.right(), middle), 1, false);
    device.drawText(versionText_, ovRect(client.left(), middle, client.right(), middle + line), 1, false);
    device.copyTo(&paint);
    return false;
}

// A steady clock is used because a change of the system time cannot make it jump; its absolute
// value means nothing, so callers take differences.
SplashClock SplashClock::wallClock() {
    return {[] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
            [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

double showStartupSplash(const char* productName, const char* versionText, double minimumSeconds,
                         const SplashClock& clock) {
    auto splash = std::make_unique<VellAboutBox>(ovRect(0, 0, VellAboutBox::kSplashWidth, VellAboutBox::kSplashHeight),
                                                 productName, versionText);
    splash->show();
    splash->invalidate();
    ovRepaintAll();
    // Read after the repaint, so that the time spent painting does not count towards the minimum.
    const double painted = clock.seconds();
    // With a minimum of 0.12 and exact sleeps the steps are 0.05, 0.05 and 0.02; a minimum of zero
    // or less skips the loop.
    for (double waited = 0; waited < minimumSeconds; waited = clock.seconds() - painted) {
        clock.sleep(std::min(kSleepStep, minimumSeconds - waited));
    }
    const double stood = clock.seconds() - painted;
    splash->hide();
    return stood;
}
