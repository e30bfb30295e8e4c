/*
 * Checks what a VellSceneManager adds to a scene, changes in it and remembers beside it. Most
 * tests build a small project, often from text blocks, call one manager operation and then look
 * the results up by name in the current scene. Scene setup is tested both by a direct call and as
 * a result of reading a file; in both cases it fills in what is absent and leaves cameras from the
 * text as they were. The rest covers the background image, the frame window, old extrusions and
 * glyph selection. Each test makes its own manager, so none depends on another.
 */
#include "UndoTestScene.h"

#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/ImageMap.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A null from findCamera passes through the cast as null, which is why the top camera is asserted
// before its values are read.
Camera* camera(VellSceneManager& manager, const char* name) {
    return static_cast<Camera*>(manager.currentScene()->findCamera(name));
}

TEST(SceneSetup, MissingViewCamerasAndDefaultsAreMadeAndExistingOnesKept) {
    auto manager = newProjectManager();
    // The text brings only the front camera, with an eye no default would have, so the other
    // cameras found later must come from the setup.
    ASSERT_EQ(readProjectText(*manager, "begin SceneX\nbegin CameraX\n name \"|CamFront\"\n eye 1 2 3\nend CameraX\n"
                                        "end SceneX\n"),
              0);
    manager->ensureSceneSetup();
    SceneX* scene = manager->currentScene();
    EXPECT_TRUE(manager->hasLightBinScene());
    EXPECT_NE(scene->findMaterial("defaultMtl"), nullptr);
    EXPECT_NE(scene->findObjectStyle("defaultObjXStyle"), nullptr);
    Camera* top = camera(*manager, "|CamTop");
    ASSERT_NE(top, nullptr);
    EXPECT_DOUBLE_EQ(top->eye().y, 500.0);
    // From 500 up the y axis, a tilt of -90 degrees points the camera straight down.
    EXPECT_DOUBLE_EQ(top->tumbleUpDown(), -90.0);
    EXPECT_EQ(top->projection(), Camera::kOrthographic);
    EXPECT_STREQ(top->lensType(), "0");
    EXPECT_DOUBLE_EQ(camera(*manager, "|CamLeft")->eye().x, -500.0);
    EXPECT_DOUBLE_EQ(camera(*manager, "|CamRight")->eye().x, 500.0);
    EXPECT_EQ(camera(*manager, "|CamAlt1")->projection(), Camera::kPerspective);
    EXPECT_DOUBLE_EQ(camera(*manager, "|CamFront")->eye().x, 1.0);
    const int cameras = scene->cameraCount();
    // Setup may run again on a scene that already has everything: the camera count must not grow.
    manager->ensureSceneSetup();
    EXPECT_EQ(scene->cameraCount(), cameras);
}

TEST(SceneSetup, RunsAfterAProjectFileIsRead) {
    const std::string path = projectTempPath("setup-after-read.ova");
    writeFileText(path, "begin SceneX\nbegin CameraX\n name \"dflt_cam\"\nend CameraX\n"
                        "begin CameraX\n name \"|CamTop\"\n eye 7 8 9\nend CameraX\nend SceneX\n");
    VellSceneManager manager;
    VellSceneManager::ReadOptions read;
    read.newScenes = true;
    ASSERT_EQ(manager.readSceneFile(path.c_str(), read), 0);
    // The checks below use only the scene in memory, so the file can go at once.
    std::remove(path.c_str());
    SceneX* scene = manager.currentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->findMaterial("defaultMtl"), nullptr);
    EXPECT_NE(scene->findObjectStyle("defaultObjXStyle"), nullptr);
    // The top camera is left out here because the file supplies it; its eye is checked separately.
    for (const char* name : {"|CamAlt1", "|CamAlt2", "|CamFront", "|CamBack", "|CamLeft", "|CamRight", "|CamBottom"})
        EXPECT_NE(scene->findCamera(name), nullptr) << name;
    EXPECT_DOUBLE_EQ(camera(manager, "|CamTop")->eye().x, 7.0);
}

