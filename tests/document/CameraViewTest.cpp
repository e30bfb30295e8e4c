/*
 * Exercises a document's camera views: the views menu, saved views and their blocks in project
 * text, undo, and the functions that move a camera or change its lens. Most tests take a scene
 * manager from titleSceneManager(), attach a VellCameraManager to it, act on the camera "Cam" and
 * compare eye, lens and undo position with literal values. Saved views travel through projectText
 * and readProjectText, which must give back the same view blocks. Each test builds its own
 * managers, so no state passes from one test to the next.
 */
#include "UndoTestScene.h"

#include "document/StandardViews.h"
#include "document/UndoSteps.h"
#include "document/VellCameraManager.h"
#include "document/VellCameraView.h"
#include "shading/Camera.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Camera* camera(VellSceneManager& manager, const char* name) {
    return static_cast<Camera*>(manager.currentScene()->findCamera(name));
}

// Asks for the undo position alone, with null for the count. Comparing it before and after an
// action shows how many undo steps that action recorded.
int position(SceneX* scene) {
    int p = 0;
    undoPositionAndCount(scene, &p, nullptr);
    return p;
}

TEST(CameraViews, ANewDocumentsMenuListsTheStandardViewsAndThreeCommands) {
    auto manager = titleSceneManager();
    VellCameraManager views(manager.get());
    const auto items = views.viewsMenuItems(true);
    ASSERT_EQ(items.size(), 14u);
    for (int i = 0; i < 10; ++i) {
        // Menu place, command and string number run in step: the last standard view, i = 9, must
        // carry command 10521 and string 88.
        EXPECT_EQ(items[i].command, 10512 + i);
        EXPECT_EQ(items[i].uiString, 79 + i);
    }
    EXPECT_TRUE(items[10].separator);
    EXPECT_EQ(items[11].command, 10522);
    EXPECT_EQ(items[12].command, 10523);
    EXPECT_EQ(items[13].command, 10524);
    // The shorter list has 12 entries, and command 10523 sits at index 11 instead of 12.
    const auto shelf = views.viewsMenuItems(false);
    ASSERT_EQ(shelf.size(), 12u);
    EXPECT_EQ(shelf[11].command, 10523);
    EXPECT_EQ(shelf[11].uiString, 90) << "it fits the selection, and says so";
}

TEST(CameraViews, ASavedViewIsListedSurvivesSaveAndReopenAndApplyingItIsUndoable) {
    auto manager = titleSceneManager();
    auto views = std::make_unique<VellCameraManager>(manager.get());
    Camera* cam = camera(*manager, "Cam");
    // Setting a standard view is enough to create the entry for the current view, which takes
    // index 0. The named view added below therefore comes second.
    views->setStandardView(5, true, nullptr, false);
    ASSERT_EQ(views->viewCount(), 1);
    EXPECT_STREQ(views->viewAt(0)->name(), VellCameraManager::kCurrentViewName);
    views->setCustomLens(24, true, nullptr);
    views->addView("Hero \"close\"", cam);
    const auto items = views->viewsMenuItems(true);
    // In a new document index 11 holds command 10522. With a named view saved, that place goes to
    // the view itself, under its own command and with its quotes unescaped.
    ASSERT_EQ(items[11].command, 10526);
    EXPECT_EQ(items[11].label, "Hero \"close\"");

    const std::string text = projectText(*manager);
    EXPECT_NE(text.find("begin VellCameraView"), std::string::npos);
    auto reopened = newProjectManager();
    // No call on readViews loads anything: it is attached first and gets its views when text is
    // read into its scene manager.
    VellCameraManager readViews(reopened.get());
    ASSERT_EQ(readProjectText(*reopened, text), 0);
    ASSERT_EQ(readViews.viewCount(), 2);
    VellCameraView* hero = readViews.findView("Hero \"close\"");
    ASSERT_NE(hero, nullptr);
    EXPECT_STREQ(hero->lensType(), "#24");
    EXPECT_DOUBLE_EQ(hero->eye.x, 300.0);
    EXPECT_DOUBLE_EQ(hero->distance, 768.0);
    // Both texts are compared from their first view block to the end, so whatever precedes that
    // block may differ.
    const std::string again = projectText(*reopened, "again.ova");
    EXPECT_EQ(again.substr(again.find("begin VellCameraView")), text.substr(text.find("begin VellCameraView")));

    // Applying the view puts the camera back and can be undone.
    views->setStandardView(0, false, nullptr, false);
    views->setLensPreset(5, false, nullptr);
    // Read only now, after the two calls that moved the camera and changed its lens, so that the
    // difference below counts the saved view's step alone.
    const int before = position(manager->currentScene());
    views->setStandardView(12, false, nullptr, false);
    EXPECT_EQ(position(manager->currentScene()), before + 1);
    EXPECT_DOUBLE_EQ(cam->eye().x, 300.0);
    EXPECT_DOUBLE_EQ(cam->lens(), 24.0);
    EXPECT_STREQ(cam->lensType(), "#24");
    EXPECT_STREQ(views->currentView()->lensType(), "#24");
    // A single undo must bring back both the eye (x from 300 to 0) and the lens (from 24 to 200),
    // since applying the view recorded them as one step.
    EXPECT_EQ(undoSceneStep(manager->currentScene()), kMemberCamera);
    EXPECT_DOUBLE_EQ(cam->eye().x, 0.0);
    EXPECT_DOUBLE_EQ(cam->lens(), 200.0);
}

