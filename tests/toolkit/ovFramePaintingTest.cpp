// Frames are drawn from the tab-row pictures: nothing before the application hands them over,
// then selected and other tabs, the close box and the grey border from the pictures' pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ToolkitTestWindows.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTabPictures.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovPanel.h"

namespace kw = kinemora::win;

namespace {

struct FramePainting : ::testing::Test {
    void SetUp() override {
        window = std::make_unique<ovFrameWindow>(ovRect(0, 0, 600, 400), nullptr, "paint", false,
                                                 ovWindowOptions{.popup = true}, nullptr);
        for (int kind = 0; kind < 2; ++kind) {
            panels.push_back(new ovPanel(ovRect(0, 0, 50, 50), window->holder(), "Tab", kind));
            frame()->addPanel(panels.back(), kind == 0);
        }
        window->show();
    }
    void TearDown() override {
        window.reset();
        for (ovPanel* panel : panels) delete panel;
    }
    ovFrame* frame() { return window->tree()->root()->frame; }
    kw::Capture paint() {
        frame()->invalidateNow();
        kw::dispatchPending();
        return kw::captureWindow(frame()->nativeHandle(), false);
    }
    std::unique_ptr<ovFrameWindow> window;
    std::vector<ovPanel*> panels;
};

} // namespace

TEST_F(FramePainting, WithoutThePicturesAFrameDrawsNothingAndWithThemItDrawsItsTabRow) {
    const int top = frame()->tabRowTop();
    const int selectedLeft = ovFrame::kBorder, otherLeft = selectedLeft + frame()->tabWidth(0) + ovFrame::kTabGap;
    const kw::Capture before = paint();
    EXPECT_NE(before.at(selectedLeft + 12, top + 14), 0xB4B4B4u);

    const ovFrameTabPictures pictures;
    const kw::Capture after = paint();
    EXPECT_EQ(after.at(selectedLeft + 30, top + 14), 0xB4B4B4u);        // selected tab's middle
    EXPECT_EQ(after.at(otherLeft + 30, top + 14), 0x5A5A5Au);           // the other tab's middle
    EXPECT_EQ(after.at(selectedLeft + 10 + 2, top + 6 + 2), 0x141414u); // the close box
    EXPECT_EQ(after.at(otherLeft + 10 + 2, top + 6 + 2), 0x5A5A5Au);    // only the selected tab has one
    const std::uint32_t grey = 0x3C3C3C;
    EXPECT_EQ(after.at(1, after.height / 2), grey);
    EXPECT_EQ(after.at(after.width - 2, top + 8), grey); // the tab row after the last tab
    EXPECT_FALSE(frame()->laidOut());
}

TEST_F(FramePainting, AnOverflowingTabRowDrawsTheThumbAboveTheTabs) {
    const ovFrameTabPictures pictures;
    for (int kind = 2; kind < 14; ++kind) {
        panels.push_back(new ovPanel(ovRect(0, 0, 50, 50), window->holder(), "A long tab title", kind));
        frame()->addPanel(panels.back(), false);
    }
    ASSERT_TRUE(frame()->tabsOverflow());
    EXPECT_EQ(frame()->tabRowTop(), 13);
    const kw::Capture shot = paint();
    // The grip's dark dots lie in the middle of the thumb, on its third row.
    const int thumbLeft = ovFrame::kBorder + frame()->thumbPosition();
    const int gripLeft = thumbLeft + 3 + (frame()->thumbWidth() - 6 - 15) / 2;
    EXPECT_EQ(shot.at(gripLeft + 2, ovFrame::kBorder + 2 + 2), 0x2A2A2Au);
    EXPECT_EQ(shot.at(thumbLeft + 1, ovFrame::kBorder + 2 + 3), 0x6E6E6Eu);
}

TEST_F(FramePainting, AResizedFrameStartsItsPictureAfreshAndKeepsItBetweenPaints) {
    const ovFrameTabPictures pictures;
    paint();
    const ovRect root = window->tree()->root()->currentRect();
    window->tree()->resize(ovRect(root.left(), root.top(), root.right() - 150, root.bottom()));
    window->layoutFrames();
    paint();
    window->tree()->resize(root);
    window->layoutFrames();
    const kw::Capture wide = paint();
    const int oldRight = wide.width - 150 - 1, middle = wide.height / 2;
    ASSERT_GT(oldRight, ovFrame::kBorder);
    // The narrow paint's right border lies inside the panel area, which the frame leaves to its panels: a new
    // size starts from a black picture, so no stale border stays there.
    EXPECT_EQ(wide.at(oldRight, middle), 0u);
    EXPECT_EQ(wide.at(wide.width - 1, middle), 0x3C3C3Cu);
    // Painting again at the same size draws the same picture.
    const kw::Capture again = paint();
    EXPECT_EQ(again.pixels, wide.pixels);
}
