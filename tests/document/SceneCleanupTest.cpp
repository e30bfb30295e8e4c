// The scene manager's whole-document clean-ups and dialog helpers: releasing the textures of unused members,
// deleting every object, the missing-picture thumbnail and the preferences dialog's host call.
#include "UndoTestScene.h"

#include "document/DefaultScene.h"
#include "document/VellCameraManager.h"
#include "render/image/ImageBuffer.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/LightX.h"
#include "shading/MapTexture.h"
#include "shading/MapTextureCache.h"
#include "shading/MaterialX.h"
#include "toolkit/ovPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A texture nothing reads; only its address matters to the cache below.
class StubTexture : public MapTexture {
public:
    int textureWidth() const override { return 1; }
    int textureHeight() const override { return 1; }
    double duration() const override { return 0.0; }
    double frameTime() const override { return 0.0; }
    bool isDynamic() const override { return false; }
    bool averageOver(double, double, double, double, RGBAColor&) const override { return false; }
    bool tableSize(int&, int&) const override { return false; }
    bool channelValue(const RGBAColor&, int, float&) const override { return false; }
    bool hasPicture() const override { return false; }
    bool pictureSize(int&, int&) const override { return false; }
    bool pixelAt(int, int, RGBAColor&) const override { return false; }
};

// A texture cache that remembers which textures it was asked to remove.
class RecordingCache : public MapTextureCache {
public:
    // Gives no texture for any image map, so the textures in play are those a test sets by hand.
    MapTexture* textureFor(ImageMap*, double, bool, bool) override { return nullptr; }
    bool imageSizeAt(ImageMap*, double, int&, int&, bool) override { return false; }
    MapTexture* externalTexture(int, bool) override { return nullptr; }
    // Only records the pointer and frees nothing, which lets the tests pass textures that live on
    // the stack.
    void remove(MapTexture* texture) override { removed.push_back(texture); }
    void detachOwner(MapTexture*) override {}
    double currentTime() const override { return 0.0; }
    // Compares addresses, so two stubs with the same contents still count as different textures.
    bool wasRemoved(const MapTexture& texture) const {
        return std::find(removed.begin(), removed.end(), &texture) != removed.end();
    }
    std::vector<MapTexture*> removed;
};

// Installs the recording cache for the length of one test. The installed pointer refers to a
// member of the fixture, so TearDown has to clear it before the fixture is destroyed.
class InstalledCache : public testing::Test {
protected:
    void SetUp() override { MapTextureCache::install(&cache); }
    void TearDown() override { MapTextureCache::install(nullptr); }
    RecordingCache cache;
};

using ReleaseUnusedTextures = InstalledCache;

TEST_F(ReleaseUnusedTextures, MembersNothingUsesLoseTheirTexturesAndTheRestKeepThem) {
    auto manager = titleSceneManager();
    // Comes before the lookups below, which use "defaultMtl" and the default background map
    // without checking that they exist.
    manager->ensureSceneSetup();
    SceneX* scene = manager->currentScene();
    // One stub for each place a texture can hang, so the cache's record tells exactly which of
    // them were released.
    StubTexture unusedShader, unusedReflection, strayFile, defaultShader, background;
    auto* unused = new MaterialX(scene, "Unused");
    unused->setShaderTexture(&unusedShader);
    unused->setReflectionTexture(&unusedReflection);
    auto* stray = new ImageFile(scene, "Stray");
    stray->setTexture(&strayFile);
    static_cast<MaterialX*>(scene->findMaterial("defaultMtl"))->setShaderTexture(&defaultShader);
    manager->setBackgroundImage("/pictures/sky.png", nullptr, false);
    ImageFile* backgroundFile = manager->defaultBackgroundMap()->imageFile();
    ASSERT_NE(backgroundFile, nullptr);
    // The recording cache supplies no picture, so the background's texture is set by hand. Nothing
    // has to exist at the path above.
    backgroundFile->setTexture(&background);

    manager->releaseUnusedTextures();

    // The unused material itself goes, not just its textures, so it is looked up by name and the
    // old pointer is not touched again.
    EXPECT_EQ(scene->findMaterial("Unused"), nullptr);
    EXPECT_TRUE(cache.wasRemoved(unusedShader));
    EXPECT_TRUE(cache.wasRemoved(unusedReflection));
    EXPECT_TRUE(cache.wasRemoved(strayFile));
    EXPECT_FALSE(cache.wasRemoved(defaultShader));
    EXPECT_FALSE(cache.wasRemoved(background));
    // The file must still hold its texture as well: being left out of the removals would not show
    // that the link was kept.
    EXPECT_EQ(backgroundFile->texture(), &background);
    // The objects, their style and the text block are in use and stay.
    EXPECT_EQ(scene->objectCount(), 14);
    EXPECT_NE(scene->findObjectStyle("Bevel"), nullptr);
}

