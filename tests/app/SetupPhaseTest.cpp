// The set-up phase around the set-up window's loop: the Material Editor's material kept across the library reload,
// a restricted run playing the title, pending camera settings applied once the window closes and the scene's
// textures decoded again at its end.
#include "app/EditorMaterialKeeper.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "document/VellSceneManager.h"
#include "panels/VellAnimTimelinePanel.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/CameraState.h"
#include "shading/ImageMap.h"
#include "shading/MapTextureCache.h"
#include "shading/MaterialX.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Counts the maps whose pictures were asked for.
class CountingCache : public MapTextureCache {
public:
    // The set keeps one entry per map however often it is asked for, so a count of 1 means "at
    // least once". The null return gives the caller no texture to draw with.
    MapTexture* textureFor(ImageMap* map, double, bool, bool) override {
        asked.insert(map);
        return nullptr;
    }
    // Reports failure and leaves both size outputs unwritten.
    bool imageSizeAt(ImageMap*, double, int&, int&, bool) override { return false; }
    MapTexture* externalTexture(int, bool) override { return nullptr; }
    void remove(MapTexture*) override {}
    void detachOwner(MapTexture*) override {}
    double currentTime() const override { return 0.0; }
    std::set<ImageMap*> asked;
};

// What the test looks at while the set-up window's loop runs, and the loop's end right after.
std::function<void()> duringLoop;

// Opens the set-up window, runs duringLoop from a 10 ms timer inside its message loop, then ends
// the loop. The timer callback must be a plain function pointer, so its lambda can capture nothing
// and the hook has to live at namespace scope.
void runSetupWindowOnce(OrvalisApp& app) {
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        // A Windows timer repeats until killed, so it goes first: a hook that pumps messages
        // cannot be entered a second time.
        KillTimer(nullptr, id);
        if (duringLoop) duringLoop();
        ovQuit();
    });
    EXPECT_TRUE(app.runSetupWindow());
    // The hooks capture locals of the calling test by reference, so none may stay behind after the
    // run.
    duringLoop = nullptr;
}

struct SetupPhase : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(app.initialize());
        ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
        MapTextureCache::install(&cache);
    }
    // Members are destroyed in reverse order, the cache before the app. Uninstalling here keeps
    // the app's destructor from running with a pointer to a dead cache.
    void TearDown() override { MapTextureCache::install(nullptr); }
    SceneX& scene() { return *app.sceneManager().currentScene(); }

    OrvalisApp app;
    CountingCache cache;
};

} // namespace

TEST(EditorMaterialKeeper, PutsTheShownMaterialBackOnlyWhenTheSceneLostIt) {
    SceneX scene("Title");
    auto* shown = new MaterialX(&scene, "Brushed Gold");
    // A setting to recognise the copy by, checked again on the restored material.
    shown->setMaterialStyle(MaterialX::kWireframe);
    {
        EditorMaterialKeeper keeper(&scene, "Brushed Gold");
        ASSERT_TRUE(keeper.holdsCopy());
        EXPECT_FALSE(keeper.restoreInto(&scene)) << "the scene still has it";
        EXPECT_EQ(scene.findMaterial("Brushed Gold"), shown);
        // From here the pointer dangles, so the restored material is looked up by name.
        delete shown;
        ASSERT_TRUE(keeper.restoreInto(&scene));
    }
    auto* back = dynamic_cast<MaterialX*>(scene.findMaterial("Brushed Gold"));
    ASSERT_NE(back, nullptr) << "the material outlives the keeper's scratch scene";
    EXPECT_EQ(back->materialStyle(), MaterialX::kWireframe);
    // The restored material carries its own name, and none is left under the keeper's.
    EXPECT_EQ(scene.findMaterial(EditorMaterialKeeper::kKeptName), nullptr);

    // No material of the name, or no name: nothing is kept and nothing made.
    for (const char* name : {"Chrome", ""}) {
        EditorMaterialKeeper keeper(&scene, name);
        EXPECT_FALSE(keeper.holdsCopy()) << name;
        EXPECT_FALSE(keeper.restoreInto(&scene)) << name;
    }
}

TEST_F(SetupPhase, PendingCameraSettingsReachTheFirstCameraOnceTheWindowCloses) {
    CameraState handed;
    handed.eye = Vector3{12.0, -4.0, 250.0};
    handed.target = Vector3{1.0, 2.0, 3.0};
    app.sceneManager().setPendingCameraSettings(handed);
    Camera* camera = app.sceneManager().sceneCamera();
    ASSERT_NE(camera, nullptr);
    Vector3 eyeDuringLoop;
    duringLoop = [&] {
        CameraState now;
        camera->saveState(now, false);
        eyeDuringLoop = now.eye;
    };
    runSetupWindowOnce(app);
    EXPECT_NE(eyeDuringLoop.z, 250.0) << "the window opens on the scene's own camera";
    CameraState after;
    camera->saveState(after, false);
    // One differing component each is sampled from what was handed over: eye (12, -4, 250) and
    // target (1, 2, 3).
    EXPECT_EQ(after.eye.x, 12.0);
    EXPECT_EQ(after.eye.z, 250.0);
    EXPECT_EQ(after.target.y, 2.0);
    EXPECT_FALSE(app.sceneManager().hasPendingCameraSettings());
}

TEST_F(SetupPhase, TheSceneTexturesAreCachedWhenTheWindowEnds) {
    auto* sky = new ImageMap(&scene(), "Sky");
    auto* wood = new ImageMap(&scene(), "Wood");
    // Maps nothing uses are purged as the window opens; these are kept as a material's would be.
    sky->setKeep(1);
    wood->setKeep(1);
    // Starts as true so that a hook that never ran fails the check below.
    bool askedDuringLoop = true;
    duringLoop = [&] { askedDuringLoop = cache.asked.count(sky) > 0; };
    // Requests made before the run, such as while the maps were set up, must not count.
    cache.asked.clear();
    runSetupWindowOnce(app);
    EXPECT_FALSE(askedDuringLoop);
    EXPECT_EQ(cache.asked.count(sky), 1u);
    EXPECT_EQ(cache.asked.count(wood), 1u);
}

TEST_F(SetupPhase, ARestrictedRunPlaysTheTitleAndAnOrdinaryOneDoesNot) {
    for (const bool restricted : {false, true}) {
        app.sceneManager().setRestrictedMode(restricted);
        bool timelineOpen = false, playing = false;
        duringLoop = [&] {
            auto* frame = app.frameManager()->findPanel(setup_panels::kAnimationTimeline);
            auto* timeline = dynamic_cast<VellAnimTimelinePanel*>(frame);
            timelineOpen = timeline != nullptr;
            playing = timeline != nullptr && timeline->isPlaying();
            // The state is already recorded in playing, so stopping does not change the result.
            if (playing) timeline->stopPlayback();
        };
        runSetupWindowOnce(app);
        // Without this check the unrestricted pass would succeed with no timeline at all, since
        // playing then stays false too.
        ASSERT_TRUE(timelineOpen) << "the default workspace shows the timeline";
        EXPECT_EQ(playing, restricted);
    }
}