TEST(CameraViews, TypeElevenAndMissingSavedViewsDoNothing) {
    auto manager = titleSceneManager();
    VellCameraManager views(manager.get());
    views.setStandardView(4, false, nullptr, false);
    Camera* cam = camera(*manager, "Cam");
    const Vector3 eye = cam->eye();
    const int before = position(manager->currentScene());
    views.setStandardView(11, true, nullptr, false);
    // No named view was added, so 12 has nothing to apply. Neither this call nor the one with 11
    // may move the camera or record an undo step.
    views.setStandardView(12, true, nullptr, false);
    EXPECT_EQ(position(manager->currentScene()), before);
    EXPECT_DOUBLE_EQ(cam->eye().y, eye.y);
    EXPECT_DOUBLE_EQ(cam->eye().y, 500.0);
}

TEST(CameraViews, ViewBlocksReadAsTheirNameLinesSay) {
    struct Case {
        const char* what;
        const char* blocks;
        int views;
        // Null where no view is expected; the loop then skips the name check, as there is no view
        // at index 0 to ask.
        const char* name;
    };
    const Case cases[] = {
        {"two Name lines keep one view",
         "begin VellCameraView\nName \"A\"\nName \"B\"\nEye 1 2 3\nend VellCameraView\n", 1, "B"},
        {"no Name line adds nothing", "begin VellCameraView\nEye 1 2 3\nend VellCameraView\n", 0, nullptr},
        {"a long lens type is cut",
         "begin VellCameraView\nName \"L\"\nLens-type \"#123456789012345\"\nend VellCameraView\n", 1, "L"},
        {"an unreadable value keeps its default",
         "begin VellCameraView\nName \"D\"\nDistance many\nRoll 5\nend VellCameraView\n", 1, "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto manager = newProjectManager();
        VellCameraManager views(manager.get());
        // The return value is not checked here: a case is judged by the views it leaves behind.
        readProjectText(*manager, c.blocks);
        ASSERT_EQ(views.viewCount(), c.views);
        if (c.name != nullptr) {
            EXPECT_STREQ(views.viewAt(0)->name(), c.name);
        }
    }
    auto manager = newProjectManager();
    VellCameraManager views(manager.get());
    readProjectText(*manager, cases[2].blocks);
    // Of the 16 characters given, the first 11 are kept: the # and ten digits.
    EXPECT_STREQ(views.viewAt(0)->lensType(), "#1234567890");
    // A second read into the same manager adds to the views already there, so this one is at index
    // 1. Its Roll line comes after the unreadable Distance and is still taken, so a bad value does
    // not end the block.
    readProjectText(*manager, cases[3].blocks);
    EXPECT_DOUBLE_EQ(views.viewAt(1)->distance, 100.0);
    EXPECT_DOUBLE_EQ(views.viewAt(1)->roll, 5.0);
}

TEST(CameraViews, NamesCompareExactly) {
    auto manager = titleSceneManager();
    VellCameraManager views(manager.get());
    views.addView("Top", nullptr);
    EXPECT_EQ(views.findView("top"), nullptr);
    views.removeView("top");
    EXPECT_EQ(views.viewCount(), 1);
    views.removeView("Top");
    EXPECT_EQ(views.viewCount(), 0);
}

TEST(CameraViews, LensPresetsAndCustomLenses) {
    auto manager = titleSceneManager();
    Camera* cam = camera(*manager, "Cam");
    // 77 is a marker: preset 0 changes projection and aperture but must leave the lens length
    // alone.
    cam->setLens(77);
    applyLensPreset(cam, 0);
    EXPECT_EQ(cam->projection(), Camera::kOrthographic);
    EXPECT_DOUBLE_EQ(cam->aperture(), 200.0);
    EXPECT_DOUBLE_EQ(cam->lens(), 77.0);
    applyLensText(cam, "#24");
    EXPECT_EQ(cam->projection(), Camera::kPerspective);
    EXPECT_DOUBLE_EQ(cam->lens(), 24.0);
    EXPECT_DOUBLE_EQ(cam->aperture(), 35.0);
    EXPECT_STREQ(cam->lensType(), "#24");
    // The presets run from 0 to 6, so 7 is out of range and the custom lens stays.
    applyLensPreset(cam, 7);
    EXPECT_STREQ(cam->lensType(), "#24");
    applyStandardCameraView(cam, 11, ViewFit{true});
    applyStandardCameraView(cam, 2, ViewFit{});
    EXPECT_DOUBLE_EQ(cam->eye().x, -500.0);
    EXPECT_DOUBLE_EQ(cam->tumbleLeftRight(), -90.0);
}

TEST(CameraViews, CameraStateSlotsExchangeOnTheSecondCall) {
    auto manager = titleSceneManager();
    Camera* cam = camera(*manager, "Cam");
    applyStandardCameraView(cam, 0, ViewFit{});
    // The manager keeps camera states between these calls, so their order decides what each one
    // gives back. Moving a call changes the eye positions expected after it.
    manager->exchangeCameraView(cam);
    EXPECT_DOUBLE_EQ(cam->eye().z, 500.0);
    applyStandardCameraView(cam, 1, ViewFit{});
    manager->saveCameraStateB(cam);
    applyStandardCameraView(cam, 3, ViewFit{});
    manager->exchangeCameraView(cam);
    EXPECT_DOUBLE_EQ(cam->eye().x, 500.0);
    manager->restoreSwappedCameraState(cam);
    EXPECT_DOUBLE_EQ(cam->eye().y, 500.0);
}

} // namespace
