// The program's 3D Preview panel: built inside its workspace panel, it shows the document's current scene through
// the main camera, and an object made in the scene is painted where the camera sees it.
#include "tests/app/ObjectManagerFixture.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "app/ObjectPanels.h"
#include "app/VellFrameWindow.h"
#include "document/MemberCopying.h"
#include "document/SwatchLibraries.h"
#include "document/VellLightingStyle.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "platform/win/WinTesting.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "tests/views/DraggedSwatch.h"
#include "tests/views/SceneViewReadBack.h"
#include "panels/Vell3DPanel.h"
#include "panels/VellAnimTimelinePanel.h"
#include "panels/materials/VellLightPanel.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"
#include "views/LightingViewState.h"
#include "views/ViewManipulator.h"
#include "platform/sys/Sanitizers.h"

namespace kinds = setup_panels;

namespace {

const char* firstPartMaterial(Object* object) {
    DynArray<MaterialStack>& stacks = object->materialStacks(true);
    if (stacks.count() == 0 || stacks[0].count() == 0 || stacks[0].item(0)->material() == nullptr) return "";
    return stacks[0].item(0)->material()->name();
}

ovEvent at(int x, int y) {
    ovEvent event;
    event.position = ovPoint(x, y);
    return event;
}

// A clock well past the start, so that a tap's press and release are a few ticks apart.
uint32_t laterTicks() {
    return 5000;
}

ovEvent key(int code) {
    ovEvent event;
    event.key = code;
    return event;
}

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
    preview->setSplitMode(Vell3DPanel::kOne);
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
#if defined(KINEMORA_ADDRESS_SANITIZER)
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

// What each of the views' hooks does in the program, seen through the main view of the workspace's 3D Preview with
// a ball at the origin under its centre and the timeline and Object Controls open.
TEST_F(PreviewPanelTest, TheViewsSwatchPoseDeleteAndSpaceHooksReachThePanelsAndManagers) {
    Vell3DPanel* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    VellSceneView* main = preview->mainCameraView();
    ASSERT_NE(main, nullptr);
    auto* timeline = dynamic_cast<VellAnimTimelinePanel*>(app.frameManager()->findPanel(kinds::kAnimationTimeline));
    ASSERT_NE(timeline, nullptr);
    ASSERT_NE(app.frameManager()->findPanel(kinds::kObjectControls), nullptr);
    ASSERT_NE(app.swatchLibraries(), nullptr);
    ObjectP* ball = sphere("ball");
    objects->refreshAfterObjectChange(false, false);
    ovRect client;
    main->getClientRect(client);
    const int cx = client.width() / 2, cy = client.height() / 2;
    const auto drop = [&](int kind, VellStyle* record, int x, int y) {
        DraggedSwatch swatch(preview, kind, record);
        ovEvent point = at(x, y);
        point.alt = true;
        EXPECT_TRUE(main->dragEnter(&swatch, point));
        main->drop(&swatch, point);
    };
    const auto undoSteps = [&] {
        int position = 0;
        undoPositionAndCount(scene.get(), &position, nullptr);
        return position;
    };

    struct Case {
        const char* what;
        std::function<bool()> takesEffect;
    };
    const Case cases[] = {
        {"a material swatch dropped on the ball colours it with one undo step",
         [&] {
             VellMaterialManager& materials = app.swatchLibraries()->materials();
             auto* red = new MaterialX(scene.get(), "Red");
             red->setBaseColor(1, 0, 0, 1);
             VellStyle* record = materials.adopt(new VellMaterialStyle(scene.get(), red, kCopyReuse));
             materials.list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
             const int before = undoSteps();
             drop(kDraggedMaterial, record, cx, cy);
             return main->dropApplied() && std::string(firstPartMaterial(ball)) == "Red" && undoSteps() == before + 1;
         }},
        {"a lighting-style swatch dropped in a corner lights the whole scene",
         [&] {
             SceneX look("look");
             for (int i = 0; i < scene->lightCount(); ++i)
                 (new LightX(&look, scene->lightAt(i)->name()))->setIntensity(0.01 * (i + 1));
             VellLightingStyleManager& styles = app.swatchLibraries()->lightingStyles();
             VellStyle* record = styles.adopt(new VellLightingStyle(scene.get(), &look));
             styles.list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
             drop(kDraggedLightingStyle, record, 2, 2);
             bool lit = scene->lightCount() > 0;
             for (int i = 0; i < scene->lightCount(); ++i)
                 lit = lit && std::abs(static_cast<LightX*>(scene->lightAt(i))->intensity() - 0.01 * (i + 1)) < 1e-9;
             return lit;
         }},
        {"a space-bar navigation of dflt_cam is recorded into the camera's pose",
         [&] {
             AnimTrack* camera = app.trackManager().addTrack("Camera", {}, AnimTrack::kCameraTrack, {});
             const int row = app.trackManager().trackCount() - 1;
             app.trackManager().insertPose(row, 0, 9, -1, false);
             app.trackManager().setCurrentTime(5, true);
             AnimElementCache* cache = camera->segment(0)->elementCaches()[0];
             cache->setTweakCameraCacheUsed(false);
             kinemora::win::injectKey(VK_SPACE, true);
             // No move: the manipulator itself commits nothing.
             ovEvent press = at(5, 5);
             main->onMouseDown(press);
             main->onMouseUp(press);
             kinemora::win::injectKey(VK_SPACE, false);
             main->onModifierKeys();
             return cache->tweakCameraCacheUsed();
         }},
        {"Backspace deletes the selection through the Object Controls",
         [&] {
             select({ball});
             ovEvent backspace = key(8);
             // The view takes the key as the panel's delete, rather than passing it on to the frame window.
             const bool taken = main->onKeyDown(backspace);
             return taken && scene->findMember("ball") == nullptr;
         }},
        {"a space tap toggles playback, a space-bar drag does not",
         [&] {
             ovEvent space = key(' ');
             ovSetTickSource(laterTicks);
             bool pressesTaken = true;
             const auto tap = [&](bool drag) {
                 timeline->stopPlayback();
                 kinemora::win::injectKey(VK_SPACE, true);
                 // The view takes the press as the start of a tap.
                 pressesTaken = main->onKeyDown(space) && pressesTaken;
                 if (drag) {
                     ovEvent press = at(5, 5), moved = at(40, 30);
                     main->onMouseDown(press);
                     main->onMouseMove(moved);
                     main->onMouseUp(moved);
                 }
                 kinemora::win::injectKey(VK_SPACE, false);
                 main->onKeyUp(space);
                 return timeline->isPlaying();
             };
             const bool plainTapPlays = tap(false), dragPlays = tap(true);
             ovSetTickSource(nullptr);
             return pressesTaken && plainTapPlays && !dragPlays && timeline->spaceDownTime() == 0;
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.takesEffect()) << c.what;
    // The swatches' records take their names from the fixture's scene, which goes before the application.
    app.swatchLibraries()->materials().list().clear();
    app.swatchLibraries()->lightingStyles().list().clear();
}

} // namespace

TEST_F(PreviewPanelTest, TheViewsLightManipulatorsTurnTheLightTheLightEditorShows) {
    Vell3DPanel* preview = openPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_GE(scene->lightCount(), 2) << "the default scene has more than one light";
    VellFrameManager& frames = *app.frameManager();
    if (!frames.isPanelShown(kinds::kLightEditor)) frames.togglePanel(kinds::kLightEditor);
    auto* editor = findOpenPanel<VellLightPanel>(kinds::kLightEditor);
    ASSERT_NE(editor, nullptr);
    editor->refreshFromModel();
    for (int index : {1, 0}) {
        editor->sendCommand(VellLightPanel::kLightMenu, VellLightPanel::kFirstLightItem + index,
                            ovControl::kNotifyKind);
        ASSERT_EQ(editor->selectedIndex(), index);
        // The views aimed elsewhere (a relayout, another panel): the preview's own refresh asks the editor.
        preview->retargetLightManipulators(1 - index);
        preview->selectionChanged(1);
        ViewManipulator* manipulator = preview->view(0)->manipulator();
        ASSERT_NE(manipulator, nullptr);
        ASSERT_NE(manipulator->lightState(), nullptr);
        EXPECT_EQ(manipulator->lightState()->light(), scene->lightAt(index)) << "light " << index;
    }
}
