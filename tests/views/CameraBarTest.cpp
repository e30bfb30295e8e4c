// The camera bar and the lens dialog: the lens titles a camera's lens-type text shows, the focal lengths the
// dialog takes, the menus the built-in cameras hide, and the View menu recording the main camera's pose.
#include <gtest/gtest.h>

#include "SceneViewFixture.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "views/CameraBarLabels.h"
#include "views/VellLensDialog.h"
#include "views/VellSceneViewTopMenu.h"

using viewtest::SceneViewFixture;

namespace {

// A text starting with # carries a length in millimetres and has no menu item, so "#135" gives
// "135 mm" and item 0. A single digit picks a preset whose item is 10503 plus the digit: "3" gives
// 10506, "6" gives 10509. "7" matches no preset and leaves the title empty, while an empty text
// reads like "0".
TEST(CameraBarLabels, LensTitlesFollowTheLensTypeText) {
    const struct {
        const char* lensType;
        const char* title;
        int item;
    } cases[] = {
        {"#135", "135 mm", 0}, {"3", "Normal Lens", 10506}, {"0", "Orthographic", 10503}, {"6", "Wildlife", 10509},
        {"7", "", 0},          {"", "Orthographic", 10503},
    };
    for (const auto& c : cases) {
        const LensTitle title = lensTitleOf(c.lensType);
        EXPECT_EQ(title.text, c.title) << '"' << c.lensType << '"';
        EXPECT_EQ(title.item, c.item) << '"' << c.lensType << '"';
    }
    EXPECT_STREQ(lensChosenTitle(10506), "Normal") << "choosing the item says less than refreshing";
    EXPECT_STREQ(cameraSlotLabel(1, true), "Comp Camera (Locked)");
    EXPECT_STREQ(cameraSlotLabel(8, false), "Top Camera");
}

// The second column is 1 where the length is accepted. Both limits are inclusive, so the rows sit
// right at the edges: 1 fails and 2 passes, 10000 passes and 10001 fails.
TEST(CameraBarLabels, TheLensDialogTakesTwoToTenThousandMillimetres) {
    const int cases[][2] = {{1, 0}, {2, 1}, {50, 1}, {10000, 1}, {10001, 0}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) EXPECT_EQ(acceptsFocalLength(c[0]), c[1] == 1) << c[0];
}

TEST(CameraBarLabels, OkWithALengthOutOfRangeKeepsTheDialogOpen) {
    for (const char* typed : {"1", "10001", "abc"}) {
        LensDialogResult result{50, false};
        VellLensDialog dialog(ovRect(0, 0, 190, 115), "", &result);
        dialog.field()->setText(typed);
        ovEvent ok;
        ok.commandId = VellLensDialog::kOk;
        // The command counts as handled even when the length is refused, so only the accepted
        // flag, which starts out false, tells the two outcomes apart.
        EXPECT_TRUE(dialog.onCommand(ok));
        EXPECT_FALSE(result.accepted) << typed;
    }
}

class CameraBarTest : public SceneViewFixture {
protected:
    void SetUp() override {
        SceneViewFixture::SetUp();
        orbitCamera("dflt_cam");
        orbitCamera("|CamAlt1");
    }
    void TearDown() override {
        // The bar was built on the fixture's parent window and a view, so it goes before the base
        // class tears down.
        bar.reset();
        SceneViewFixture::TearDown();
    }
    // The returned reference lasts until the next call or TearDown. The new bar is constructed
    // before the assignment destroys the previous one.
    VellSceneViewTopMenu& barFor(VellSceneView& view) {
        bar = std::make_unique<VellSceneViewTopMenu>(ovRect(0, 0, 400, 27), parent.get(), view.cameraName(), &view);
        return *bar;
    }
    std::unique_ptr<VellSceneViewTopMenu> bar;
};

TEST_F(CameraBarTest, BuiltInCamerasHideTheLensAndViewMenus) {
    VellSceneView& view = makeView("|CamAlt1");
    VellSceneViewTopMenu& b = barFor(view);
    parent->show();
    b.setCameraSlot(8);
    EXPECT_STREQ(b.cameraName(), "|CamTop");
    EXPECT_TRUE(b.menu(VellSceneViewTopMenu::kLensMenu)->isHidden());
    EXPECT_TRUE(b.menu(VellSceneViewTopMenu::kViewMenu)->isHidden());
    EXPECT_FALSE(b.menu(VellSceneViewTopMenu::kCameraMenu)->isHidden());
    // Leaving the built-in camera must bring both menus back on the same bar.
    b.setCameraSlot(2);
    EXPECT_STREQ(b.cameraName(), "|CamAlt1");
    EXPECT_FALSE(b.menu(VellSceneViewTopMenu::kLensMenu)->isHidden());
    EXPECT_FALSE(b.menu(VellSceneViewTopMenu::kViewMenu)->isHidden());
    b.setCameraSlot(12);
    EXPECT_STREQ(b.cameraName(), "|CamAlt1") << "an unknown slot keeps the name";
}

TEST_F(CameraBarTest, ARefreshedLensTitleShowsTheTypedLength) {
    VellSceneView& view = makeView("|CamAlt1");
    VellSceneViewTopMenu& b = barFor(view);
    b.refreshLensTitle("#135");
    EXPECT_EQ(b.lensTitle(), "135 mm");
    b.refreshLensTitle("3");
    EXPECT_EQ(b.lensTitle(), "Normal Lens");
}

TEST_F(CameraBarTest, OnlyTheMainCameraRecordsAViewCommandIntoThePose) {
    for (const char* camera : {"dflt_cam", "|CamAlt1"}) {
        int recorded = 0;
        // Set again on each pass, because the callback counts into that pass's own local counter.
        context.input.recordPoseEdit = [&](bool) { ++recorded; };
        VellSceneView& view = makeView(camera);
        VellSceneViewTopMenu& b = barFor(view);
        ovEvent top;
        // The command id names the menu and the value names the item picked in it.
        top.commandId = VellSceneViewTopMenu::kViewMenu;
        top.value = 10520;
        // Handled for both cameras; only the recording differs.
        EXPECT_TRUE(b.onCommand(top));
        EXPECT_EQ(recorded, std::string(camera) == "dflt_cam" ? 1 : 0) << camera;
        EXPECT_EQ(view.showsMainCamera(), std::string(camera) == "dflt_cam") << camera;
    }
}

} // namespace
