// The program's 3D Preview panel: built inside its workspace panel, it shows the document's current scene through
// the main camera, and an object made in the scene is painted where the camera sees it.
#include "tests/app/ObjectManagerFixture.h"

#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "tests/views/SceneViewReadBack.h"
#include "panels/Vell3DPanel.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"
#include "views/ViewManipulator.h"

namespace kinds = setup_panels;

namespace {

class PreviewPanelTest : public ObjectManagerTest {
protected:
    Vell3DPanel* openPreview() {
        openPanels();
        // The program shows the set-up window once it is built.
        app.frameManager()->setupWindow()->show();
        return dynamic_cast<Vell3DPanel*>(app.frameManager()->findPanel(kinds::k3DPreview));
    }
    // The view's paint, read back with its context current: rows bottom-up, bytes r, g, b, a.
    // The view's paint at its client size, read back.
    static std::vector<unsigned char> paintAndRead(VellSceneView& view, int& width, int& height) {
        ovRect client;
        view.getClientRect(client);
        width = client.width();
        height = client.height();
        return viewtest::paintAndReadBack(view, width, height);
    }
};

TEST_F(PreviewPanelTest, TheWorkspacePanelHoldsTheShelfAndViewsOnTheCurrentScene) {
    Vell3DPanel* preview = openPreview();
    ASSERT_NE(preview, nullptr) << "panel kind 1 is the 3D Preview itself";
    ASSERT_NE(preview->multiView(), nullptr) << "the shelf and views are built inside the panel";
    EXPECT_EQ(preview->multiView()->viewCount(), Vell3DPanel::kViewCount);
    ovRect client, shelf, views;
    preview->getClientRect(client);
    preview->shelf()->getBounds(shelf);
    preview->multiView()->getBounds(views);
    EXPECT_EQ(shelf.left(), Vell3DPanel::kShelfInset);
    EXPECT_EQ(shelf.bottom(), Vell3DPanel::kShelfHeight);
    EXPECT_EQ(views.top(), Vell3DPanel::kViewsTop);
    EXPECT_EQ(views.width(), client.width());
    EXPECT_EQ(views.bottom(), client.height() - Vell3DPanel::kControlRowHeight);

    // A workspace's view layout reaches the built views.
    const AString cameras[4] = {AString(), AString(), AString(), AString()};
    ovFrameTree* workspace = ovFrameTree::copyScaled(*app.frameManager()->frameWindow()->tree(), 1, 1,
                                                     app.frameManager()->frameWindow()->rootRect());
    workspace->viewType3D = Vell3DPanel::kFour;
    workspace->horizontalSplit3D = 0.25;
    workspace->verticalSplit3D = 0.5;
    for (int i = 0; i < 4; ++i) workspace->cameras3D[i] = cameras[i];
    app.frameManager()->applyWorkspace(workspace, true);
    EXPECT_EQ(preview->multiView()->layout(), Vell3DPanel::kFour);
    EXPECT_DOUBLE_EQ(preview->horizontalSplit(), 0.25);
    EXPECT_FALSE(preview->view(3)->isHidden());
    preview->setViews(Vell3DPanel::kOne, 0.5, 0.5, cameras);
    EXPECT_TRUE(preview->view(3)->isHidden());

    VellSceneView* main = preview->mainCameraView();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main, preview->view(0));
    EXPECT_EQ(main->cameraMember(), scene->findCamera("dflt_cam"));
    EXPECT_FALSE(main->isHidden());

    // Another document's scene: the views follow the scene manager on the next refresh.
    std::unique_ptr<SceneX> other(createDefaultScene("Other", true));
    app.sceneManager().setCurrentScene(other.get());
    preview->refreshFromModel();
    EXPECT_EQ(main->cameraMember(), other->findCamera("dflt_cam"));
    // A document opened without a refresh: the next idle moment brings the views to it.
    app.sceneManager().setCurrentScene(scene.get());
    app.frameManager()->setupWindow()->broadcastIdle();
    EXPECT_EQ(main->cameraMember(), scene->findCamera("dflt_cam"));
    EXPECT_EQ(main->manipulator()->camera(), scene->findCamera("dflt_cam"));
}

