// The 3D Preview's workspace record: what it writes and reads back, what damaged records leave of it, and what
// storing and applying it do to the panel and the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ToolkitTestWindows.h"
#include "document/DefaultScene.h"
#include "document/VellSceneManager.h"
#include "foundation/MemCmdIO.h"
#include "panels/Vell3DPanel.h"
#include "panels/Vell3DPanelUIState.h"
#include "platform/sys/GlobalMemory.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "toolkit/ovBackgroundChooser.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "views/VellMultiSceneView.h"
#include "views/VellSceneView.h"
#include "views/VellToolShelf.h"

namespace {

// The record's body lines as the keyword writer puts them.
std::string written(Vell3DPanelUIState& state) {
    // The block starts with no bytes and the same handle is locked after writing, so the writer
    // has to grow it without changing the handle.
    HGLOBAL output = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    {
        // The inner scope destroys the MemCmdIO before the block is locked, read and freed, so the
        // writer no longer exists when its memory goes.
        MemCmdIO io(nullptr);
        io.setOutput(output, 0);
        state.writeBody(&io);
        io.finishOutput();
    }
    const char* bytes = static_cast<const char*>(GlobalLock(output));
    // The text ends at the first zero byte or at the end of the block, whichever comes first. The
    // bound matters because nothing here proves a terminator, and a record whose binary thumbnail
    // holds a zero byte is cut there.
    std::string text(bytes, ::strnlen(bytes, GlobalSize(output)));
    GlobalUnlock(output);
    GlobalFree(output);
    return text;
}

// Reads body lines and the end line into the record.
void readInto(Vell3DPanelUIState& state, const std::string& body) {
    // The end line is added here because a test passes body lines alone, and the reader needs it
    // to know where the record stops.
    const std::string text = body + "end Vell3DPanelUIState\n";
    // The extra byte stays zero through GMEM_ZEROINIT, so the copied text is followed by a
    // terminator that memcpy doesn't supply.
    HGLOBAL input = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    std::memcpy(GlobalLock(input), text.data(), text.size());
    GlobalUnlock(input);
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        io.readObject(&state);
    }
    GlobalFree(input);
}

TEST(PreviewUIState, WritesEveryKeyAndReadsItsOwnTextBack) {
    Vell3DPanelUIState state;
    state.viewQuality = 0;
    // The path is 3017 characters long and holds quotes and a space, so it fails if a fixed line
    // buffer cuts it or if the quoting isn't undone on reading.
    state.backgroundImage = std::string(3000, 'p') + "/say \"cheese\".png";
    state.cameras[3] = "|CamBottom";
    state.switches[Vell3DPanelUIState::kGridTitleSafe] = true;
    state.viewsActive = 2;
    state.horizontalSplit = 0.25;
    const std::string text = written(state);
    // The space after the key keeps BackgroundImageOn or BackgroundImageLocked from passing for
    // BackgroundImage.
    for (const char* key :
         {"Mode", "Tool", "SubTool", "ViewQuality", "BackgroundColor", "BackgroundOpacity", "BackgroundImage",
          "BackgroundImageOn", "BackgroundImageLocked", "ObjectAxisMode", "SimulationOn", "ViewsActive",
          "ViewsHorizPercent", "ViewsVertPercent", "OneCamera", "FourCamera4", "ShowFloor", "Grid4x3Inside16x9"})
        EXPECT_NE(text.find(std::string(key) + " "), std::string::npos) << key;
    Vell3DPanelUIState read;
    readInto(read, text);
    EXPECT_EQ(read.backgroundImage, state.backgroundImage) << "a long path with quotes is kept whole";
    EXPECT_EQ(read.cameras[3], "|CamBottom");
    EXPECT_TRUE(read.switches[Vell3DPanelUIState::kGridTitleSafe]);
    EXPECT_EQ(read.viewsActive, 2);
    EXPECT_DOUBLE_EQ(read.horizontalSplit, 0.25);
    EXPECT_EQ(read.viewQuality, 0);
    // Comparing the second writing with the first also covers the written values that have no
    // check of their own above.
    EXPECT_EQ(written(read), text);
}

