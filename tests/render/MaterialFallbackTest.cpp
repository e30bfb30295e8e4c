// Surfaces without a material: their own scene's "defaultMtl" shades them, else the one of the scene the render
// names as the fallback (the application's current scene), else they are grey.
#include "render/SoftwareFramePass.h"
#include "render/gl/ViewDisplayState.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RasterSampleShading.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

MaterialX* defaultMaterial(SceneX& scene, float r, float g, float b) {
    auto* material = new MaterialX(&scene, "defaultMtl");
    material->setBaseColor(r, g, b, 1);
    return material;
}

// A plane filling the default camera's middle, lit from the camera's side; its stack item names "defaultMtl",
// which its scene does not have.
struct BareScene {
    BareScene() {
        new CameraX(&scene, "dflt_cam");
        plane = ObjectP::createPlaneObject(&scene, "Plane", 400, 400, 0);
        auto* light = new LightX(&scene, "Key");
        light->DAGNode::transform().setTranslate(Vector3{0, 0, 80});
        state.viewWidth = state.frameWidth = 16;
        state.viewHeight = state.frameHeight = 16;
        state.quality.antiAliasFactor = 1;
    }
    RGBAColor middle() {
        ImageBuffer image(16, 16, ImageBuffer::kFloat);
        EXPECT_EQ(renderSceneSoftware(&image, &scene, state), 0);
        RGBAColor color;
        image.getPixel(8, 8, color);
        return color;
    }

    SceneX scene{"bare"};
    ObjectP* plane = nullptr;
    ViewDisplayState state;
};

} // namespace

TEST(MaterialFallback, TheObjectsSceneComesFirstThenTheFallbackScene) {
    SceneX own("own"), current("current"), empty("empty");
    ObjectP* ball = ObjectP::createPlaneObject(&own, "Ball", 1, 1, 0);
    EXPECT_EQ(defaultMaterialOf(ball, nullptr), nullptr);
    EXPECT_EQ(defaultMaterialOf(ball, &empty), nullptr);
    MaterialX* fallback = defaultMaterial(current, 1, 0, 0);
    EXPECT_EQ(defaultMaterialOf(ball, &current), fallback);
    MaterialX* ownMaterial = defaultMaterial(own, 0, 0, 1);
    EXPECT_EQ(defaultMaterialOf(ball, &current), ownMaterial);
    EXPECT_EQ(defaultMaterialOf(nullptr, &current), fallback);
}

TEST(MaterialFallback, ABareSurfaceIsGreyWithoutEitherAndTakesTheFallbackScenesColourOtherwise) {
    BareScene bare;
    const RGBAColor grey = bare.middle();

    EXPECT_FLOAT_EQ(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(grey.g, 0.5f);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);

    SceneX current("current");
    defaultMaterial(current, 1, 0, 0);
    bare.state.materialFallbackScene = &current;
    // Red under a white highlight.
    const RGBAColor red = bare.middle();
    EXPECT_GT(red.r, red.g + 0.1f);
    EXPECT_FLOAT_EQ(red.g, red.b);

    // The surface's own scene has the last word.
    defaultMaterial(bare.scene, 0, 0, 1);
    const RGBAColor blue = bare.middle();
    EXPECT_GT(blue.b, blue.r + 0.1f);
    EXPECT_FLOAT_EQ(blue.r, blue.g);
}
