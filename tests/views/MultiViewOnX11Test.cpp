// The multi-view's layout 4 on the X11 display, as ImageMagick's import sees the screen: 7-pixel gaps of the
// background grey between the panes and 27-pixel camera bars over the views, at the pixels the pane geometry
// gives. Skipped on other back-ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneViewFixture.h"
#include "ToolkitTestWindows.h"
#include "X11Tools.h"
#include "views/MultiViewPanes.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneViewTopMenu.h"

using viewtest::SceneViewFixture;

namespace {

constexpr int W = 400, H = 300;

class MultiViewOnX11 : public SceneViewFixture {
protected:
    void SetUp() override {
        if (!toolkittest::onX11()) GTEST_SKIP() << "needs the X11 back-end";
        SceneViewFixture::SetUp();
        window.reset(toolkittest::makePopup(W, H, "layout four"));
        multi = std::make_unique<VellMultiSceneView>(ovRect(0, 0, W, H), window.get(), 2);
        for (int i = 0; i < 4; ++i) {
            views.push_back(
                std::make_unique<VellSceneView>(context, ovRect(0, 0, 10, 10), window.get(), 10 + i, "|CamTop", true));
            multi->addView(views.back().get(), true);
        }
        multi->setLayout(kLayoutFour, true);
        window->show();
        ASSERT_TRUE(toolkittest::runTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^layout four$"}));
    }
    void TearDown() override {
        if (!multi) return;
        multi.reset();
        views.clear();
        window.reset();
        SceneViewFixture::TearDown();
    }

    std::unique_ptr<ovWindow> window;
    std::unique_ptr<VellMultiSceneView> multi;
};

} // namespace

TEST_F(MultiViewOnX11, LayoutFourShowsItsGapsAndCameraBarsWhereThePanesSay) {
    const MultiViewGeometry geometry{kLayoutFour, W, H};
    const ovRect first = paneRect(geometry, 0), second = paneRect(geometry, 1), third = paneRect(geometry, 2);
    constexpr std::uint32_t kGapGrey = 0x3c3c3c; // 0.237 of full scale
    toolkittest::ScreenShot shot;
    auto at = [&](int x, int y) { return shot.at(toolkittest::onScreen(multi.get(), x, y)); };
    // The screen is read again until the four views and the gaps have been painted.
    const int viewY = first.top() + VellSceneViewTopMenu::kHeight + 30;
    const DWORD end = GetTickCount() + 10000;
    bool painted = false;
    while (!painted && GetTickCount() < end) {
        kinemora::win::dispatchPending();
        shot = toolkittest::takeScreenShot("kinemora-layout-four.png");
        painted = shot.width > 0 && at(first.right() + 3, 100) != 0 && at(50, viewY) != 0 &&
                  at(50, viewY) == at(W - 50, viewY) && at(50, viewY) == at(50, H - 20) &&
                  at(50, viewY) == at(W - 50, H - 20);
    }
    ASSERT_TRUE(painted);
    const std::uint32_t viewColour = at(50, viewY);
    // The gap between the columns is 7 pixels of grey, with the views on both sides.
    EXPECT_EQ(second.left() - first.right(), 7);
    for (int x = first.right(); x < second.left(); ++x) EXPECT_EQ(at(x, 100), kGapGrey) << "x " << x;
    EXPECT_EQ(at(first.right() - 1, 100), viewColour);
    EXPECT_EQ(at(second.left(), 100), viewColour);
    // So is the gap between the rows (away from the divider's grips).
    for (int y = first.bottom(); y < third.top(); ++y) EXPECT_EQ(at(30, y), kGapGrey) << "y " << y;
    // Each view starts 27 pixels below its pane's top: the camera bar fills those.
    for (const ovRect& pane : {first, third}) {
        const int viewTop = pane.top() + VellSceneViewTopMenu::kHeight;
        EXPECT_EQ(VellSceneViewTopMenu::kHeight, 27);
        EXPECT_NE(at(100, viewTop - 1), viewColour) << pane.top();
        EXPECT_NE(at(100, pane.top()), viewColour) << pane.top();
        EXPECT_EQ(at(100, viewTop), viewColour) << pane.top();
    }
}