TEST(PreviewUIState, DefaultsKeepSimulationOnAndObjectAxesOff) {
    Vell3DPanelUIState state;
    EXPECT_TRUE(state.simulationOn);
    EXPECT_FALSE(state.objectAxisMode);
    EXPECT_EQ(state.viewsActive, 1) << "the single view, as the program opens";
    EXPECT_TRUE(state.switches[Vell3DPanelUIState::kShowFloor]);
    EXPECT_EQ(state.cameras[0], "dflt_cam");
    EXPECT_EQ(state.cameras[8], "|CamRight");
}

TEST(PreviewUIState, ThePrefsFileLeavesTheBackgroundImageOut) {
    SceneX scene("Prefs");
    scene.prefsMode = 1;
    Vell3DPanelUIState state;
    // The record gets a function rather than a scene pointer, and the scene is declared first so
    // that it outlives the record that refers to it.
    state.setDocumentScene([&scene] { return &scene; });
    state.backgroundImage = "/pictures/plate.png";
    state.setThumbnail(std::make_unique<ovPicture>(8, 6, 24));
    const std::string text = written(state);
    // The space in the search is essential: BackgroundImageOn is still written, as checked below,
    // and would match without it.
    EXPECT_EQ(text.find("BackgroundImage "), std::string::npos);
    EXPECT_EQ(text.find("ThumbnailSize"), std::string::npos);
    EXPECT_NE(text.find("BackgroundImageOn"), std::string::npos);
    // The same record now writes its thumbnail, so the mode is looked up at each writing and not
    // remembered from the first. Leaving something out doesn't remove it from the record.
    scene.prefsMode = 0;
    EXPECT_NE(written(state).find("ThumbnailSize 8 6"), std::string::npos);
}

TEST(PreviewUIState, DamagedValuesKeepSaneValuesAndTheRestOfTheRecordLoads) {
    // Each row gives the damaged lines and then the values expected afterwards. A split that is
    // out of range or not finite falls back to 0.5, so -2 gives 0.5 and not 0. Colour and opacity
    // are clamped instead: red 2 becomes 1, alpha -1 becomes 0 and opacity 7 becomes 1. One nan
    // drops the whole colour, which is why alpha stays 1 in that row although the line says 0.5.
    const struct {
        const char* line;
        double horizontal, vertical;
        float red, alpha;
        double opacity;
        int views;
        bool thumbnail;
    } cases[] = {
        {"ViewsHorizPercent nan\nViewsVertPercent -2\n", 0.5, 0.5, 0.9f, 1.0f, 1.0, 1, false},
        {"ViewsHorizPercent inf\nViewsVertPercent 0.75\n", 0.5, 0.75, 0.9f, 1.0f, 1.0, 1, false},
        {"BackgroundColor 2 0.3 0.4 -1\nBackgroundOpacity 7\n", 0.5, 0.5, 1.0f, 0.0f, 1.0, 1, false},
        {"BackgroundColor nan 0.3 0.4 0.5\nBackgroundOpacity -3\n", 0.5, 0.5, 0.9f, 1.0f, 0.0, 1, false},
        {"ViewsActive 9\n", 0.5, 0.5, 0.9f, 1.0f, 1.0, 9, false},
        {"ViewsActive 0\n", 0.5, 0.5, 0.9f, 1.0f, 1.0, 0, false},
        {"ThumbnailSize 5000 5000\nJPEGBinaryThumbnail\n4\nabcd\n", 0.5, 0.5, 0.9f, 1.0f, 1.0, 1, false},
        {"ThumbnailSize 16 16\nJPEGBinaryThumbnail\n4\nabcd\n", 0.5, 0.5, 0.9f, 1.0f, 1.0, 1, false},
        {"JPEGBinaryThumbnail\n4\nabcd\n", 0.5, 0.5, 0.9f, 1.0f, 1.0, 1, false},
        {"ThumbnailSize 0 0\n", 0.5, 0.5, 0.9f, 1.0f, 1.0, 1, false},
    };
    for (const auto& c : cases) {
        Vell3DPanelUIState state;
        // The camera line follows the damaged one, so it is reached only if the reader takes
        // exactly the damaged value and no more. For a refused thumbnail that includes the four
        // bytes after its length.
        readInto(state, std::string(c.line) + "FourCamera2 \"|CamLeft\"\n");
        EXPECT_DOUBLE_EQ(state.horizontalSplit, c.horizontal) << c.line;
        EXPECT_DOUBLE_EQ(state.verticalSplit, c.vertical) << c.line;
        EXPECT_FLOAT_EQ(state.backgroundColor[0], c.red) << c.line;
        EXPECT_FLOAT_EQ(state.backgroundColor[3], c.alpha) << c.line;
        EXPECT_DOUBLE_EQ(state.backgroundOpacity, c.opacity) << c.line;
        // The layout number is kept as read, even 9 or 0. The range is enforced when the record is
        // applied, where a number outside 1-4 changes nothing.
        EXPECT_EQ(state.viewsActive, c.views) << c.line;
        // No row yields a picture: the size is too large or zero, the size line is missing, or the
        // four bytes are no JPEG.
        EXPECT_EQ(state.thumbnail() != nullptr, c.thumbnail) << c.line;
        // The key FourCamera2 fills index 6, since one array holds the cameras of all layouts and
        // the four-view cameras end it at index 8.
        EXPECT_EQ(state.cameras[6], "|CamLeft") << "the record reads on after " << c.line;
    }
}