// With no scene adopted the call returns quietly and does not create one.
TEST(ReleaseUnusedTexturesWithoutScene, DoesNothing) {
    VellSceneManager manager;
    manager.releaseUnusedTextures();
    EXPECT_EQ(manager.currentScene(), nullptr);
}

// What the panels and the object manager were asked, in order.
struct CallLog {
    std::vector<std::string> calls;
    // The hooks capture this log by address, so it must stay in place for as long as the manager
    // may call them.
    void install(VellSceneManager& manager) {
        DocumentPanelHooks& hooks = manager.panelHooks();
        // Turns a call into text, so kind 5 with a false flag becomes "panel 5 off" and a whole
        // sequence can be compared at once.
        hooks.refreshPanel = [this](int kind, bool flag) {
            calls.push_back("panel " + std::to_string(kind) + (flag ? " on" : " off"));
        };
        hooks.lightEditorDropLight = [this] { calls.push_back("drop light"); };
    }
};

TEST(DeleteAllObjects, VisibleObjectsGoWithOneUndoStepAndThePanelsRefresh) {
    auto manager = titleSceneManager();
    SceneX* scene = manager->currentScene();
    // BoxB is hidden and yet selected: the deletion must spare it because it is hidden, and still
    // clear it from the selection.
    static_cast<Object*>(scene->findObject("BoxB"))->setVisible(false);
    scene->addToSelection(scene->findObject("BoxB"), {});
    CallLog log;
    log.install(*manager);

    manager->deleteAllObjects();

    ASSERT_EQ(scene->objectCount(), 1);
    EXPECT_STREQ(scene->objectAt(0)->name(), "BoxB");
    EXPECT_EQ(scene->selectionCount(), 0);
    // Compared as a whole, so a missing, extra or reordered call fails the test.
    const std::vector<std::string> expected = {"panel 5 off", "panel 11 off", "drop light", "panel 9 off"};
    EXPECT_EQ(log.calls, expected);

    // The log has already been compared; the undo is made without a panel to refresh.
    manager->panelHooks().refreshPanel = nullptr;
    // A single undo has to bring back all the deleted objects.
    ASSERT_GE(manager->undo(), 0);
    ASSERT_EQ(scene->objectCount(), 14);
    for (const char* name : {"Text 1 g0", "Text 1 g9", "BoxA", "BoxB", "Parent", "Child"})
        EXPECT_NE(scene->findObject(name), nullptr) << name;
    EXPECT_EQ(selectedNames(scene).find("BoxB"), std::string::npos);
    // The undo selects the 13 objects that were deleted, 14 less the hidden BoxB. It does not
    // return to the selection from before the call, which held BoxB.
    EXPECT_EQ(scene->selectionCount(), 13);
}

