// Rendering a title from the Output Settings panel as the program wires it: Render Frame into a render window
// that File > Save Picture saves, Render Movie into numbered pictures, each held against the engine's own render
// of the frame; the project's render settings reaching the renderer; Escape, a closed render window, a folder
// that cannot be written and a size out of range ending a render as they should.
#include "tests/app/RenderOutputFixture.h"

namespace {

using namespace renderoutputtest;

TEST_F(RenderOutputTest, RenderFrameOpensTheOutputPanelAndShowsTheFrameInANewWindow) {
    ASSERT_FALSE(app.frameManager()->isPanelShown(kinds::kOutput));
    app.trackManager().setCurrentTime(12.6, true);
    fileCommand(kRenderFrameMenu);
    EXPECT_TRUE(app.frameManager()->isPanelShown(kinds::kOutput));
    ASSERT_EQ(app.renderWindows().size(), 1u);
    VellRenderWindow* window = renderWindow(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(std::string(window->title()), frameTitle() + " - Render 1");
    // Frame 12 rendered; the time is where the user left it.
    EXPECT_DOUBLE_EQ(app.trackManager().currentFrame(), 12.6);
    std::unique_ptr<ImageBuffer> engine = engineFrame(12);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(window->picture(), nullptr);
    EXPECT_EQ(differingPixels(*window->picture(), *engine), 0);
    EXPECT_EQ(window->displayCopiesBuilt(), 1);
    EXPECT_FALSE(outputPanel()->rendering());
    EXPECT_STREQ(outputPanel()->renderFrameButton()->text(), "Render Frame");
    // A second and third window count on.
    fileCommand(kRenderFrameMenu);
    fileCommand(kRenderFrameMenu);
    ASSERT_EQ(app.renderWindows().size(), 3u);
    EXPECT_EQ(std::string(app.renderWindows()[2]->title()), frameTitle() + " - Render 3");
    EXPECT_EQ(dialogs.fileDialogs(), 0);
}

TEST_F(RenderOutputTest, SavePictureWritesThePictureAsPngWithItsAlphaAndRetitlesTheWindow) {
    fileCommand(kRenderFrameMenu);
    VellRenderWindow* window = renderWindow(0);
    ASSERT_NE(window, nullptr);
    ovSetActiveWindow(window, nullptr);
    const std::string chosen = (folder / "final.tga").string();
    // The name says Targa; the type chosen is PNG, whose extension the file takes.
    dialogs.choose(chosen, [](HWND dialog) { chooseType(dialog, "PNG"); });
    app.handleFileCommand(kFileSavePicture);
    ASSERT_EQ(dialogs.fileDialogs(), 1);
    EXPECT_TRUE(dialogs.alerts().empty());
    const fs::path written = folder / "final.png";
    ASSERT_TRUE(fs::exists(written));
    ImageBuffer saved(written.c_str(), false);
    ASSERT_EQ(saved.width(), 320);
    RGBAColor corner;
    saved.getPixel(0, 0, corner);
    EXPECT_EQ(corner.a, 0.0f) << "the corner's transparency was kept";
    std::unique_ptr<ImageBuffer> engine = engineFile(0);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(differingPixels(saved, *engine), 0);
    EXPECT_STREQ(window->title(), "final.png");
    // The set-up window's own menu takes the activation and the focus: the render window in front is still
    // the one File > Save Picture and Close act on.
    ovSetActiveWindow(nullptr, nullptr);
    ovSetFocus(app.frameManager()->setupWindow());
    dialogs.choose((folder / "again.png").string());
    app.handleFileCommand(kFileSavePicture);
    EXPECT_EQ(dialogs.fileDialogs(), 2);
    EXPECT_TRUE(fs::exists(folder / "again.png"));
    app.handleFileCommand(kFileClose);
    EXPECT_TRUE(app.renderWindows().empty());
    // Without a render window the command says so.
    app.handleFileCommand(kFileSavePicture);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rA rendering window must be selected to save a picture.");
}

TEST_F(RenderOutputTest, SavePictureAndCloseActOnTheRenderWindowLastBroughtForward) {
    fileCommand(kRenderFrameMenu);
    fileCommand(kRenderFrameMenu);
    ASSERT_EQ(app.renderWindows().size(), 2u);
    VellRenderWindow* first = renderWindow(0);
    ovSetActiveWindow(nullptr, nullptr);
    ovSetFocus(app.frameManager()->setupWindow());
    // The newest window is in front until the user clicks another one.
    EXPECT_EQ(app.documentWindowInFront(), app.renderWindows()[1]);
    SendMessageA(first->nativeHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ovSetActiveWindow(nullptr, nullptr);
    ovSetFocus(app.frameManager()->setupWindow());
    EXPECT_EQ(app.documentWindowInFront(), first);
    app.handleFileCommand(kFileClose);
    ASSERT_EQ(app.renderWindows().size(), 1u);
    EXPECT_EQ(std::string(app.renderWindows()[0]->title()), frameTitle() + " - Render 2");
    // The one left comes to the front.
    EXPECT_EQ(app.documentWindowInFront(), app.renderWindows()[0]);
    // The Window menu's set-up entry puts the set-up window in front: Save Picture says a render window must be
    // chosen; the render window's entry brings it back.
    constexpr int kSetupWindowEntry = 5004, kFirstRenderWindowEntry = 5005;
    app.handleWindowCommand(kSetupWindowEntry);
    ovSetActiveWindow(nullptr, nullptr);
    EXPECT_EQ(app.documentWindowInFront(), nullptr);
    app.handleFileCommand(kFileSavePicture);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rA rendering window must be selected to save a picture.");
    app.handleWindowCommand(kFirstRenderWindowEntry);
    ovSetActiveWindow(nullptr, nullptr);
    ovSetFocus(app.frameManager()->setupWindow());
    EXPECT_EQ(app.documentWindowInFront(), app.renderWindows()[0]);
}

TEST_F(RenderOutputTest, RenderMovieWritesNumberedPicturesOfTheSceneFrames) {
    fs::create_directories(folder / "out");
    renderMovie(5, 7, (folder / "out" / "shot.png").string());
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"shot_0005.png", "shot_0006.png", "shot_0007.png"}));
    for (int frame = 5; frame <= 7; ++frame) {
        ImageBuffer saved((folder / "out" / ("shot_000" + std::to_string(frame) + ".png")).c_str(), false);
        std::unique_ptr<ImageBuffer> engine = engineFile(frame);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(differingPixels(saved, *engine), 0) << frame;
    }
    // The movie's window goes at the end; the destination is remembered with the document.
    EXPECT_TRUE(app.renderWindows().empty());
    EXPECT_EQ(app.sceneManager().outputPath(), (folder / "out" / "shot.png").string());
    EXPECT_TRUE(dialogs.alerts().empty());
}

