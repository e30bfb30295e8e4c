// The preview scenes of material swatches, the direction control and object-style swatches.
#include "app/PreviewScenes.h"

#include "document/DefaultScene.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/MaterialX.h"

namespace {

constexpr double kBallRadius = 50.0;
constexpr double kArrowRadius = 20.0;
constexpr double kArrowLength = 80.0;

} // namespace

std::unique_ptr<SceneX> buildRenderBallsScene() {
    auto scene = std::make_unique<SceneX>("renderBalls");
    new CameraX(scene.get(), "dflt_cam");
    new MaterialX(scene.get(), "ballMtl");
    ObjectP* ball = ObjectP::createSphereObject(scene.get(), "ball", kBallRadius);
    if (ball == nullptr) throw std::bad_alloc();
    ball->assignMaterial(0, "ballMtl", true);
    return scene;
}

std::unique_ptr<SceneX> buildDirectionScene() {
    auto scene = std::make_unique<SceneX>("direction");
    new CameraX(scene.get(), "dflt_cam");
    new MaterialX(scene.get(), kDefaultMaterialName);
    ObjectP* arrow = ObjectP::createConeObject(scene.get(), "arrow", kArrowRadius, kArrowLength);
    if (arrow == nullptr) throw std::bad_alloc();
    // The renderer draws no part without a material: without it only the base would show, never the tip.
    arrow->assignMaterial(0, kDefaultMaterialName, true);
    return scene;
}

std::unique_ptr<SceneX> buildObjectStyleScene() {
    auto scene = std::make_unique<SceneX>("oStyleScene");
    new CameraX(scene.get(), "dflt_cam");
    return scene;
}