TEST(DeleteAllObjects, TheObjectManagerDoesItsPartWhenThereIsOne) {
    auto manager = titleSceneManager();
    std::vector<std::string> calls;
    ObjectManagerHooks& objects = manager->panelHooks().objects;
    // With these hooks set, deleteAllObjects hands the work over and its own part is the order of
    // the calls. Only visible objects are to be selected, and the selection is synchronised before
    // it is deleted.
    objects.deselectAll = [&](SceneX*) { calls.push_back("deselect"); };
    objects.selectAllObjects = [&](SceneX*, bool visibleOnly) {
        calls.push_back(visibleOnly ? "select visible" : "select all");
    };
    objects.syncSelection = [&] { calls.push_back("sync"); };
    // Reports 0 but deletes nothing, so the 14 objects still there at the end show that the
    // manager does not delete them itself as well.
    objects.deleteSelection = [&](SceneX*) {
        calls.push_back("delete");
        return 0;
    };
    objects.forgetCurrentObjectAndStyle = [&] { calls.push_back("forget"); };

    manager->deleteAllObjects();

    const std::vector<std::string> expected = {"deselect", "select visible", "sync", "delete", "forget"};
    EXPECT_EQ(calls, expected);
    // The object manager deleted nothing here.
    EXPECT_EQ(manager->currentScene()->objectCount(), 14);
}

TEST(DeleteAllObjects, LightsTakeTheirDefaultsAndTheCurrentViewFollowsTheCamera) {
    auto manager = std::make_unique<VellSceneManager>();
    manager->adoptScene(std::unique_ptr<SceneX>(createDefaultScene("Lit", false)));
    // An untouched scene from the same factory serves as the reference, so the expected
    // intensities need not be repeated here.
    std::unique_ptr<SceneX> fresh(createDefaultScene("Fresh", false));
    VellCameraManager cameras(manager.get());
    manager->setCameraManager(&cameras);
    SceneX* scene = manager->currentScene();
    // Gives all lights one common value, so each must get its own default back for the comparison
    // to hold.
    for (int i = 0; i < scene->lightCount(); ++i) static_cast<LightX*>(scene->lightAt(i))->setIntensity(0.125);
    new ObjectP(scene, "Box");

    manager->deleteAllObjects();

    EXPECT_EQ(scene->objectCount(), 0);
    // Must match before the loop below, which uses one index for both scenes.
    ASSERT_EQ(scene->lightCount(), fresh->lightCount());
    for (int i = 0; i < scene->lightCount(); ++i)
        EXPECT_DOUBLE_EQ(static_cast<LightX*>(scene->lightAt(i))->intensity(),
                         static_cast<LightX*>(fresh->lightAt(i))->intensity())
            << scene->lightAt(i)->name();
    EXPECT_NE(cameras.currentView(), nullptr);
}

TEST(DeleteAllObjects, WithoutSceneNothingHappens) {
    VellSceneManager manager;
    CallLog log;
    log.install(manager);
    // The panels are not asked to refresh either, which the empty log confirms.
    manager.deleteAllObjects();
    EXPECT_TRUE(log.calls.empty());
}