TEST_F(RenderOutputTest, AJpegSequenceFillsTransparentPixelsWithTheOutputBackground) {
    fs::create_directories(folder / "out");
    renderMovie(1, 1, (folder / "out" / "flat.jpg").string(), "JPEG");
    ASSERT_EQ(writtenFiles(), (std::vector<std::string>{"flat_0001.jpg"}));
    ImageBuffer saved((folder / "out" / "flat_0001.jpg").c_str(), false);
    // The corner is transparent in the render.
    std::unique_ptr<ImageBuffer> engine = engineFrame(1);
    RGBAColor rendered;
    engine->getPixel(0, 0, rendered);
    ASSERT_EQ(rendered.a, 0.0f);
    RGBAColor corner;
    saved.getPixel(0, 0, corner);
    const auto& background = app.sceneManager().renderSettings().background;
    EXPECT_NEAR(corner.r, background[0], 2.0 / 255);
    EXPECT_NEAR(corner.g, background[1], 2.0 / 255);
    EXPECT_NEAR(corner.b, background[2], 2.0 / 255);
}

TEST_F(RenderOutputTest, EscapeDuringTheThirdFrameLeavesTheFirstTwo) {
    fs::create_directories(folder / "out");
    during = {3, [] { kinemora::win::injectKey(VK_ESCAPE, true); }};
    renderMovie(1, 10, (folder / "out" / "esc.png").string());
    kinemora::win::injectKey(VK_ESCAPE, false);
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"esc_0001.png", "esc_0002.png"}));
    EXPECT_TRUE(dialogs.alerts().empty());
    EXPECT_FALSE(outputPanel()->rendering());
    EXPECT_STREQ(frameTitle().c_str(), app.frameManager()->frameWindow()->title());
}

