// A whole software frame (a spot light's shadow map, then the shaded image) on fifteen OpenMP workers under
// ThreadSanitizer: the passes share the raster scene, the map and the image without a race, and the picture
// equals the one a single worker makes.
#include "render/image/ImageBuffer.h"
#include "render/SoftwareFramePass.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<ImageBuffer> renderFrame(bool multiThreaded) {
    SceneX scene;
    new CameraX(&scene, "dflt_cam");
    new MaterialX(&scene, "defaultMtl");
    ObjectP::createPlaneObject(&scene, "Ground", 40, 40, 0);
    ObjectP::createCubeObject(&scene, "Box", 4, 4, 4)->transform().setTranslate(Vector3{0, 0, 6});
    auto* spot = new LightX(&scene, "Spot");
    spot->setType(Light::kSpot);
    spot->setConeAngles(0, 50, 60);
    spot->setCastsShadows(true);
    spot->DAGNode::transform().setTranslate(Vector3{-10, 0, 30});
    ViewDisplayState state;
    state.viewWidth = state.frameWidth = 120;
    state.viewHeight = state.frameHeight = 80;
    state.quality.antiAliasFactor = 2;
    state.quality.renderShadows = true;
    state.quality.shadowQuality = 256;
    state.quality.renderThreadCount = 15;
    state.quality.multiThreadedRendering = multiThreaded;
    auto image = std::make_unique<ImageBuffer>(120, 80, ImageBuffer::kFloat);
    EXPECT_EQ(renderSceneSoftware(image.get(), &scene, state), 0);
    return image;
}

TEST(ConcurrentFramePassTest, FifteenWorkersMakeTheSingleWorkersFrame) {
    const auto many = renderFrame(true);
    const auto one = renderFrame(false);
    EXPECT_EQ(std::memcmp(many->pixelData(), one->pixelData(), size_t(120) * 80 * 4 * sizeof(float)), 0);
}

} // namespace