// Builds a real panel over a default scene. The scene must be current and set up before the panel
// is created, because the panel reaches it through the manager in the context.
class PreviewPanelState : public ::testing::Test {
protected:
    void SetUp() override {
        scene.reset(createDefaultScene("Untitled", true));
        scenes.setCurrentScene(scene.get());
        scenes.ensureSceneSetup();
        context.scenes = &scenes;
        context.showMessage = [](const char*) {};
        parent.reset(toolkittest::makePopup(407, 336));
        panel = std::make_unique<Vell3DPanel>(ovRect(0, 0, 407, 336), parent.get(), "3D Preview", context);
        panel->create();
        ovEvent size;
        // The panel is given a size event by hand, as no message loop runs here to deliver one.
        panel->onSize(size);
    }
    void TearDown() override {
        // The panel goes first because its context points at the manager, and the manager then
        // lets go of the scene while the scene still exists.
        panel.reset();
        scenes.setCurrentScene(nullptr);
    }

    // Members are destroyed in reverse order, so the scene, declared first, outlives the manager,
    // and the parent window outlives the panel.
    std::unique_ptr<SceneX> scene;
    VellSceneManager scenes;
    SceneViewContext context;
    std::unique_ptr<ovWindow> parent;
    std::unique_ptr<Vell3DPanel> panel;
};

TEST_F(PreviewPanelState, ApplyingAColourWithOpacitySplitsItForTheScene) {
    Vell3DPanelUIState state;
    // The first three numbers become the scene's background colour and the fourth becomes its
    // media opacity, so 0.5 must turn up in backgroundMediaOpacity and not in the colour.
    const float colour[4] = {0.2f, 0.3f, 0.4f, 0.5f};
    std::copy(colour, colour + 4, state.backgroundColor);
    state.viewQuality = 1;
    panel->applyUIState(state);
    const RenderSettingsRecord& settings = scenes.renderSettings();
    EXPECT_FLOAT_EQ(static_cast<float>(settings.background[0]), 0.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(settings.background[2]), 0.4f);
    EXPECT_FLOAT_EQ(static_cast<float>(settings.backgroundMediaOpacity), 0.5f);
    EXPECT_EQ(settings.glRenderMode, 1);
    auto* shading = dynamic_cast<ovPictureButton*>(panel->shelf()->findButton(ToolShelfId::kShading));
    ASSERT_NE(shading, nullptr);
    EXPECT_TRUE(shading->isOn());
    Vell3DPanelUIState stored;
    panel->storeUIState(stored);
    // Quality 1 doesn't survive the trip. Applying it sets render mode 1 and turns the button on,
    // but storing reads the button, and on is stored as 2.
    EXPECT_EQ(stored.viewQuality, 2) << "the shading button knows only on and off";
}