TEST_F(PreviewPanelTest, AnObjectMadeInTheSceneIsPaintedInTheMainView) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "Mesa's fault on a fragment program's first draw";
#endif
    Vell3DPanel* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    VellSceneView* main = preview->mainCameraView();
    ASSERT_NE(main, nullptr);
    int width = 0, height = 0;
    const std::vector<unsigned char> empty = paintAndRead(*main, width, height);
    ASSERT_GT(width, 40);
    ASSERT_GT(height, 40);
    const int paintsBefore = main->paintCount();

    sphere("ball");
    // What the program does after any made or changed object.
    objects->refreshAfterObjectChange(false, false);
    int w = 0, h = 0;
    const std::vector<unsigned char> shown = paintAndRead(*main, w, h);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    EXPECT_EQ(main->paintCount(), paintsBefore + 1);
    // The camera looks at the origin, where the ball is: its pixels are about the view's centre.
    int differing = 0, nearCentre = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const size_t at = (size_t(row) * width + col) * 4;
            bool differs = false;
            for (int c = 0; c < 3; ++c) differs = differs || std::abs(shown[at + c] - empty[at + c]) > 8;
            if (!differs) continue;
            ++differing;
            nearCentre += std::abs(col - width / 2) < width / 5 && std::abs(row - height / 2) < height / 5;
        }
    EXPECT_GT(differing, 20) << "the ball is drawn";
    EXPECT_GT(nearCentre * 10, differing * 9) << "the ball is drawn where the camera sees the origin";
}

// An undo or redo tells the views, so that Ctrl+Z typed while a view has the keys repaints them as the Edit
// menu's row does (the menu's closing moves the keys, and that alone repainted them).
TEST_F(PreviewPanelTest, AnUndoOrRedoRepaintsTheViews) {
    Vell3DPanel* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    VellSceneView* main = preview->mainCameraView();
    ASSERT_NE(main, nullptr);
    objects->createBasicObject(nullptr, true, kPrimitiveSphere, false, true, nullptr, nullptr, nullptr);
    int position = 0;
    undoPositionAndCount(scene.get(), &position, nullptr);
    ASSERT_GE(position, 1) << "the creation is an undo step";
    using Step = int (VellSceneManager::*)();
    for (Step step : {&VellSceneManager::undo, &VellSceneManager::redo}) {
        main->setNeedsRedraw(false);
        EXPECT_GE((app.sceneManager().*step)(), 0);
        EXPECT_TRUE(main->needsRedraw()) << (step == &VellSceneManager::undo ? "undo" : "redo");
    }
}

// The main view draws the whole scene, and a click finds whatever it draws under the pointer: the object at the
// origin under the view's centre, nothing in the corner.
TEST_F(PreviewPanelTest, AClickInTheMainViewFindsTheObjectUnderIt) {
    Vell3DPanel* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    ObjectP* ball = sphere("ball");
    objects->refreshAfterObjectChange(false, false);
    VellSceneView* main = preview->mainCameraView();
    ASSERT_NE(main, nullptr);
    ovRect client;
    main->getClientRect(client);
    EXPECT_EQ(main->manipulator()->pickAt(client.width() / 2, client.height() / 2), ball);
    EXPECT_EQ(main->manipulator()->pickAt(2, 2), nullptr);
}

// The views' input reaches the program: the tweak warning is claimed once per run while the preference asks for
// it, and a double click on a text object opens its text.
TEST_F(PreviewPanelTest, TheViewsInputReachesTheProgram) {
    Vell3DPanel* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->view(0), nullptr);
    const SceneViewInputHooks& input = preview->view(0)->context().input;
    ASSERT_TRUE(input.claimTweakWarning && input.timelineToStart && input.stepSegment && input.editTextOfObject &&
                input.mainFrameWindow);
    EXPECT_EQ(input.mainFrameWindow(), preview->view(0)->hostWindow()) << "the views' host is the main frame";
    app.sceneManager().preferences().alertAboutTweaks = true;
    EXPECT_TRUE(input.claimTweakWarning());
    EXPECT_FALSE(input.claimTweakWarning()) << "once per run";
    EXPECT_FALSE(input.editTextOfObject(nullptr));
}

} // namespace