TEST(SceneSetup, BackgroundImageWithAndWithoutAPath) {
    auto manager = titleSceneManager();
    manager->setBackgroundImage("/pictures/sky.png", nullptr, false);
    ImageMap* map = manager->defaultBackgroundMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->keep(), 1);
    EXPECT_TRUE(manager->renderSettings().backgroundMapLinked);
    EXPECT_STREQ(manager->backgroundImagePath(), "/pictures/sky.png");
    EXPECT_DOUBLE_EQ(map->startTime, -1.0);
    EXPECT_TRUE(map->holdFirstFrame);
    EXPECT_TRUE(map->holdLastFrame);
    EXPECT_FALSE(map->loop);

    // A value other than the -1 set above, so the next call shows that passing true replaces the
    // path but keeps the map's start time.
    map->startTime = 2.5;
    manager->setBackgroundImage("/pictures/sea.png", nullptr, true);
    EXPECT_DOUBLE_EQ(map->startTime, 2.5);
    EXPECT_STREQ(manager->backgroundImagePath(), "/pictures/sea.png");

    manager->setBackgroundImage(nullptr, nullptr, false);
    // Clearing the path does not remove the map: the same object stays, but it loses its keep mark
    // and its link in the render settings.
    EXPECT_EQ(manager->defaultBackgroundMap(), map);
    EXPECT_EQ(map->keep(), 0);
    EXPECT_FALSE(manager->renderSettings().backgroundMapLinked);
}

TEST(SceneSetup, FrameWindowCoordinatesBelowTheLimitStay) {
    auto manager = newProjectManager();
    manager->setFrameWindowRect(10, 20, 30, 40);
    // -10000 leaves a coordinate as it was, each judged by itself: left and width stay 10 and 30
    // while top and height become 50 and 300.
    manager->setFrameWindowRect(-10000, 50, -10000, 300);
    int left, top, width, height;
    manager->frameWindowRect(&left, &top, &width, &height);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 50);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 300);
}

TEST(SceneSetup, OldExtrusionsMoveBackByHalfTheirDepth) {
    auto manager = newProjectManager();
    ASSERT_EQ(readProjectText(
                  *manager, "begin SceneX\n"
                            "begin ObjectXStyle\n name \"Deep\"\n depth 20\nend ObjectXStyle\n"
                            "begin ObjectXStyle\n name \"Flat\"\n depth 0\nend ObjectXStyle\n"
                            "begin ObjectX\n name \"A\"\n style \"Deep\"\n translate 1 2 3\nend ObjectX\n"
                            "begin ObjectX\n name \"B\"\n style \"Flat\"\n translate 1 2 3\nend ObjectX\n"
                            "begin ObjectX\n name \"C\"\n style \"Deep\"\n scale 1 1 0\n translate 1 2 3\nend ObjectX\n"
                            "end SceneX\n"),
              0);
    SceneX* scene = manager->currentScene();
    VellSceneManager::convertOldExtrusions(scene);
    // m[3][2] is the translation along z. A has depth 20 and moves back by 10, from 3 to -7; B has
    // no depth and stays; C has A's depth but a z scale of 0, and stays as well.
    EXPECT_NEAR(scene->findObject("A")->transform().matrix().m[3][2], 3.0 - 10.0, 1e-9);
    EXPECT_NEAR(scene->findObject("B")->transform().matrix().m[3][2], 3.0, 1e-9);
    EXPECT_NEAR(scene->findObject("C")->transform().matrix().m[3][2], 3.0, 1e-9);
}

TEST(SceneSetup, VisibleGlyphsAreSelected) {
    auto manager = titleSceneManager();
    EXPECT_TRUE(manager->hasVisibleGlyph());
    EXPECT_EQ(manager->selectVisibleGlyphs(), manager->currentScene()->objectCount());
    // The returned count is compared with the objects and the selection with a fixed 10, so a
    // count returned without selecting anything would fail.
    EXPECT_EQ(manager->currentScene()->selectionCount(), 10);
}

} // namespace
