// A render window as a render driver makes it, on the headless display (a 1920 x 1080 screen) where the
// set-up window has no document area: a picture smaller than the screen gets a window exactly its size, centred;
// a larger one starts at the screen's corner and stops one pixel inside the screen, its bars scrolling by what
// does not fit.
#include "panels/output/VellRenderWindow.h"

#include "render/image/ImageBuffer.h"
#include "toolkit/ovRect.h"
#include "toolkit/ovScrollbar.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Shown {
    ovRect outer, client;
    int horizontalRange = 0, verticalRange = 0;
};

// The window made for a picture of the size, fitted as the drivers fit it.
Shown fittedWindow(int width, int height) {
    auto picture = std::make_unique<ImageBuffer>(width, height, ImageBuffer::kByte);
    const RGBAColor grey{0.5f, 0.5f, 0.5f, 1.0f};
    VellRenderWindow window(ovRect(0, 0, width, height), "shot_0005.png", std::move(picture), grey, grey, nullptr);
    window.fitToImage();
    Shown shown;
    window.getWindowRect(shown.outer);
    window.getClientRect(shown.client);
    shown.horizontalRange = window.horizontalBar()->maximum();
    shown.verticalRange = window.verticalBar()->maximum();
    return shown;
}

TEST(RenderWindowFit, ASmallPictureGetsAWindowOfItsSizeCentredOnTheScreen) {
    const Shown shown = fittedWindow(640, 480);
    EXPECT_EQ(shown.client.width(), 640);
    EXPECT_EQ(shown.client.height(), 480);
    EXPECT_EQ(shown.horizontalRange, 0);
    EXPECT_EQ(shown.verticalRange, 0);
    EXPECT_NEAR(shown.outer.left() + shown.outer.width() / 2, ovScreenWidth() / 2, 30);
    EXPECT_NEAR(shown.outer.top() + shown.outer.height() / 2, ovScreenHeight() / 2, 30);
}

TEST(RenderWindowFit, APictureLargerThanTheScreenStaysOnItAndScrolls) {
    const Shown shown = fittedWindow(2400, 1300);
    EXPECT_EQ(shown.outer.left(), 0);
    EXPECT_EQ(shown.outer.top(), 0);
    EXPECT_EQ(shown.outer.right(), ovScreenWidth() - 1);
    EXPECT_EQ(shown.outer.bottom(), ovScreenHeight() - 1);
    EXPECT_EQ(shown.horizontalRange, 2400 - shown.client.width());
    EXPECT_EQ(shown.verticalRange, 1300 - shown.client.height());
    EXPECT_GT(shown.horizontalRange, 480);
}

} // namespace
