// Mesa's offscreen library is opened by the first OpenGL call: a program that renders only in software never
// maps it (nor the compiler it brings). Each road renders in a process of its own, started afresh, since a
// library once opened stays.
#include "../SquareMesh.h"
#include "render/image/ImageBuffer.h"
#include "render/gl/TextureCacheGL.h"
#include "render/VellSceneRenderer.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/MapTextureCache.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// How a frame in a fresh process went.
constexpr int kMesaUnmapped = 0;
constexpr int kMesaMapped = 1;
constexpr int kNoPicture = 2;

bool mesaMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libOSMesa") != std::string::npos) return true;
    return false;
}

// Renders a red square through the road and ends the process with what it found.
[[noreturn]] void renderAndReport(int road) {
    TextureCacheGL cache;
    MapTextureCache::install(&cache);
    SceneX scene;
    auto* camera = new CameraX(&scene, "C");
    camera->setMode(Camera::kOrbit);
    camera->setDistance(100.0);
    camera->setClip(10.0, 1000.0);
    new ObjectP(&scene, "Square", rendertest::squareMesh(30.0));
    VellSceneRenderer renderer;
    ViewDisplayState state = renderer.outputSettings();
    state.renderMethod = road;
    renderer.prepareOutputState(state, 32, 24, 1.0);
    state.frameWidth = 32;
    state.frameHeight = 24;
    state.quality.antiAliasFactor = 1;
    state.camera.name.assignCString("C");
    const std::unique_ptr<ImageBuffer> picture = renderer.renderFrame(scene, state);
    const int outcome = !picture ? kNoPicture : mesaMapped() ? kMesaMapped : kMesaUnmapped;
    cache.clear(false);
    MapTextureCache::install(nullptr);
    std::_Exit(outcome);
}

TEST(MesaOpening, ASoftwareFrameLeavesMesaUnmappedAndAnOpenGLFrameMapsIt) {
    if (mesaMapped()) GTEST_SKIP() << "Mesa is linked into this build, so every process maps it from the start";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(renderAndReport(ViewDisplayState::kRenderSoftware), ::testing::ExitedWithCode(kMesaUnmapped), "");
    EXPECT_EXIT(renderAndReport(ViewDisplayState::kRenderOpenGL), ::testing::ExitedWithCode(kMesaMapped), "");
}

} // namespace
