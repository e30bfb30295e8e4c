// The 3D Preview stand-in built into a window: a shelf over a multi-view of four views with camera bars, laid out
// as the workspace keeps it.
#include <gtest/gtest.h>

#include "ToolkitTestWindows.h"
#include "document/VellSceneManager.h"
#include "panels/Vell3DPanel.h"
#include "toolkit/ovWindow.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellSceneViewTopMenu.h"
#include "views/VellToolShelf.h"

namespace {

TEST(Preview3DPanel, BuildsFourViewsUnderTheShelfInTheKeptLayout) {
    std::unique_ptr<ovWindow> parent(toolkittest::makePopup(407, 336));
    VellSceneManager scenes;
    SceneViewContext context;
    context.scenes = &scenes;
    Vell3DPanel panel;
    const AString cameras[4] = {AString(), AString::fromCString("|CamAlt1"), AString(), AString()};
    panel.setViews(Vell3DPanel::kFour, 0.5, 0.5, cameras);
    panel.build(context, parent.get(), ovRect(0, 0, 407, 336));
    ASSERT_NE(panel.multiView(), nullptr);
    EXPECT_EQ(panel.multiView()->layout(), 4);
    EXPECT_EQ(panel.multiView()->viewCount(), 4);
    EXPECT_EQ(panel.shelf()->currentTool(), ToolShelfId::kTumble);
    EXPECT_STREQ(panel.cameraName(1).cString(), "dflt_cam");
    EXPECT_STREQ(panel.cameraName(2).cString(), "|CamAlt1");
    ovRect first, strip;
    panel.view(0)->getBounds(first);
    panel.multiView()->topMenu(0)->getBounds(strip);
    EXPECT_EQ(strip.height(), VellSceneViewTopMenu::kHeight);
    EXPECT_EQ(first.top(), VellSceneViewTopMenu::kHeight);
    EXPECT_EQ(first.right(), firstPaneExtent(407, 0.5));
    panel.setViews(Vell3DPanel::kTwoHorizontal, 0.3, 0.5, cameras);
    EXPECT_EQ(panel.multiView()->layout(), 3);
    EXPECT_DOUBLE_EQ(panel.horizontalSplit(), 0.3);
    EXPECT_TRUE(panel.view(2)->isHidden());
}

} // namespace