TEST_F(PreviewPanelState, ApplyingTheLayoutAndGridsAndStoringThemBack) {
    Vell3DPanelUIState state;
    state.viewsActive = 3;
    state.horizontalSplit = 0.3;
    // Index 3 is the first view of layout 3, so this name has to appear in view 0 after applying.
    // A camera set at another layout's index wouldn't show.
    state.cameras[3] = "|CamLeft";
    state.switches[Vell3DPanelUIState::kGridTitleSafe] = true;
    state.switches[Vell3DPanelUIState::kShowFloor] = false;
    panel->applyUIState(state);
    EXPECT_EQ(panel->splitMode(), 3);
    EXPECT_EQ(panel->multiView()->layout(), 3);
    EXPECT_STREQ(panel->viewCameraName(0).cString(), "|CamLeft");
    EXPECT_DOUBLE_EQ(panel->horizontalSplit(), 0.3);
    // One switch has to reach three places: item 4 of the grid menu, overlay 2 of the render
    // settings and the display state of the view. Checking only one would miss a menu that
    // disagrees with the picture.
    EXPECT_TRUE(panel->gridMenu()->isChecked(4));
    EXPECT_TRUE(scenes.renderSettings().overlays[2]);
    EXPECT_FALSE(scenes.renderSettings().groundPlaneOn);
    EXPECT_TRUE(panel->view(0)->displayState().gridTitleSafe);
    Vell3DPanelUIState stored;
    panel->storeUIState(stored);
    EXPECT_EQ(stored.viewsActive, 3);
    EXPECT_EQ(stored.cameras[3], "|CamLeft");
    EXPECT_TRUE(stored.switches[Vell3DPanelUIState::kGridTitleSafe]);
    EXPECT_FALSE(stored.switches[Vell3DPanelUIState::kShowFloor]);
    // A record with a layout outside 1-4 leaves the layout as it is.
    state.viewsActive = 7;
    panel->applyUIState(state);
    EXPECT_EQ(panel->splitMode(), 3);
}

TEST_F(PreviewPanelState, StoringOnlyReadsThePanel) {
    scenes.setBackgroundImage("/pictures/plate.png", nullptr, true);
    ovBackgroundChooser* chooser = panel->backgroundChooser();
    ASSERT_NE(chooser, nullptr);
    // Emptying only the chooser makes it disagree with the scene. The stored path then shows which
    // of the two was read, and a store that pushed the chooser's state into the scene would wipe
    // the scene's path.
    chooser->setImage("", nullptr);
    // This is a copy and not a reference, so a change made by storing would show in the comparison
    // below.
    const RenderSettingsRecord before = scenes.renderSettings();
    Vell3DPanelUIState stored;
    panel->storeUIState(stored);
    EXPECT_EQ(stored.backgroundImage, "");
    EXPECT_STREQ(scenes.backgroundImagePath(), "/pictures/plate.png") << "the scene keeps its background";
    EXPECT_EQ(scenes.renderSettings().glRenderMode, before.glRenderMode);
}

TEST_F(PreviewPanelState, ABackgroundPictureThatMovedIsFoundAgainAndShown) {
    const std::string moved = std::string(KINEMORA_TEST_DATA) + "/pictures/rgb.png";
    std::vector<std::string> asked;
    // The locator answers 0 after giving the file its new path and -1 when it finds nothing, in
    // which case it leaves the path alone.
    scenes.setMissingPictureLocator([&](ImageFile* file, bool) {
        asked.emplace_back(file->path());
        if (std::string(file->path()).find("lost") != std::string::npos) return -1;
        file->setPath(moved.c_str());
        return 0;
    });
    Vell3DPanelUIState state;
    state.backgroundImage = "/pictures/gone/rgb.png";
    panel->applyUIState(state);
    // One request has to serve both the scene and the chooser. A second search for the same
    // picture would make this count 2.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "/pictures/gone/rgb.png");
    EXPECT_EQ(std::string(scenes.backgroundImagePath()), moved);
    ASSERT_NE(panel->backgroundChooser(), nullptr);
    EXPECT_EQ(std::string(panel->backgroundChooser()->imagePath()), moved) << "the chooser shows the file found";
    // A picture found nowhere is kept by its path, and the rest of the record still applies.
    state.backgroundImage = "/pictures/lost/plate.png";
    state.viewsActive = 4;
    panel->applyUIState(state);
    EXPECT_EQ(std::string(panel->backgroundChooser()->imagePath()), "/pictures/lost/plate.png");
    EXPECT_EQ(panel->splitMode(), 4);
}

} // namespace