TEST_F(RenderOutputTest, WhileAMovieRendersTheWindowsTellTheFrameAndStopEndsItAfterTheCurrentOne) {
    fs::create_directories(folder / "out");
    const std::string setupTitle = frameTitle();
    std::string renderTitle, mainTitle, stopText;
    // While the third frame renders, the titles tell of the second; the button reads Stop, and a click on it
    // ends the render once this frame is done.
    during = {3, [&] {
                  ASSERT_EQ(app.renderWindows().size(), 1u);
                  renderTitle = app.renderWindows()[0]->title();
                  mainTitle = frameTitle();
                  stopText = outputPanel()->renderMovieButton()->text();
                  outputPanel()->sendCommand(VellOutputPanel::kRenderMovie, 0, 21);
              }};
    renderMovie(1, 10, (folder / "out" / "stop.png").string());
    EXPECT_EQ(renderTitle, "stop - Frame 2 of 10 (press ESCAPE to abort)");
    EXPECT_EQ(mainTitle, "Rendering 2 of 10 (press ESCAPE to abort)");
    EXPECT_EQ(stopText, "Stop");
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"stop_0001.png", "stop_0002.png"}));
    EXPECT_EQ(framesRendered, 3);
    EXPECT_FALSE(outputPanel()->rendering());
    EXPECT_STREQ(outputPanel()->renderMovieButton()->text(), "Render Movie");
    EXPECT_EQ(frameTitle(), setupTitle);
    EXPECT_TRUE(app.renderWindows().empty());
}

TEST_F(RenderOutputTest, ClosingTheRenderWindowEndsTheMovieAndTheWindowIsFreedOnce) {
    fs::create_directories(folder / "out");
    during = {3, [this] {
                  ASSERT_EQ(app.renderWindows().size(), 1u);
                  PostMessageA(app.renderWindows()[0]->nativeHandle(), WM_CLOSE, 0, 0);
              }};
    const std::string title = frameTitle();
    renderMovie(1, 10, (folder / "out" / "closed.png").string());
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"closed_0001.png", "closed_0002.png"}));
    EXPECT_TRUE(app.renderWindows().empty());
    // The closed window waits for the application to free it; the driver left it alone.
    EXPECT_EQ(app.renderOutput().closedWindowsWaiting(), 1);
    EXPECT_EQ(frameTitle(), title);
    app.renderOutput().freeClosedWindows();
    EXPECT_EQ(app.renderOutput().closedWindowsWaiting(), 0);
}

TEST_F(RenderOutputTest, FileCloseOnTheRenderWindowDuringAMovieEndsItWithoutTouchingTheWindowAgain) {
    fs::create_directories(folder / "out");
    during = {3, [this] {
                  ASSERT_EQ(app.renderWindows().size(), 1u);
                  app.handleFileCommand(kFileClose);
              }};
    renderMovie(1, 10, (folder / "out" / "closed.png").string());
    EXPECT_EQ(writtenFiles(), (std::vector<std::string>{"closed_0001.png", "closed_0002.png"}));
    EXPECT_TRUE(app.renderWindows().empty());
    EXPECT_EQ(app.renderOutput().closedWindowsWaiting(), 0);
    EXPECT_FALSE(outputPanel()->rendering());
}

