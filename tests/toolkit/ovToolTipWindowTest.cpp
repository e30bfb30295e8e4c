// Tests of ovToolTipWindow: shows the tip beside the pointer and expands into the help text; stays on the screen.
#include <gtest/gtest.h>

#include <memory>

#include "RecordingWindow.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovToolTipWindow.h"

using toolkittest::RecordingWindow;
namespace kw = kinemora::win;

TEST(ToolTipWindow, ShowsTheTipBesideThePointerAndExpandsIntoTheHelpText) {
    RecordingWindow target(ovRect(0, 0, 400, 300), nullptr, "target", {.popup = true});
    target.create();
    int targetX = 0, targetY = 0;
    target.getScreenPosition(targetX, targetY);
    {
        ovToolTipWindow tip(ovRect(0, 0, 10, 10), 0);
        EXPECT_EQ(ovCurrentToolTipWindow(), &tip);
        EXPECT_TRUE(tip.isHidden());
        tip.showFor(&target, "Extrude depth", "The depth of the extrusion in scene units.", targetX + 50, targetY + 60,
                    false);
        EXPECT_FALSE(tip.isHidden());
        EXPECT_EQ(tip.target(), &target);
        int x = 0, y = 0;
        tip.getScreenPosition(x, y);
        EXPECT_EQ(x, targetX + 50 + 12);
        EXPECT_EQ(y, targetY + 60 + 16);
        ovRect client;
        tip.getClientRect(client);
        int textWidth = 0;
        {
            ovDevice device(&tip, true);
            ovFont font(0);
            font.select(&device);
            textWidth = device.textWidth("Extrude depth");
        }
        EXPECT_EQ(client.width(), textWidth + 10 + 10); // room for the help marker
        UpdateWindow(tip.nativeHandle());
        InvalidateRect(tip.nativeHandle(), nullptr, FALSE);
        UpdateWindow(tip.nativeHandle());
        auto pixels = kw::captureWindow(tip.nativeHandle());
        EXPECT_EQ(pixels.at(client.width() - 2, 1), 0xFFFFCCu); // light yellow

        // Over the marker the strip darkens; a click expands the tip into its help text.
        kw::injectMouseMove(x + 3, y + 3);
        kw::dispatchPending();
        EXPECT_TRUE(tip.isOverMarker());
        kw::injectMouseButton(0, true);
        kw::injectMouseButton(0, false);
        kw::dispatchPending();
        EXPECT_TRUE(tip.isExpanded());
        tip.getClientRect(client);
        EXPECT_GT(client.width(), textWidth + 20);
        int ex = 0, ey = 0;
        tip.getScreenPosition(ex, ey);
        EXPECT_EQ(ex, x); // in place
        EXPECT_EQ(ey, y);
    }
    EXPECT_EQ(ovCurrentToolTipWindow(), nullptr);
}

TEST(ToolTipWindow, StaysOnTheScreen) {
    ovToolTipWindow tip(ovRect(0, 0, 10, 10), 0);
    tip.showFor(nullptr, "A tip near the corner", nullptr, 0, 0, false);
    int w = 0, h = 0;
    tip.getWindowSize(w, h);
    tip.keepOnScreen(ovScreenWidth() - 3, ovScreenHeight() - 3);
    int x = 0, y = 0;
    tip.getScreenPosition(x, y);
    EXPECT_EQ(x, ovScreenWidth() - w - 5);
    EXPECT_EQ(y, ovScreenHeight() - h - 5);
}

TEST(ToolTipWindow, NearTheHostsEdgesTheTipIsPulledBackInside) {
    RecordingWindow target(ovRect(20, 20, 400, 300), nullptr, "target", {.popup = true});
    target.create();
    int targetX = 0, targetY = 0, targetW = 0, targetH = 0;
    target.getScreenPosition(targetX, targetY);
    target.getWindowSize(targetW, targetH);
    struct Case {
        int px, py; // the pointer, from the host's corner
        const char* text;
        int expectX, expectY; // the tip, from the host's corner
    } cases[] = {
        {50, 60, "Depth", 50 + 12, 60 + 16},                                  // room enough: the usual offsets
        {targetW - 10, 60, "Depth", targetW - 6, 60 + 16},                    // pulled back from the right edge
        {50, targetH - 8, "Depth", 50 + 12, targetH - 6},                     // pulled back from the bottom edge
        {targetW - 2, targetH - 2, "Depth", targetW - 2, targetH - 2},        // past the limit: no offset at all
        {targetW - 10, targetH - 8, "", targetW - 10 + 12, targetH - 8 + 16}, // an empty tip is not pulled back
    };
    for (const Case& c : cases) {
        ovToolTipWindow tip(ovRect(0, 0, 10, 10), 0);
        tip.showFor(&target, c.text, nullptr, targetX + c.px, targetY + c.py, false);
        int x = 0, y = 0;
        tip.getScreenPosition(x, y);
        EXPECT_EQ(x - targetX, c.expectX) << c.px << "," << c.py;
        EXPECT_EQ(y - targetY, c.expectY) << c.px << "," << c.py;
    }
}