// Gives each test a folder for its pictures. The path contains the process id, so test processes
// running side by side do not share it, and TearDown removes it with everything in it.
class MapThumbnail : public testing::Test {
protected:
    void SetUp() override {
        folder = projectTempPath("map-thumbnail");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(MapThumbnail, APictureGivesItsPathAndASmallThumbnailOfIt) {
    const std::string path = folder + "/orange.png";
    ImageBuffer picture(200, 100, ImageBuffer::kFloat);
    // A single colour, so the scaling cannot change the pixels and the checks below do not depend
    // on how it samples.
    picture.fill(RGBAColor{1.0f, 0.5f, 0.0f, 1.0f});
    ASSERT_EQ(picture.saveFile(path.c_str(), false), 0);

    std::string chosen;
    std::unique_ptr<ovPicture> thumbnail;
    ASSERT_TRUE(VellSceneManager::loadMapThumbnail(path.c_str(), chosen, thumbnail));
    EXPECT_EQ(chosen, path);
    ASSERT_NE(thumbnail, nullptr);
    // The size is fixed and ignores the proportions: a 200 x 100 picture also gives 37 x 32.
    EXPECT_EQ(thumbnail->width(), 37);
    EXPECT_EQ(thumbnail->height(), 32);
    // Two opposite corners and the middle: the picture fills the thumbnail without a border. The
    // tolerance leaves room for 8-bit rounding, where 0.5 may become 128 / 255, about 0.502.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{18, 16}, std::pair{36, 31}}) {
        RGBAColor pixel;
        thumbnail->getPixel(x, y, pixel);
        EXPECT_NEAR(pixel.r, 1.0, 0.01);
        EXPECT_NEAR(pixel.g, 0.5, 0.01);
        EXPECT_NEAR(pixel.b, 0.0, 0.01);
    }
}

TEST_F(MapThumbnail, OnlyAFileThatOpensCounts) {
    const std::string text = folder + "/notes.txt";
    writeFileText(text, "not a picture");
    struct Case {
        std::string path;
        bool found;
    };
    // A folder exists but does not count as a file, and neither does an empty path. The text file
    // counts because opening is the test, not whether it holds a picture.
    const Case cases[] = {{folder + "/missing.png", false}, {folder, false}, {"", false}, {text, true}};
    for (const Case& c : cases) {
        // A marker value: on failure the caller's string must be left as it was, not emptied.
        std::string chosen = "before";
        std::unique_ptr<ovPicture> thumbnail;
        EXPECT_EQ(VellSceneManager::loadMapThumbnail(c.path.c_str(), chosen, thumbnail), c.found) << c.path;
        if (c.found) {
            EXPECT_EQ(chosen, c.path);
            // A file that is no picture still gets a thumbnail of the size, blank.
            ASSERT_NE(thumbnail, nullptr);
            EXPECT_EQ(thumbnail->width(), 37);
            EXPECT_EQ(thumbnail->height(), 32);
        } else {
            EXPECT_EQ(chosen, "before") << c.path;
            EXPECT_EQ(thumbnail, nullptr) << c.path;
        }
    }
    std::string chosen;
    std::unique_ptr<ovPicture> thumbnail;
    // A null path is refused just like a missing file.
    EXPECT_FALSE(VellSceneManager::loadMapThumbnail(nullptr, chosen, thumbnail));
}

class DialogHost : public DocumentHost {
public:
    // Switches the answer of standalone, so one host object can play both situations.
    bool inHost = false;
    std::vector<std::string> dialogs;
    bool standalone() override { return !inHost; }
    // Records the title and size instead of showing a dialog, so the call returns at once.
    void runPreferencesDialog(const char* title, int width, int height) override {
        dialogs.push_back(std::string(title) + " " + std::to_string(width) + "x" + std::to_string(height));
    }
};

TEST(PreferencesDialog, TheHostRunsItAndThe3DPreviewRefreshesAfter) {
    VellSceneManager manager;
    CallLog log;
    log.install(manager);
    DialogHost host;
    manager.setDocumentHost(&host);
    manager.openPreferencesDialog();
    host.inHost = true;
    manager.openPreferencesDialog();
    // The dialog is 575 high when standalone and 580 inside a host; the title and width stay the
    // same.
    const std::vector<std::string> dialogs = {"User Preferences 370x575", "User Preferences 370x580"};
    EXPECT_EQ(host.dialogs, dialogs);
    // One refresh of panel 1 for each opening, with the flag on.
    const std::vector<std::string> refreshed = {"panel 1 on", "panel 1 on"};
    EXPECT_EQ(log.calls, refreshed);
    // The manager holds a pointer to the local host, so it is cleared here; this also sets up the
    // headless case.
    manager.setDocumentHost(nullptr);
    // Headless there is no dialog; the preview is still asked to refresh.
    manager.openPreferencesDialog();
    EXPECT_EQ(log.calls.size(), 3u);
}

} // namespace