TEST_F(RenderOutputTest, AFolderThatCannotBeWrittenStopsTheMovieWithItsName) {
    fs::create_directories(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser writes into any folder; a folder standing where the first picture would go stops anyone.
    if (geteuid() == 0) {
        fs::permissions(folder / "locked", fs::perms::owner_all);
        fs::create_directories(folder / "locked" / "shot_0001.png");
    }
    renderMovie(1, 3, (folder / "locked" / "shot.png").string());
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0],
              "\rUnable to write to:\r  " + (folder / "locked" / "shot_0001.png").string() + "\r\rPlease try again.");
    // The render stopped at the first frame.
    EXPECT_EQ(framesRendered, 1);
}

TEST_F(RenderOutputTest, AStemTooLongForItsFrameNamesIsRefusedBeforeTheFirstFrame) {
    const std::string stem(255 - (folder / "").string().size() - 4, 's');
    renderMovie(1, 3, (folder / (stem + ".png")).string());
    EXPECT_EQ(framesRendered, 0);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_NE(dialogs.alerts()[0].find("Unable to write to:"), std::string::npos);
}

TEST_F(RenderOutputTest, AnOutputSizeOutOfRangeRendersNothing) {
    app.sceneManager().renderSettings().width = 5000;
    fileCommand(kRenderFrameMenu);
    EXPECT_TRUE(app.renderWindows().empty());
    EXPECT_EQ(framesRendered, 0);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rRender width must be between 1 and 4096");
}

TEST_F(RenderOutputTest, TheProjectsShadowsReachTheRender) {
    RenderSettingsRecord& record = app.sceneManager().renderSettings();
    record.renderShadows = true;
    fileCommand(kRenderFrameMenu);
    record.renderShadows = false;
    fileCommand(kRenderFrameMenu);
    ASSERT_EQ(app.renderWindows().size(), 2u);
    const int differing = differingPixels(*renderWindow(0)->picture(), *renderWindow(1)->picture());
    EXPECT_GT(differing, 200) << "the shadows did not change the picture";
    // Each is the engine's picture with that setting.
    std::unique_ptr<ImageBuffer> withoutShadows = engineFrame(0);
    EXPECT_EQ(differingPixels(*renderWindow(1)->picture(), *withoutShadows), 0);
}

TEST_F(RenderOutputTest, ARendererFailureIsToldOnceAndAStopIsNot) {
    app.sceneManager().sceneRenderer().setSoftwarePass(
        [](ImageBuffer*, SceneX*, const ViewDisplayState&) -> int { throw std::runtime_error("no room"); });
    fs::create_directories(folder / "out");
    renderMovie(1, 3, (folder / "out" / "fail.png").string());
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_TRUE(writtenFiles().empty());
    EXPECT_FALSE(outputPanel()->rendering());
}

TEST_F(RenderOutputTest, TheOutputPanelsPresetsWriteTheProjectsSizeAndAspect) {
    app.frameManager()->togglePanelSimple(kinds::kOutput);
    VellOutputPanel* panel = outputPanel();
    ASSERT_NE(panel, nullptr);
    panel->selectionChanged(0);
    ASSERT_TRUE(panel->built());
    RenderSettingsRecord& record = app.sceneManager().renderSettings();
    panel->presetMenu()->choose(panel->presetMenu()->indexOfId(12));
    EXPECT_EQ(record.width, 720);
    EXPECT_EQ(record.height, 576);
    EXPECT_EQ(record.pixelAspectPreset, 5);
    EXPECT_NEAR(app.sceneManager().sceneRenderer().outputSettings().pixelAspect, 1.42, 1e-9);
    EXPECT_EQ(panel->pixelAspectMenu()->currentId(), 5);
    // Reopened, the panel finds the preset again.
    panel->presetMenu()->selectItem(-1);
    panel->updateControls();
    EXPECT_EQ(panel->presetMenu()->currentId(), 12);
    // A typed width out of range is refused with the alert; the old width stays.
    panel->widthField()->setText("5000");
    panel->sendCommand(VellOutputPanel::kWidth, 0, 21);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rRender width must be between 1 and 4096");
    EXPECT_EQ(record.width, 720);
    panel->widthField()->setText("640");
    panel->sendCommand(VellOutputPanel::kWidth, 0, 21);
    panel->heightField()->setText("480");
    panel->sendCommand(VellOutputPanel::kHeight, 0, 21);
    EXPECT_EQ(record.width, 640);
    EXPECT_EQ(record.height, 480);
    EXPECT_EQ(panel->presetMenu()->currentId(), -1);
    // The pixel aspect 0.9 of the presets (NTSC DV is 720 x 480), and the project saved as Ctrl+S saves it.
    panel->presetMenu()->choose(panel->presetMenu()->indexOfId(5));
    ASSERT_EQ(app.saveScene(), 0);
    std::ifstream in(folder / "title.ova");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("RenderSize 720.000000 480.000000\n"), std::string::npos);
    EXPECT_NE(text.find("PixelAspect \"2\"\n"), std::string::npos);
}

TEST_F(RenderOutputTest, MotionBlurPassesAndTheShutterSlider) {
    app.frameManager()->togglePanelSimple(kinds::kOutput);
    VellOutputPanel* panel = outputPanel();
    panel->selectionChanged(0);
    ovMenu* menu = panel->motionBlurMenu();
    EXPECT_TRUE(panel->shutterSlider()->isDisabled());
    menu->choose(menu->indexOfId(8));
    EXPECT_EQ(app.trackManager().motionBlurPasses(), 8);
    EXPECT_FALSE(panel->shutterSlider()->isDisabled());
    EXPECT_EQ(app.sceneManager().sceneRenderer().outputSettings().quality.motionBlurPasses, 8);
    for (const auto& [passes, item] : {std::pair{24, 24}, std::pair{5, 1234}, std::pair{1, 1}}) {
        projectTiming(app.sceneManager())->setMotionBlurPasses(passes);
        panel->updateControls();
        if (item == 24) {
            // 24 passes is a known count without an item of its own.
            EXPECT_EQ(menu->indexOfId(24), -1);
        } else {
            EXPECT_EQ(menu->currentId(), item) << passes;
        }
    }
    EXPECT_TRUE(panel->shutterSlider()->isDisabled());
}

TEST_F(RenderOutputTest, RenderTestShowsTheFinalRenderInThePreviewsMainView) {
    auto* preview = dynamic_cast<Vell3DPanel*>(app.frameManager()->findPanel(kinds::k3DPreview));
    ASSERT_NE(preview, nullptr);
    preview->refreshFromModel();
    VellSceneView* view = preview->mainCameraView();
    ASSERT_NE(view, nullptr);
    ovRect client;
    view->getClientRect(client);
    ASSERT_GT(client.width(), 0);
    app.trackManager().setCurrentTime(3.5, true);
    // The single view renders the view it shows, the main camera's.
    ASSERT_EQ(preview->splitMode(), Vell3DPanel::kOne);
    ASSERT_EQ(view, preview->view(0));
    preview->sendCommand(Vell3DPanel::kRenderTestCommand, 0, 21);
    EXPECT_EQ(framesRendered, 1);
    EXPECT_TRUE(view->pictureMode());
    ASSERT_NE(view->overlayPicture(), nullptr);
    // The output's 4:3 picture fitted into the view and centred, its borders filling the rest.
    EXPECT_NEAR(view->overlayPicture()->width(), client.width(), 1);
    EXPECT_NEAR(view->overlayPicture()->height(), client.height(), 1);
    EXPECT_DOUBLE_EQ(app.trackManager().currentFrame(), 3.5);
    EXPECT_TRUE(app.renderWindows().empty());
    EXPECT_FALSE(outputPanel()->rendering());
}

TEST_F(RenderOutputTest, RenderMovieRightAfterAStopIsIgnored) {
    app.frameManager()->togglePanelSimple(kinds::kOutput);
    VellOutputPanel* panel = outputPanel();
    panel->selectionChanged(0);
    // A click while rendering is Stop.
    panel->setRendering(true);
    panel->sendCommand(VellOutputPanel::kRenderMovie, 0, 21);
    EXPECT_FALSE(panel->rendering());
    panel->sendCommand(VellOutputPanel::kRenderMovie, 0, 21);
    EXPECT_EQ(dialogs.fileDialogs(), 0);
}

} // namespace
